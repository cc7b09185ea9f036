/*
 * Hands checked addresses to an external program that runs as a child in its own session. OpenUrl
 * validates the text, builds the argument list and gives it to the injected launcher or, without
 * one, to Spawn, which records the pid of each child it starts. Those pids are collected without
 * blocking on the next OpenUrl call and at destruction, so the caller does not wait for a child to
 * end.
 */
#include "engine/platform/desktop_url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/log/log.h"
#include "engine/platform/log_texts.h"
#include "engine/platform/url_validation.h"

extern char** environ;

namespace engine::platform {
namespace {

// posix_spawn attributes and file actions, released on every path.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string program, Launcher launcher)
    : _program(std::move(program)), _launcher(std::move(launcher)) {}

DesktopUrlOpener::~DesktopUrlOpener() { ReapFinished(); }

bool DesktopUrlOpener::OpenUrl(std::string_view url) {
    // Runs before the check, so even a refused address clears finished children.
    ReapFinished();
    if (!IsOpenableUrl(url)) {
        log::Warning(log_texts::kRefusedLink);
        return false;
    }
    std::vector<std::string> argv{_program, std::string(url)};
    return _launcher ? _launcher(argv) : Spawn(argv);
}

bool DesktopUrlOpener::Spawn(const std::vector<std::string>& argv) {
    SpawnSetup setup;
    // Own session: the browser outlives the game and ignores signals sent to the game's terminal.
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSID);
    // Descriptors 0 to 2 are filled here, which is why the close below starts at 3.
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&setup.actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // Nothing of ours (save file, sockets) leaks into the browser.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    std::vector<char*> args;
    // The pointers borrow from argv's strings, so argv must stay unchanged until posix_spawnp
    // returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    if (rc != 0) {
        log::Error(log_texts::kCannotStartLinkOpener, argv[0], std::strerror(rc));
        return false;
    }
    _children.push_back(pid);
    return true;
}

void DesktopUrlOpener::ReapFinished() {
    std::erase_if(_children, [](int pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // WNOHANG gives 0 for a child still running, which keeps its pid listed; an error drops
        // the pid, so it is not retried on later calls.
        return r == pid || r < 0;
    });
}

}  // namespace engine::platform
