#pragma once
#include <csignal>

namespace engine::platform {

// Turns SIGINT and SIGTERM into a regular quit: while a watcher lives, the first such signal only
// sets a flag that the main loop reads each frame (the quit signal runs, storage is saved, the
// containers are disposed). A second one ends the process with the signal's default action, for a
// game stuck in its quit sequence. The previous handlers come back when the watcher goes.
//
// The handler can only reach process-wide state, so at most one watcher may exist at a time; a
// second one is a logic_error.
class QuitSignalWatcher {
public:
    QuitSignalWatcher();
    ~QuitSignalWatcher();
    QuitSignalWatcher(const QuitSignalWatcher&) = delete;
    QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;

    bool QuitRequested() const;
    // The signal that asked to quit, 0 when none did.
    int Signal() const;

private:
    struct sigaction _previousInt {};
    struct sigaction _previousTerm {};
};

}  // namespace engine::platform
