#include "engine/input/input_script.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/data/document.h"

namespace engine::input {

namespace {

constexpr std::array<std::pair<ScriptKey, std::string_view>, 9> kKeyNames{{
    {ScriptKey::Space, "space"},
    {ScriptKey::Enter, "enter"},
    {ScriptKey::Escape, "escape"},
    {ScriptKey::Tab, "tab"},
    {ScriptKey::ShiftTab, "shift+tab"},
    {ScriptKey::Up, "up"},
    {ScriptKey::Down, "down"},
    {ScriptKey::Left, "left"},
    {ScriptKey::Right, "right"},
}};

std::string KnownKeys() {
    std::string known;
    for (const auto& [key, name] : kKeyNames) known += (known.empty() ? "" : ", ") + std::string(name);
    return known + ", a-z, 0-9";
}

std::string JsonEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

constexpr int kFirstLetter = static_cast<int>(ScriptKey::A);
constexpr int kFirstDigit = static_cast<int>(ScriptKey::Digit0);

void ReadPoint(const data::Field& field, ScriptStep& step) {
    const auto xy = field.Elements(2, "[x, y]");
    step.x = xy[0].AsFloat();
    step.y = xy[1].AsFloat();
}

// One line's object; frames go to `frames`, actions come back.
std::optional<ScriptStep> ReadLine(const data::Field& root, std::vector<double>& frames) {
    if (!root.IsObject()) root.Fail(fmt::format("expected an object, found {}", root.KindName()));
    if (root.Has("frame_s")) {
        root.RejectUnknown({"frame_s"});
        frames.push_back(root["frame_s"].AsDouble(data::Above(0.0)));
        return std::nullopt;
    }
    ScriptStep step;
    step.atMs = root.Get<std::int64_t>("at_ms", data::NonNegative<std::int64_t>());
    const char* actions[] = {"key", "click", "hold", "quit", "close", "screenshot"};
    const auto given = std::count_if(std::begin(actions), std::end(actions), [&](const char* a) { return root.Has(a); });
    if (given != 1)
        root.Fail(given == 0 ? "expected one of key, click, hold, quit, close or screenshot"
                             : "expected only one of key, click, hold, quit, close or screenshot");
    if (root.Has("key")) {
        root.RejectUnknown({"at_ms", "key"});
        const data::Field key = root["key"];
        const auto found = ScriptKeyFromName(key.StringRef());
        if (!found) key.Fail(fmt::format("unknown key '{}' (known: {})", key.StringRef(), KnownKeys()));
        step.kind = ScriptStep::Kind::Key;
        step.key = *found;
    } else if (root.Has("click")) {
        root.RejectUnknown({"at_ms", "click"});
        step.kind = ScriptStep::Kind::Click;
        ReadPoint(root["click"], step);
    } else if (root.Has("hold")) {
        root.RejectUnknown({"at_ms", "hold", "ms"});
        step.kind = ScriptStep::Kind::Hold;
        ReadPoint(root["hold"], step);
        step.holdMs = root.Get<std::int64_t>("ms", data::Above<std::int64_t>(0));
    } else if (root.Has("close")) {
        root.RejectUnknown({"at_ms", "close"});
        if (!root["close"].AsBool()) root["close"].Fail("a close line says true");
        step.kind = ScriptStep::Kind::Close;
    } else if (root.Has("screenshot")) {
        root.RejectUnknown({"at_ms", "screenshot"});
        step.kind = ScriptStep::Kind::Screenshot;
        step.file = root["screenshot"].StringRef();
        if (step.file.empty()) root["screenshot"].Fail("expected a file name");
    } else {
        root.RejectUnknown({"at_ms", "quit"});
        if (!root["quit"].AsBool()) root["quit"].Fail("a quit line says true");
        step.kind = ScriptStep::Kind::Quit;
    }
    return step;
}

}  // namespace

std::string_view ScriptKeyName(ScriptKey key) {
    for (const auto& [k, name] : kKeyNames)
        if (k == key) return name;
    if (static_cast<int>(key) >= kFirstLetter) return KeyName(RawKey(key));
    return "?";
}

std::optional<ScriptKey> ScriptKeyFromName(std::string_view name) {
    for (const auto& [key, n] : kKeyNames)
        if (n == name) return key;
    // Only the single characters: "space" and the like were matched above.
    if (name.size() != 1) return std::nullopt;
    if (auto raw = KeyFromName(name)) return ScriptKeyOf(*raw, false);
    return std::nullopt;
}

Key RawKey(ScriptKey key, bool* shift) {
    if (shift) *shift = key == ScriptKey::ShiftTab;
    const int i = static_cast<int>(key);
    if (i >= kFirstDigit) return DigitKey(i - kFirstDigit);
    if (i >= kFirstLetter) return static_cast<Key>(i - kFirstLetter);
    switch (key) {
        case ScriptKey::Space: return Key::Space;
        case ScriptKey::Enter: return Key::Enter;
        case ScriptKey::Escape: return Key::Escape;
        case ScriptKey::Tab:
        case ScriptKey::ShiftTab: return Key::Tab;
        case ScriptKey::Up: return Key::Up;
        case ScriptKey::Down: return Key::Down;
        case ScriptKey::Left: return Key::Left;
        case ScriptKey::Right: return Key::Right;
        default: return Key::Space;
    }
}

std::optional<ScriptKey> ScriptKeyOf(Key key, bool shift) {
    const int i = static_cast<int>(key);
    if (key >= Key::Digit0 && key <= Key::Digit9) return static_cast<ScriptKey>(kFirstDigit + i - static_cast<int>(Key::Digit0));
    if (key <= Key::Z) return static_cast<ScriptKey>(kFirstLetter + i);
    switch (key) {
        case Key::Space: return ScriptKey::Space;
        case Key::Enter: return ScriptKey::Enter;
        case Key::Escape: return ScriptKey::Escape;
        case Key::Tab: return shift ? ScriptKey::ShiftTab : ScriptKey::Tab;
        case Key::Up: return ScriptKey::Up;
        case Key::Down: return ScriptKey::Down;
        case Key::Left: return ScriptKey::Left;
        case Key::Right: return ScriptKey::Right;
        default: return std::nullopt;
    }
}

InputScript ParseInputScript(std::string_view text, const std::string& name) {
    InputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        try {
            const auto document = data::Document::Parse(line, fmt::format("{}:{}", name, lineNumber));
            if (auto step = ReadLine(document.Root(), script.frames)) {
                step->line = lineNumber;
                script.steps.push_back(*step);
            }
        } catch (const data::DataError& e) {
            throw InputScriptError(e.what());
        }
    }
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.atMs < b.atMs; });
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path.string() + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path.string());
}

std::string FormatScriptStep(const ScriptStep& step) {
    // Points are whole pixels when they come from a mouse; anything else keeps its digits.
    auto point = [&] { return fmt::format("[{},{}]", step.x, step.y); };
    switch (step.kind) {
        case ScriptStep::Kind::Key:
            return fmt::format(R"({{"at_ms":{},"key":"{}"}})", step.atMs, ScriptKeyName(step.key));
        case ScriptStep::Kind::Click: return fmt::format(R"({{"at_ms":{},"click":{}}})", step.atMs, point());
        case ScriptStep::Kind::Hold:
            return fmt::format(R"({{"at_ms":{},"hold":{},"ms":{}}})", step.atMs, point(), step.holdMs);
        case ScriptStep::Kind::Quit: return fmt::format(R"({{"at_ms":{},"quit":true}})", step.atMs);
        case ScriptStep::Kind::Close: return fmt::format(R"({{"at_ms":{},"close":true}})", step.atMs);
        case ScriptStep::Kind::Screenshot:
            return fmt::format(R"({{"at_ms":{},"screenshot":"{}"}})", step.atMs, JsonEscaped(step.file));
    }
    return {};
}

// fmt writes the shortest digits that read back as the same double, so a replay runs the very
// frame lengths the recording did.
std::string FormatScriptFrame(double seconds) { return fmt::format(R"({{"frame_s":{}}})", seconds); }

}  // namespace engine::input
