/*
 * Tests how commands are created by name, tied to one screen and cached, and what the two screen
 * collections do when empty. GetCommand asks the factory on the first use of a name and returns
 * the same object until HandleScreen is given a different screen.
 */
#include "libs/navigation/screen_command_getter.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "libs/navigation/screens_queue.h"
#include "libs/navigation/screens_stack.h"

using namespace quillfern::navigation;

namespace {

struct InfoScreen {
    int shown = 0;
};
struct OtherScreen {};

class ShowCommand final : public ScreenCommand<InfoScreen> {
public:
    // The screen pointer is inherited, and the getter has to have set it before Execute runs.
    void Execute() override { ++screen->shown; }
};
class OtherCommand final : public ScreenCommand<OtherScreen> {
public:
    void Execute() override {}
};

class Factory final : public IScreenCommandFactory {
public:
    std::unique_ptr<ICommand> Create(const std::string& name) override {
        // Counts each request, even one that yields no command, so an unchanged count proves that
        // the cache answered.
        ++created;
        if (name == "Show") return std::make_unique<ShowCommand>();
        if (name == "Other") return std::make_unique<OtherCommand>();
        return nullptr;
    }
    int created = 0;
};

}  // namespace

TEST(ScreenCommandGetter, CachesByNameForOneScreenAndStartsAfreshForAnother) {
    Factory factory;
    ScreenCommandGetter<InfoScreen> getter(factory);
    InfoScreen first, second;
    getter.HandleScreen(&first);
    ICommand& a = getter.GetCommand("Show");
    // Handing over the same screen again must not empty the cache: the next GetCommand returns the
    // same object and the count stays 1.
    getter.HandleScreen(&first);
    EXPECT_EQ(&getter.GetCommand("Show"), &a);
    EXPECT_EQ(factory.created, 1);
    a.Execute();
    EXPECT_EQ(first.shown, 1);

    // A window made again: its commands are made for it, and act on it alone.
    getter.HandleScreen(&second);
    getter.GetCommand("Show").Execute();
    EXPECT_EQ(factory.created, 2);
    EXPECT_EQ(first.shown, 1);
    EXPECT_EQ(second.shown, 1);
}

// The factory does make "Other", but for a different screen type, so the cast fails; for "Nope" it
// returns null. Each failure has its own exception type.
TEST(ScreenCommandGetter, ACommandForAnotherScreenIsAnInvalidCastAndAnUnknownNameAnError) {
    Factory factory;
    ScreenCommandGetter<InfoScreen> getter(factory);
    EXPECT_THROW(getter.GetCommand("Other"), std::bad_cast);
    EXPECT_THROW(getter.GetCommand("Nope"), std::invalid_argument);
}

// Peek on an empty collection returns null, while taking from it throws.
TEST(ScreenCollections, TakingFromAnEmptyOneIsAnInvalidOperation) {
    ScreensStack stack;
    ScreensQueue queue;
    EXPECT_THROW(stack.Pop(), InvalidOperationError);
    EXPECT_THROW(queue.Dequeue(), InvalidOperationError);
    EXPECT_EQ(stack.Peek(), nullptr);
    EXPECT_EQ(queue.Peek(), nullptr);
}
