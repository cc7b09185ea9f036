#include "game/combat/content/ability_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace game::combat::content {
namespace {

constexpr std::string_view kCommonFields[] = {"kind", "element", "cooldown", "icon", "stats", "stages", "description"};

StatModificationPtr ReadStat(const JsonField& f) {
    f.RejectUnknownKeys({"type", "add", "mpl", "amp"});
    const auto type = f["type"].AsEnum<StatType>();
    auto part = [&](std::string_view key) {
        auto v = f.Find(key);
        return v ? v->AsFloat() : 0.0f;
    };
    return MakeStat(type, part("add"), part("mpl"), part("amp"));
}

AbilityImplementationStage ReadStage(const JsonField& f) {
    f.RejectUnknownKeys({"affectTarget", "castPoint", "targetPoint", "vfx"});
    AbilityImplementationStage stage;
    stage.affectTargetType = f["affectTarget"].AsEnum<AbilityAffectTargetType>();
    stage.castAffectPointType = f["castPoint"].AsEnum<AbilityAffectPointType>();
    stage.targetAffectPointType = f["targetPoint"].AsEnum<AbilityAffectPointType>();
    if (auto vfx = f.Find("vfx"); vfx && !vfx->Value().is_null()) stage.vfxView.name = vfx->AsString();
    return stage;
}

AbilityDescription ReadDescription(const JsonField& f) {
    f.RejectUnknownKeys({"name", "text", "values", "commonColor", "highlightedColor"});
    AbilityDescription d;
    d.abilityName = f["name"].AsString();
    const JsonField text = f["text"];
    d.abilityText = text.AsString();
    d.values = f["values"].AsStrings();
    d.commonColor = f["commonColor"].AsColor();
    d.highlightedColor = f["highlightedColor"].AsColor();
    if (auto problem = FindDescriptionProblem(d.abilityText, d.values.size())) text.Fail(*problem);
    return d;
}

}  // namespace

std::shared_ptr<AbilityAsset> ReadAbilityDefinition(const nlohmann::json& document, const std::string& file,
                                                    std::string name, const AbilityKindRegistry& kinds) {
    const JsonField root(document, file, "");
    if (!root.IsObject()) root.Fail("a definition is a JSON object");

    const JsonField kindField = root["kind"];
    const std::string kindName = kindField.AsString();
    const AbilityKind* kind = kinds.Find(kindName);
    if (kind == nullptr) {
        std::string known;
        for (const auto& k : kinds.Names()) known += (known.empty() ? "" : ", ") + k;
        kindField.Fail(fmt::format("unknown ability kind '{}' (known: {})", kindName, known.empty() ? "none" : known));
    }
    std::vector<std::string_view> known(std::begin(kCommonFields), std::end(kCommonFields));
    for (const auto& extra : kind->extraFields) known.push_back(extra);
    root.RejectUnknownKeys(known);

    AbilityAssetValues values;
    values.name = std::move(name);
    values.elementType = root["element"].AsEnum<ElementType>();
    if (auto cooldown = root.Find("cooldown")) {
        values.cooldown = cooldown->AsFloat();
        if (values.cooldown < 0) cooldown->Fail(fmt::format("must not be negative, found {}", values.cooldown));
    }
    if (auto icon = root.Find("icon")) values.icon = icon->AsString();
    for (const JsonField& s : root["stats"].Elements()) values.stats.push_back(ReadStat(s));
    for (const JsonField& s : root["stages"].Elements()) values.implementationStages.push_back(ReadStage(s));
    values.description = ReadDescription(root["description"]);

    auto asset = kind->make(std::move(values), root);
    if (!asset) kindField.Fail(fmt::format("kind '{}' made no asset", kindName));
    return asset;
}

std::shared_ptr<AbilityAsset> LoadAbilityFile(const std::filesystem::path& file, const AbilityKindRegistry& kinds) {
    return ReadAbilityDefinition(LoadContentDocument(file), file.string(), file.stem().string(), kinds);
}

AbilityAssetPtr AbilityLibrary::Find(std::string_view name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second;
}

AbilityLibrary LoadAbilityFolder(const std::filesystem::path& folder, const AbilityKindRegistry& kinds) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw ContentError(folder.string(), "(folder)", "is not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    AbilityLibrary library;
    for (const auto& f : files) library.Add(f.stem().string(), LoadAbilityFile(f, kinds));
    return library;
}

std::filesystem::path DefaultAbilityFolder() { return std::filesystem::path(REELBOUND_DATA_DIR) / "abilities"; }

}  // namespace game::combat::content
