/*
 * Pins down how signals reach their subscribers: delivery order, declaration errors, changes made
 * while a delivery runs, and the ways to disconnect. A signal type has to be declared on the bus
 * before it is subscribed to or fired, and handlers record their calls in local variables that the
 * test then compares. Callback is tested without a bus, with tokens in place of subscription ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/signals/callback.h"
#include "engine/signals/signal_bus.h"

using namespace engine;
using engine::signals::SignalBus;

namespace {
struct Ping {
    int value;
};
struct Quiet {};
struct Undeclared {};
}  // namespace

TEST(SignalBus, DeliversInSubscriptionOrderWithAndWithoutRecord) {
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i)
        bus.Subscribe<Ping>([&order, i](const Ping& p) { order.push_back(std::to_string(i) + ":" + std::to_string(p.value)); });
    bus.Subscribe<Ping>([&order] { order.push_back("noarg"); });
    bus.Fire(Ping{7});
    EXPECT_EQ(order, (std::vector<std::string>{"0:7", "1:7", "2:7", "3:7", "4:7", "noarg"}));
}

TEST(SignalBus, DeclarationRules) {
    SignalBus bus;
    bus.DeclareSignal<Ping>();
    EXPECT_THROW(bus.DeclareSignal<Ping>(), signals::SignalError);
    EXPECT_THROW(bus.Fire(Undeclared{}), signals::SignalError);
    EXPECT_THROW(bus.Subscribe<Undeclared>([] {}), signals::SignalError);

    log::Capture capture;
    bus.Fire(Ping{1});  // default setting: nobody listening is an error in the log, not a throw
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);

    bus.DeclareSignalOptional<Quiet>();
    bus.Fire(Quiet{});
    // Quiet was declared optional, so firing it with no subscriber logs nothing and the count
    // stays at 1.
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

TEST(SignalBus, SnapshotSkipsRemovedAndIgnoresAddedDuringDelivery) {
    SignalBus bus;
    bus.DeclareSignalOptional<Ping>();
    std::vector<std::string> order;
    // Declared ahead of the first handler, which captures it by reference and reads the id only
    // when the signal fires, after the second Subscribe has filled it in.
    SignalBus::SubscriptionId second = 0;
    bus.Subscribe<Ping>([&] {
        order.push_back("first");
        bus.Unsubscribe<Ping>(second);
        bus.Subscribe<Ping>([&] { order.push_back("late"); });
    });
    second = bus.Subscribe<Ping>([&] { order.push_back("second"); });
    bus.Subscribe<Ping>([&] { order.push_back("third"); });
    bus.Fire(Ping{});
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    order.clear();
    bus.Fire(Ping{});
    // The first firing added one late handler, which runs now; the one added during this firing
    // has to wait for the next.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "late"}));
}

TEST(SignalBus, UnsubscribeByOwnerAndScopedConnection) {
    SignalBus bus;
    bus.DeclareSignalOptional<Ping>();
    int owner = 0, calls = 0;
    bus.Subscribe<Ping>([&] { ++calls; }, &owner);
    bus.Subscribe<Ping>([&](const Ping&) { ++calls; }, &owner);
    {
        auto c = bus.Connect<Ping>([&] { calls += 10; });
        bus.Fire(Ping{});
        // The two owner handlers add 1 each and the connection adds 10; leaving the block then
        // drops the connection.
        EXPECT_EQ(calls, 12);
    }
    bus.Unsubscribe<Ping>(&owner);
    bus.Fire(Ping{});
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST(Callback, SnapshotTokensAndConnectionsOutlivingTheSource) {
    std::vector<int> seen;
    signals::Connection survivor;
    {
        signals::Callback<int> cb;
        signals::Token b = 0;
        // Removing b before its turn keeps 100 and 200 out of the list; on the second Invoke the
        // token is already gone, and Remove has to tolerate that.
        cb.Add([&](int v) {
            seen.push_back(v);
            cb.Remove(b);
        });
        b = cb.Add([&](int v) { seen.push_back(v * 100); });
        survivor = cb.Connect([&](int v) { seen.push_back(-v); });
        cb.Invoke(1);
        cb.Invoke(2);
        EXPECT_EQ(cb.Count(), 2u);
    }
    survivor.Reset();  // the callback is gone: must not touch it
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, -2}));
}
