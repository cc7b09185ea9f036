#pragma once
#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The game's log: three levels, to the console and a rotating file. Tests capture lines with Capture.
namespace engine::log {

enum class Level { Info, Warning, Error };

struct Settings {
    Level consoleLevel = Level::Info;
    std::filesystem::path file;  // empty: console only
    bool console = true;
};

// Sets up the sinks; safe to call more than once (the last call wins).
void Init(const Settings& settings);
void SetConsoleLevel(Level level);
std::string_view LevelName(Level level);
bool ParseLevel(std::string_view text, Level& out);

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) { Write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

struct Line {
    Level level;
    std::string text;
};

// While alive, every line written is also kept here (nested captures all see it).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(Level level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    std::size_t Count(Level level) const;
    void Clear() { _lines.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> _lines;
};

}  // namespace engine::log
