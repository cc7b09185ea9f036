/*
 * Turns a folder of JSON ability definitions into a linked library. Each file is first read on its
 * own: the common fields go into AbilityAssetValues, and the factory registered for the kind makes
 * the asset from these and the document. Once all files are loaded, a depth-first walk resolves
 * the names by which assets refer to one another. Linking has to wait until then, because a
 * definition may name one whose file sorts after it. A bad definition or reference throws before a
 * library is returned, so callers never get a partly linked one.
 */
#include "game/combat/content/ability_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/data/document.h"
#include "engine/platform/data_folder.h"

namespace game::combat::content {
namespace {

using engine::data::Field;

// Allowed for every kind; a kind's extraFields are added to these before unknown fields are
// rejected.
constexpr std::string_view kCommonFields[] = {"kind", "element", "cooldown", "icon", "stats", "stages", "description"};

StatModificationPtr ReadStat(const Field& f) {
    f.RejectUnknown({"type", "add", "mpl", "amp"});
    return MakeStat(f.Get<StatType>("type"), f.GetOr("add", 0.0f), f.GetOr("mpl", 0.0f), f.GetOr("amp", 0.0f));
}

AbilityImplementationStage ReadStage(const Field& f) {
    f.RejectUnknown({"affectTarget", "castPoint", "targetPoint", "vfx"});
    AbilityImplementationStage stage;
    stage.affectTargetType = f.Get<AbilityAffectTargetType>("affectTarget");
    stage.castAffectPointType = f.Get<AbilityAffectPointType>("castPoint");
    stage.targetAffectPointType = f.Get<AbilityAffectPointType>("targetPoint");
    if (auto vfx = f.GetOr<std::optional<std::string>>("vfx", std::nullopt)) stage.vfxView.name = std::move(*vfx);
    return stage;
}

// [r, g, b, a], each within [0, 1].
Color ReadColor(const Field& f) {
    const auto channels = f.Elements(4, "a colour [r, g, b, a]");
    const auto unit = engine::data::Between(0.0f, 1.0f);
    return Color{channels[0].AsFloat(unit), channels[1].AsFloat(unit), channels[2].AsFloat(unit),
                 channels[3].AsFloat(unit)};
}

AbilityDescription ReadDescription(const Field& f) {
    f.RejectUnknown({"name", "text", "values", "commonColor", "highlightedColor"});
    AbilityDescription d;
    d.abilityName = f.Get<std::string>("name");
    const Field text = f["text"];
    d.abilityText = text.AsString();
    d.values = f.Get<std::vector<std::string>>("values");
    d.commonColor = ReadColor(f["commonColor"]);
    d.highlightedColor = ReadColor(f["highlightedColor"]);
    // Checked once the values are read, because their number decides which placeholders are valid:
    // with one value, {0} is fine and {1} is not. Failing through `text` makes the error point at
    // that field.
    if (auto problem = FindDescriptionProblem(d.abilityText, d.values.size())) text.Fail(*problem);
    return d;
}

}  // namespace

std::shared_ptr<AbilityAsset> ReadAbilityDefinition(const Field& root, std::string name,
                                                    const AbilityKindRegistry& kinds) {
    if (!root.IsObject()) root.Fail("a definition is a JSON object");

    const Field kindField = root["kind"];
    const std::string& kindName = kindField.StringRef();
    const AbilityKind* kind = kinds.Find(kindName);
    if (kind == nullptr) {
        std::string known;
        for (const auto& k : kinds.Names()) known += (known.empty() ? "" : ", ") + k;
        kindField.Fail(fmt::format("unknown ability kind '{}' (known: {})", kindName, known.empty() ? "none" : known));
    }
    // The views refer to the constant table and to strings held by the registry, both of which
    // outlive the check.
    std::vector<std::string_view> known(std::begin(kCommonFields), std::end(kCommonFields));
    for (const auto& extra : kind->extraFields) known.push_back(extra);
    root.RejectUnknown(known);

    AbilityAssetValues values;
    values.name = std::move(name);
    values.elementType = root.Get<ElementType>("element");
    values.cooldown = root.GetOr("cooldown", 0.0f, engine::data::NonNegative<float>());
    values.icon = root.GetOr("icon", std::string());
    for (const Field& s : root["stats"].Elements()) values.stats.push_back(ReadStat(s));
    for (const Field& s : root["stages"].Elements()) values.implementationStages.push_back(ReadStage(s));
    values.description = ReadDescription(root["description"]);

    // The factory runs after the common fields have been read, so a fault in those is reported
    // before one in the kind's own fields.
    auto asset = kind->make(std::move(values), root);
    // A factory that returns null is treated as a data error, so the assets stored by
    // LoadAbilityFolder are never null.
    if (!asset) kindField.Fail(fmt::format("kind '{}' made no asset", kindName));
    return asset;
}

std::shared_ptr<AbilityAsset> LoadAbilityFile(const std::filesystem::path& file, const AbilityKindRegistry& kinds) {
    // The temporary Document lives until the end of this full expression, so the whole definition
    // is read while it still exists.
    return ReadAbilityDefinition(engine::data::Document::Load(file).Root(), file.stem().string(), kinds);
}

AbilityAssetPtr AbilityLibrary::Find(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second;
}

AbilityLibrary LoadAbilityFolder(const std::filesystem::path& folder, const AbilityKindRegistry& kinds) {
    std::error_code ec;
    // With the error_code overload a failed query gives false, so an unreadable path ends in the
    // same DataError as a missing one.
    if (!std::filesystem::is_directory(folder, ec))
        throw engine::data::DataError(folder.string(), "", "is not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no specified order; sorting makes the same bad file be the first
    // reported on each run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<AbilityAsset>, std::less<>> loaded;
    for (const auto& f : files) loaded[f.stem().string()] = LoadAbilityFile(f, kinds);
    const auto problems = LinkAbilityReferences(loaded, folder);
    if (!problems.empty()) throw problems.front();
    AbilityLibrary library;
    for (auto& [name, asset] : loaded) library.Add(name, std::move(asset));
    return library;
}

namespace {

// Visiting marks an asset on the current path, so meeting it again means a cycle. Linked and
// Broken are final, which keeps an asset from being walked twice.
enum class LinkState { Unvisited, Visiting, Linked, Broken };

// The views in `states` and `path` refer to the keys of `assets`, so the map must not lose entries
// during the walk.
struct Linker {
    const std::map<std::string, std::shared_ptr<AbilityAsset>, std::less<>>& assets;
    const std::filesystem::path& folder;
    std::map<std::string_view, LinkState> states;
    std::vector<std::string_view> path;
    std::vector<engine::data::DataError> problems;

    std::string FileOf(std::string_view name) const { return (folder / (std::string(name) + ".json")).string(); }

    // Links what the asset refers to before the asset itself. If a names b and b names a, Visit(a)
    // enters Visit(b), which finds a still Visiting: one problem is recorded for b's file with the
    // loop "a -> b -> a", and both end up Broken.
    bool Visit(std::string_view name, AbilityAsset& asset) {
        states[name] = LinkState::Visiting;
        path.push_back(name);
        bool ok = true;
        std::vector<AbilityAssetPtr> resolved;
        for (const AbilityReference& ref : asset.References()) {
            auto it = assets.find(ref.name);
            if (it == assets.end() || !it->second) {
                problems.emplace_back(FileOf(name), ref.pointer,
                                      fmt::format("names '{}', which is no ability definition of this folder", ref.name));
                ok = false;
                continue;
            }
            // Taken from the map's key, not from ref.name, because `states` and `path` keep the
            // view beyond this iteration.
            const std::string_view subName = it->first;
            // A name seen for the first time is inserted here with the enum's zero value,
            // Unvisited.
            const LinkState state = states[subName];
            if (state == LinkState::Visiting) {
                std::string loop;
                auto from = std::find(path.begin(), path.end(), subName);
                for (auto p = from; p != path.end(); ++p) loop += std::string(*p) + " -> ";
                loop += std::string(subName);
                problems.emplace_back(FileOf(name), ref.pointer,
                                      fmt::format("names '{}', which leads back to it (a cycle: {})", ref.name, loop));
                ok = false;
            } else if (state == LinkState::Unvisited) {
                // Visit stands left of the && so that it runs even when `ok` is already false, and
                // the problems further down are still collected.
                ok = Visit(subName, *it->second) && ok;
            } else if (state == LinkState::Broken) {
                ok = false;  // reported where it is
            }
            resolved.push_back(it->second);
        }
        path.pop_back();
        // While `ok` is true no reference was skipped, so `resolved` has one entry for each, in
        // the order of References(). A partial list is dropped instead of being handed over.
        if (ok && !asset.References().empty()) asset.ResolveReferences(std::move(resolved));
        states[name] = ok ? LinkState::Linked : LinkState::Broken;
        return ok;
    }
};

}  // namespace

std::vector<engine::data::DataError> LinkAbilityReferences(
    const std::map<std::string, std::shared_ptr<AbilityAsset>, std::less<>>& assets,
    const std::filesystem::path& folder) {
    Linker linker{assets, folder, {}, {}, {}};
    for (const auto& [name, asset] : assets)
        if (asset && linker.states[name] == LinkState::Unvisited) linker.Visit(name, *asset);
    return std::move(linker.problems);
}

std::filesystem::path DefaultAbilityFolder() { return engine::platform::ShippedDataFolder() / "abilities"; }

}  // namespace game::combat::content
