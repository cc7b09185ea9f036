/*
 * Checks that the first signal only sets a flag to poll, that a second one ends the process, and
 * that the earlier handler returns with the watcher's end.
 */
#include "engine/platform/quit_signal_watcher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

using engine::platform::QuitSignalWatcher;

TEST(QuitSignalWatcher, FirstSignalSetsTheFlagAndTheOldHandlerReturnsAfterwards) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    {
        QuitSignalWatcher watcher;
        EXPECT_FALSE(watcher.QuitRequested());
        EXPECT_THROW(QuitSignalWatcher second, std::logic_error);
        // raise returns only after the handler has run, so the flag can be read at once.
        std::raise(SIGTERM);
        EXPECT_TRUE(watcher.QuitRequested());
        EXPECT_EQ(watcher.Signal(), SIGTERM);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    QuitSignalWatcher again;  // the slot is free again, and starts unset
    EXPECT_FALSE(again.QuitRequested());
}

TEST(QuitSignalWatcherDeathTest, SecondSignalEndsTheProcess) {
    // Runs in a child process; exit(0) is reached only if the second SIGINT does not kill it, and
    // then the expectation fails.
    EXPECT_EXIT(
        {
            QuitSignalWatcher watcher;
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}
