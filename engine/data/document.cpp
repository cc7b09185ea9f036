#include "engine/data/document.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/tree.h"

namespace engine::data {

namespace {

using Json = nlohmann::ordered_json;

// Builds the tree, and keeps the pointer of the value being read, so that a failure names its place.
//
// Members are appended in file order. A member name seen before in the same object replaces that
// member's value in its place (as the library's own parser does); large objects find earlier names
// through an index, so an object of n members is read in O(n), not O(n^2) as an order-keeping map's
// own insert (a linear search per member) would make it.
class PointerTrackingParser {
public:
    PointerTrackingParser(Json& result, const std::string& file) : _root(result), _file(file) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(Json::number_integer_t v) { return Value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
    bool string(Json::string_t& v) { return Value(std::move(v)); }
    bool binary(Json::binary_t& v) { return Value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        Json* object = Place(Json::object());
        _frames.push_back({false, 0, {}, object, {}, {}});
        return true;
    }
    bool key(Json::string_t& k) {
        Frame& f = _frames.back();
        f.key = k;
        auto& members = f.members;
        if (members.size() >= kIndexFrom && f.index.empty())
            for (std::size_t i = 0; i < members.size(); ++i) f.index.emplace(members[i].first, i);
        std::size_t at = members.size();
        if (!f.index.empty()) {
            if (auto it = f.index.find(k); it != f.index.end()) at = it->second;
        } else {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == k) at = i;
        }
        if (at == members.size()) {
            if (!f.index.empty()) f.index.emplace(k, at);
            members.emplace_back(std::move(k), nullptr);
        }
        _member = &members[at].second;
        return true;
    }
    bool end_object() {
        Frame& f = _frames.back();
        // Into the order-keeping map's own vector, sized once: its operator[] and emplace would
        // search every name, and its growth copies members (their names are const).
        Json::object_t::Container& object = *f.node->get_ptr<Json::object_t*>();
        object.reserve(f.members.size());
        for (auto& [name, value] : f.members) object.emplace_back(std::move(name), std::move(value));
        _frames.pop_back();
        Counted();
        return true;
    }
    bool start_array(std::size_t) {
        Json* array = Place(Json::array());
        _frames.push_back({true, 0, {}, array, {}, {}});
        return true;
    }
    bool end_array() {
        _frames.pop_back();
        Counted();
        return true;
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
    // Below this many members a linear search is quicker than keeping an index.
    static constexpr std::size_t kIndexFrom = 16;

    struct Frame {
        bool array;
        std::size_t count;  // an array's values so far
        std::string key;
        Json* node;
        std::vector<std::pair<std::string, Json>> members;    // an object's, until it ends
        std::unordered_map<std::string, std::size_t> index;  // names -> position, large objects only
    };

    // Puts a value where the parser stands: the root, the array's end, or the member just named.
    // Pointers into a container stay valid: it grows only after its newest value is complete.
    Json* Place(Json&& value) {
        if (_frames.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& f = _frames.back();
        if (f.array) {
            auto& values = *f.node->get_ptr<Json::array_t*>();
            values.push_back(std::move(value));
            return &values.back();
        }
        *_member = std::move(value);
        return _member;
    }
    template <class V>
    bool Value(V&& v) {
        Place(Json(std::forward<V>(v)));
        Counted();
        return true;
    }
    void Counted() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().count;
    }
    std::string Pointer() const {
        std::string out;
        for (const Frame& f : _frames) {
            if (f.array) {
                out += fmt::format("/{}", f.count);
                continue;
            }
            // An object whose first key is still being read has no member to point at yet.
            if (&f == &_frames.back() && f.key.empty()) break;
            out += '/';
            out += EscapePointerToken(f.key);
        }
        return out;
    }

    Json& _root;
    Json* _member = nullptr;
    const std::string& _file;
    std::deque<Frame> _frames;  // a deque: frames never move, nor the members _member points into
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
    // Start-up reads a few hundred of these: one read into a buffer of the file's size, not a
    // stream's locale, buffer and copies per file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw DataError(std::move(file), "", "cannot open " + path.string());
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    // A folder reads as empty, as a stream would have it; any other failed read is said as such,
    // not passed on as a cut-off text for the parser to complain about.
    char chunk[16384];
    int readError = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno != EISDIR) readError = errno;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (readError != 0) throw DataError(std::move(file), "", "cannot read " + path.string());
    return Parse(text, std::move(file));
}

Document Document::Load(const std::filesystem::path& path) { return Load(path, path.string()); }

Field Document::Root() const { return Field(_tree, &_tree->json); }

const std::string& Document::File() const { return _tree->file; }

}  // namespace engine::data
