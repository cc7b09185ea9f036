/*
 * Checks that focus listeners hear only real changes and quit listeners a single call.
 */
#include "engine/platform/app_events.h"

#include <gtest/gtest.h>

#include <vector>

using engine::platform::AppEvents;

TEST(AppEvents, ListenersHearChangesOnlyAndOneQuit) {
    AppEvents events(true);
    std::vector<bool> focus;
    int quits = 0;
    auto a = events.FocusChanged().Connect([&](bool f) { focus.push_back(f); });
    auto b = events.Quitting().Connect([&] { ++quits; });

    events.SetFocused(true);
    events.SetFocused(false);
    events.SetFocused(false);
    events.SetFocused(true);
    events.NotifyQuit();
    events.NotifyQuit();

    // Starting focused, the calls true, false, false, true report just false, true: the first and
    // third change nothing.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(events.IsFocused());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(events.HasQuit());
}
