#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine::platform {

// Opens addresses in the system browser through xdg-open. Only what IsOpenableUrl accepts is
// passed on, as one argument of an argv array (posix_spawnp: no shell ever parses it). The child
// runs in its own session with standard streams on /dev/null, so it neither dies with a Ctrl-C
// meant for the game nor writes into the game's output; finished children are reaped on later
// calls and at destruction, without waiting.
class DesktopUrlOpener final : public IUrlOpener {
public:
    // Starts argv (argv[0] looked up on PATH); returns whether the program started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The default launcher spawns `program` as described above.
    explicit DesktopUrlOpener(std::string program = "xdg-open", Launcher launcher = {});
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool OpenUrl(std::string_view url) override;

private:
    bool Spawn(const std::vector<std::string>& argv);
    void ReapFinished();

    std::string _program;
    Launcher _launcher;
    std::vector<int> _children;  // pids not yet reaped
};

}  // namespace engine::platform
