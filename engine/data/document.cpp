#include "engine/data/document.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/data/tree.h"

namespace engine::data {

namespace {

using Json = nlohmann::ordered_json;

// The DOM parser, plus the pointer of the value being read, so that a failure names its place.
class PointerTrackingParser {
public:
    PointerTrackingParser(Json& result, const std::string& file) : _dom(result, true), _file(file) {}

    bool null() { return Value(_dom.null()); }
    bool boolean(bool v) { return Value(_dom.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Value(_dom.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(_dom.number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value(_dom.number_float(v, s)); }
    bool string(Json::string_t& v) { return Value(_dom.string(v)); }
    bool binary(Json::binary_t& v) { return Value(_dom.binary(v)); }
    bool start_object(std::size_t n) {
        _frames.push_back({false, 0, {}});
        return _dom.start_object(n);
    }
    bool key(Json::string_t& k) {
        _frames.back().key = k;
        return _dom.key(k);
    }
    bool end_object() {
        _frames.pop_back();
        return Value(_dom.end_object());
    }
    bool start_array(std::size_t n) {
        _frames.push_back({true, 0, {}});
        return _dom.start_array(n);
    }
    bool end_array() {
        _frames.pop_back();
        return Value(_dom.end_array());
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        std::string what = e.what();
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        // Syntax errors come with their line and column; the others ("number overflow") get the byte.
        constexpr std::string_view kSyntax = "parse error ";
        const std::string problem = what.starts_with(kSyntax)
                                        ? "not valid JSON " + what.substr(kSyntax.size())
                                        : fmt::format("not valid JSON at byte {}: {}", position, what);
        throw DataError(_file, Pointer(), problem);
    }

private:
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };
    bool Value(bool ok) {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
        return ok;
    }
    std::string Pointer() const {
        std::string out;
        for (const Frame& f : _frames) {
            if (f.array) {
                out += fmt::format("/{}", f.index);
                continue;
            }
            // An object whose first key is still being read has no member to point at yet.
            if (&f == &_frames.back() && f.key.empty()) break;
            out += '/';
            out += EscapePointerToken(f.key);
        }
        return out;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _dom;
    const std::string& _file;
    std::vector<Frame> _frames;
};

}  // namespace

Document Document::Parse(std::string_view text, std::string file) {
    auto tree = std::make_shared<detail::Tree>();
    tree->file = std::move(file);
    PointerTrackingParser parser(tree->json, tree->file);
    Json::sax_parse(text.begin(), text.end(), &parser);
    return Document(std::move(tree));
}

Document Document::Load(const std::filesystem::path& path, std::string file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(std::move(file), "", "cannot open " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataError(std::move(file), "", "cannot read " + path.string());
    return Parse(text.str(), std::move(file));
}

Document Document::Load(const std::filesystem::path& path) { return Load(path, path.string()); }

Field Document::Root() const { return Field(_tree, &_tree->json); }

const std::string& Document::File() const { return _tree->file; }

}  // namespace engine::data
