/*
 * Runs an sdk-peer child process for the lifetime of one object. The constructor starts it, reads
 * the port from its error output and builds the base URL that Origin() returns; the destructor
 * stops it.
 */
#pragma once
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"

namespace apps_test {

// sdk-peer on a free port, logging every request it gets.
class SdkPeer {
public:
    SdkPeer(const std::filesystem::path& document, const std::filesystem::path& log,
            const std::filesystem::path& script = {})
        : _process(Arguments(document, log, script)) {
        if (!_process.WaitForError("listening on 127.0.0.1:", std::chrono::seconds(20)))
            throw std::runtime_error("sdk-peer did not start: " + _process.ErrorSoFar());
        // The first wait can end while the port digits are still arriving, so parsing waits for
        // the end of the line.
        _process.WaitForError("\n", std::chrono::seconds(5));
        const std::string& err = _process.ErrorSoFar();
        const auto colon = err.rfind(':');
        _origin = "http://127.0.0.1:" + std::to_string(std::stoi(err.substr(colon + 1)));
    }
    ~SdkPeer() {
        _process.Signal(SIGTERM);
        // Waiting after the signal lets the process finish before _process is destroyed.
        _process.Wait(std::chrono::seconds(20));
    }
    SdkPeer(const SdkPeer&) = delete;
    SdkPeer& operator=(const SdkPeer&) = delete;
    const std::string& Origin() const { return _origin; }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& document, const std::filesystem::path& log,
                                              const std::filesystem::path& script) {
        std::vector<std::string> args = {SDK_PEER_EXECUTABLE, "--document", document.string(), "--log", log.string()};
        if (!script.empty()) args.insert(args.end(), {"--script", script.string()});
        return args;
    }

    ChildProcess _process;
    std::string _origin;
};

}  // namespace apps_test
