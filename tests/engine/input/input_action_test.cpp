/*
 * Checks that an action goes to the subscriber with the higher priority first and reaches the next
 * one only if the first returns false. Each handler logs what it takes, so the log shows who got
 * which action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_action.h"

namespace engine::input {
namespace {

TEST(InputActions, HigherPriorityTakesFirstAndCanPassItOn) {
    InputActions actions;
    std::vector<std::string> log;
    auto game = actions.Subscribe(0, [&](InputAction a) { log.push_back("game:" + std::string(ActionName(a))); return true; });
    bool focusVisible = false;
    auto focus = actions.Subscribe(100, [&](InputAction a) {
        if (a != InputAction::Spin || !focusVisible) return false;
        log.push_back("focus");
        return true;
    });
    EXPECT_TRUE(actions.Dispatch(InputAction::Spin));
    focusVisible = true;
    EXPECT_TRUE(actions.Dispatch(InputAction::Spin));
    EXPECT_EQ(log, (std::vector<std::string>{"game:Spin", "focus"}));
    // Without subscribers, Dispatch returns false and the count drops to zero.
    game.Reset();
    focus.Reset();
    EXPECT_FALSE(actions.Dispatch(InputAction::Back));
    EXPECT_EQ(actions.Count(), 0u);
}

}  // namespace
}  // namespace engine::input
