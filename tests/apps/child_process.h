#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace apps_test {

// Changes to the child's environment: a value sets the variable, nullopt removes it.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ProcessResult {
    int exitCode = -1;  // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// The game run as a child process, its standard input /dev/null (never a terminal), its output
// collected. Waits are on the child's output and exit, bounded by a real-time guard.
class ChildProcess {
public:
    // runAs: a user id the child switches to before it starts the program (needs root).
    explicit ChildProcess(std::vector<std::string> args, const Environment& environment = {},
                          std::optional<uid_t> runAs = std::nullopt);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads until the standard error holds the text (true) or the child ends or the guard passes.
    bool WaitForError(std::string_view text, std::chrono::seconds guard = std::chrono::seconds(60));
    // What the child has written so far.
    const std::string& ErrorSoFar() const { return _result.err; }
    void Signal(int signal);
    ProcessResult Wait(std::chrono::seconds guard = std::chrono::seconds(120));

private:
    // One poll round over the open pipes; false when both are closed.
    bool ReadSome(int timeoutMs);

    int _pid = -1;
    int _out = -1;
    int _err = -1;
    ProcessResult _result;
    bool _waited = false;
};

// The last non-empty line of a text.
std::string LastLine(const std::string& text);
// "started level=L wave=W game_ms=T" as the last line of out -> T, or -1 for any other last line.
long long StartedGameMs(const std::string& out);

inline ChildProcess::ChildProcess(std::vector<std::string> args, const Environment& environment,
                                  std::optional<uid_t> runAs) {
    // Built before the fork: the child only execs.
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& change : environment) replaced = replaced || change.first == name;
        if (!replaced) variables.emplace_back(entry);
    }
    for (const auto& [name, value] : environment)
        if (value) variables.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    _pid = fork();
    if (_pid < 0) throw std::runtime_error("fork failed");
    if (_pid == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (runAs && (setgid(*runAs) != 0 || setuid(*runAs) != 0)) _exit(126);
        // A program name without a slash is looked up on the PATH (the desktop tools).
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    _out = out[0];
    _err = err[0];
}

inline ChildProcess::~ChildProcess() {
    if (!_waited && _pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0) close(_out);
    if (_err >= 0) close(_err);
}

inline bool ChildProcess::ReadSome(int timeoutMs) {
    pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
    int open = (_out >= 0) + (_err >= 0);
    if (open == 0) return false;
    if (poll(fds, 2, timeoutMs) <= 0) return true;
    char buffer[4096];
    int* fdRefs[2] = {&_out, &_err};
    std::string* sinks[2] = {&_result.out, &_result.err};
    for (int i = 0; i < 2; ++i) {
        if (*fdRefs[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t n = read(*fdRefs[i], buffer, sizeof buffer);
        if (n > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
        } else {
            close(*fdRefs[i]);
            *fdRefs[i] = -1;
        }
    }
    return true;
}

inline bool ChildProcess::WaitForError(std::string_view text, std::chrono::seconds guard) {
    const auto end = std::chrono::steady_clock::now() + guard;
    while (_result.err.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (!ReadSome(100)) return _result.err.find(text) != std::string::npos;
    }
    return true;
}

inline void ChildProcess::Signal(int signal) { kill(_pid, signal); }

inline ProcessResult ChildProcess::Wait(std::chrono::seconds guard) {
    const auto end = std::chrono::steady_clock::now() + guard;
    while (ReadSome(100)) {
        if (std::chrono::steady_clock::now() > end) {
            kill(_pid, SIGKILL);
            break;
        }
    }
    int status = 0;
    waitpid(_pid, &status, 0);
    _waited = true;
    if (WIFEXITED(status)) _result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) _result.signal = WTERMSIG(status);
    return _result;
}

inline std::string LastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

inline long long StartedGameMs(const std::string& out) {
    const std::string line = LastLine(out);
    std::string_view rest = line;
    long long value = -1;
    for (std::string_view key : {"started level=", " wave=", " game_ms="}) {
        if (rest.substr(0, key.size()) != key) return -1;
        rest.remove_prefix(key.size());
        std::size_t digits = 0;
        value = 0;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
            value = value * 10 + (rest[digits] - '0');
            ++digits;
        }
        if (digits == 0) return -1;
        rest.remove_prefix(digits);
    }
    return rest.empty() ? value : -1;
}

}  // namespace apps_test
