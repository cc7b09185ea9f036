/*
 * Routes records from senders to handlers through one channel per record type, found by using the
 * type's id as an index. Declaring a type creates its channel; subscribing adds a type-erased
 * handler to it, and firing copies the record and walks the handlers. Removal first marks an entry
 * as dead, and the channel drops dead entries once no delivery on it is running, so handlers may
 * subscribe, unsubscribe or fire again from inside a delivery. Connections share a flag with the
 * bus that tells them whether it still exists.
 */
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/signals/connection.h"
#include "engine/signals/log_texts.h"
#include "engine/util/type_name.h"

namespace engine::signals {

enum class MissingSubscriber {
    LogError,  // the bus's default: firing with nobody listening is a wiring bug
    Allowed,   // optional-subscriber signals
};

struct SignalDeclaration {
    MissingSubscriber missing = MissingSubscriber::LogError;
};

class SignalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Typed publish/subscribe. Fire delivers synchronously, in subscription order, to the subscribers
// present when Fire began; a subscriber removed during delivery is skipped. Records are values:
// every subscriber receives one copy taken when Fire began, so a sender that changes its record
// meanwhile (a re-entrant call) does not change what the later subscribers see. Every record type
// is declared once before it is fired or subscribed to.
class SignalBus {
public:
    using SubscriptionId = std::uint64_t;

    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;
    // Cleared before the members are destroyed, so a Connection held by a handler does not call
    // back into a bus that is losing its channels.
    ~SignalBus() { *_alive = false; }

    template <class T>
    void DeclareSignal(SignalDeclaration declaration = {}) {
        Channel& c = Slot<T>();
        if (c.declared) throw SignalError(fmt::format("Signal {} is declared twice", util::TypeName<T>()));
        c.declared = true;
        c.declaration = declaration;
        c.name = std::string(util::TypeName<T>());
    }
    template <class T>
    void DeclareSignalOptional() { DeclareSignal<T>({MissingSubscriber::Allowed}); }

    template <class T>
    bool IsDeclared() const {
        auto id = util::TypeId<T>();
        return id < _channels.size() && _channels[id] && _channels[id]->declared;
    }

    // Handler taking the record.
    template <class T, class F>
        requires std::is_invocable_v<F, const T&>
    SubscriptionId Subscribe(F&& handler, const void* owner = nullptr) {
        Channel& c = Declared<T>("subscribe to");
        // The cast back to T holds because the channel was found by T's id, so only a Fire of T
        // hands it a record.
        return c.Add(
            [h = std::forward<F>(handler)](const void* record) mutable { h(*static_cast<const T*>(record)); },
            owner, ++_nextId);
    }
    // Handler without arguments.
    template <class T, class F>
        requires(std::is_invocable_v<F> && !std::is_invocable_v<F, const T&>)
    SubscriptionId Subscribe(F&& handler, const void* owner = nullptr) {
        // A handler callable both ways, such as a generic variadic lambda, takes the overload
        // above and receives the record.
        Channel& c = Declared<T>("subscribe to");
        return c.Add([h = std::forward<F>(handler)](const void*) mutable { h(); }, owner, ++_nextId);
    }

    // A subscription released with its owner object.
    template <class T, class F>
    [[nodiscard]] Connection Connect(F&& handler) {
        SubscriptionId id = Subscribe<T>(std::forward<F>(handler));
        std::weak_ptr<bool> alive = _alive;
        return Connection([this, id, alive] {
            if (auto a = alive.lock(); a && *a) Unsubscribe<T>(id);
        });
    }

    template <class T>
    void Unsubscribe(SubscriptionId id) {
        if (Channel* c = Find<T>()) c->RemoveIf([id](const Entry& e) { return e.id == id; });
    }
    // Removes every subscription of this type made with this owner.
    template <class T>
    void Unsubscribe(const void* owner) {
        // Null is the default owner, so matching it would remove the subscriptions made without
        // one.
        if (!owner) return;
        if (Channel* c = Find<T>()) c->RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }

    template <class T>
    void Fire(const T& record) {
        Channel& c = Declared<T>("fire");
        // Tested before the copy is made, so firing with no live subscriber copies nothing.
        if (c.Live() == 0) {
            if (c.declaration.missing == MissingSubscriber::LogError)
                log::Error(log_texts::kNoSubscriber, c.name);
            return;
        }
        // The copy lives only until Deliver returns, so a handler that needs the record later must
        // keep its own.
        const T copy = record;
        c.Deliver(&copy);
    }

    template <class T>
    std::size_t SubscriberCount() const {
        auto id = util::TypeId<T>();
        return id < _channels.size() && _channels[id] ? _channels[id]->Live() : 0;
    }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        std::function<void(const void*)> handler;
        bool live;
    };

    struct Channel {
        bool declared = false;
        SignalDeclaration declaration;
        std::string name;
        // Entries sit behind pointers so that the one running stays put when its handler
        // subscribes and the vector reallocates.
        std::vector<std::unique_ptr<Entry>> entries;
        std::size_t dead = 0;
        int depth = 0;

        std::size_t Live() const { return entries.size() - dead; }

        SubscriptionId Add(std::function<void(const void*)> h, const void* owner, SubscriptionId id) {
            entries.push_back(std::make_unique<Entry>(Entry{id, owner, std::move(h), true}));
            return id;
        }
        template <class P>
        void RemoveIf(P pred) {
            for (auto& e : entries)
                if (e->live && pred(*e)) {
                    e->live = false;
                    ++dead;
                }
            Compact();
        }
        void Compact() {
            // While a delivery runs, erasing would shift the indexes it walks and could destroy
            // the handler that is executing.
            if (depth > 0 || dead == 0) return;
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
            dead = 0;
        }
        void Deliver(const void* record) {
            // The count is fixed here: with 3 entries, one added by the first handler lands at
            // index 3 and waits for the next Fire, while a removed one keeps its index and fails
            // the live test.
            const std::size_t n = entries.size();
            ++depth;
            // Runs also when a handler throws. A nested Fire of the same type raises depth from 1
            // to 2; its end returns it to 1 and erases nothing, and the outer end reaches 0 and
            // compacts.
            struct Guard {
                Channel* c;
                ~Guard() {
                    if (--c->depth == 0) c->Compact();
                }
            } g{this};
            for (std::size_t i = 0; i < n; ++i) {
                Entry* e = entries[i].get();
                if (e->live) e->handler(record);
            }
        }
    };

    template <class T>
    Channel& Slot() {
        auto id = util::TypeId<T>();
        // Id 5 on an empty vector grows it to 6 slots, with 0 to 4 left null; Find returns null
        // for those.
        if (id >= _channels.size()) _channels.resize(id + 1);
        if (!_channels[id]) _channels[id] = std::make_unique<Channel>();
        return *_channels[id];
    }
    template <class T>
    Channel* Find() {
        auto id = util::TypeId<T>();
        return id < _channels.size() ? _channels[id].get() : nullptr;
    }
    template <class T>
    Channel& Declared(const char* what) {
        Channel* c = Find<T>();
        if (!c || !c->declared)
            throw SignalError(fmt::format("Cannot {} undeclared signal {}", what, util::TypeName<T>()));
        return *c;
    }

    std::vector<std::unique_ptr<Channel>> _channels;
    SubscriptionId _nextId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine::signals
