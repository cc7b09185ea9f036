/*
 * Sends log lines to a shared spdlog logger and copies them to the live captures. Write is the
 * common path: it feeds the captures first, then the logger, whose sinks filter by their own
 * levels. A console logger is built on first use, so lines written before Init still come out;
 * Init then replaces it with one made from the settings.
 */
#include "engine/log/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine::log {
namespace {

// Built on first use, so it is ready whatever the order of static initialization. It does not own
// the captures; each adds and removes itself.
std::vector<Capture*>& Captures() {
    static std::vector<Capture*> captures;
    return captures;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

// Returned by reference so that Init can swap in another logger.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("reelbound", console);
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

}  // namespace

void Init(const Settings& settings) {
    std::vector<spdlog::sink_ptr> sinks;
    if (settings.console) {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The level is set on the sink, not the logger: with the console at Warning, info lines
        // still reach the file.
        console->set_level(ToSpd(settings.consoleLevel));
        sinks.push_back(console);
    }
    if (!settings.file.empty()) {
        try {
            std::filesystem::create_directories(settings.file.parent_path());
            // Starts a new file at 1 MiB and keeps up to three older ones.
            auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(settings.file.string(), 1024 * 1024, 3);
            file->set_level(spdlog::level::info);
            sinks.push_back(file);
        } catch (const std::exception& e) {
            // A log file we cannot open must not stop the game; say so on the console.
            fmt::print(stderr, "Cannot open log file {}: {}\n", settings.file.string(), e.what());
        }
    }
    // With no sinks at all this still works, and lines then reach only the captures.
    auto l = std::make_shared<spdlog::logger>("reelbound", sinks.begin(), sinks.end());
    l->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    l->set_level(spdlog::level::info);
    // Info lines may wait in the buffer; a warning or error pushes them out at once.
    l->flush_on(spdlog::level::warn);
    Logger() = l;
}

void SetConsoleLevel(Level level) {
    for (auto& s : Logger()->sinks()) {
        // The type test picks out the console sink and leaves the file's level alone. Without a
        // console nothing changes. A later Init sets the level from its settings again.
        if (dynamic_cast<spdlog::sinks::stderr_color_sink_mt*>(s.get())) s->set_level(ToSpd(level));
    }
}

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

// Matching is exact and case-sensitive; on false, out is left untouched.
bool ParseLevel(std::string_view text, Level& out) {
    if (text == "info") out = Level::Info;
    else if (text == "warning" || text == "warn") out = Level::Warning;
    else if (text == "error") out = Level::Error;
    else return false;
    return true;
}

void Write(Level level, std::string_view text) {
    // Captures get the line whatever the console level is.
    for (Capture* c : Captures()) c->_lines.push_back(Line{level, std::string(text)});
    // The text goes in as an argument, so braces in it are not read as format fields.
    Logger()->log(ToSpd(level), "{}", text);
}

Capture::Capture() { Captures().push_back(this); }
Capture::~Capture() {
    auto& all = Captures();
    // Removes by address, so captures may end in any order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool Capture::Contains(Level level, std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}
bool Capture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}
std::size_t Capture::Count(Level level) const {
    return std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level; });
}

}  // namespace engine::log
