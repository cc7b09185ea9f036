#include "engine/scene/template.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/scene/math_json.h"

namespace engine::scene {

namespace {

const std::set<std::string, std::less<>> kNodeKeys = {"name",  "active",     "position", "rotation",
                                                       "scale", "components", "children", "template"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields"};

[[noreturn]] void Fail(const std::string& source, const std::string& path, const std::string& problem) {
    throw DataError(fmt::format("{}: object '{}': {}", source, path.empty() ? "<root>" : path, problem));
}

template <class T>
void ReadValue(const nlohmann::json& node, const char* key, T& out, const std::string& source,
               const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception& e) {
        Fail(source, path, fmt::format("field '{}': cannot read {}: {}", key, it->dump(), e.what()));
    }
}

void ReadPlacement(const nlohmann::json& json, TemplateNode& node, const std::string& source,
                   const std::string& path) {
    ReadValue(json, "name", node.name, source, path);
    ReadValue(json, "active", node.active, source, path);
    ReadValue(json, "position", node.position, source, path);
    ReadValue(json, "rotation", node.rotation, source, path);
    ReadValue(json, "scale", node.scale, source, path);
}

TemplateComponent ParseComponent(const nlohmann::json& json, const std::string& source,
                                 const ComponentRegistry& registry, const std::string& path) {
    if (!json.is_object()) Fail(source, path, "a component must be an object, got " + json.dump());
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!kComponentKeys.contains(it.key())) Fail(source, path, "unknown component key '" + it.key() + "'");
    }
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) Fail(source, path, "a component needs a \"type\" name");
    TemplateComponent c;
    c.source = source;
    const std::string& name = type->get_ref<const std::string&>();
    c.type = registry.Find(name);
    if (!c.type) Fail(source, path, "unknown component type '" + name + "'");
    ReadValue(json, "enabled", c.enabled, source, path);
    if (auto fields = json.find("fields"); fields != json.end()) {
        if (!fields->is_object()) Fail(source, path, "component '" + name + "': \"fields\" must be an object");
        c.fields = *fields;
    }
    return c;
}

}  // namespace

TemplateNode ParseNode(const nlohmann::json& json, const std::string& source, const ComponentRegistry& registry,
                       const TemplateResolver& resolver, const std::string& parentPath) {
    if (!json.is_object()) Fail(source, parentPath, "an object must be a JSON object, got " + json.dump());
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!kNodeKeys.contains(it.key())) {
            auto name = json.find("name");
            std::string own = name != json.end() && name->is_string() ? name->get<std::string>() : "?";
            Fail(source, parentPath.empty() ? own : parentPath + "/" + own, "unknown key '" + it.key() + "'");
        }
    }

    TemplateNode node;
    auto nested = json.find("template");
    if (nested != json.end()) {
        if (!nested->is_string()) Fail(source, parentPath, "\"template\" must be a reference string");
        if (json.contains("components")) Fail(source, parentPath, "a template node cannot add components");
        const std::string& reference = nested->get_ref<const std::string&>();
        TemplatePtr inner = resolver ? resolver(reference) : nullptr;
        if (!inner) Fail(source, parentPath, "template '" + reference + "' cannot be loaded here");
        node = inner->Root();
        node.pathRoot = true;
    } else {
        node.name = "Object";
    }
    ReadPlacement(json, node, source, parentPath);
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;

    if (auto comps = json.find("components"); comps != json.end()) {
        if (!comps->is_array()) Fail(source, path, "\"components\" must be a list");
        for (const auto& c : *comps) node.components.push_back(ParseComponent(c, source, registry, path));
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) Fail(source, path, "\"children\" must be a list");
        for (const auto& c : *children) node.children.push_back(ParseNode(c, source, registry, resolver, path));
    }
    return node;
}

TemplatePtr ParseTemplate(const nlohmann::json& json, std::string source, const ComponentRegistry& registry,
                          const TemplateResolver& resolver) {
    TemplateNode root = ParseNode(json, source, registry, resolver);
    return std::make_shared<const Template>(std::move(source), std::move(root));
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& source) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: cannot open file {}", source, file.string()));
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(fmt::format("{}: not valid JSON: {}", source, e.what()));
    }
}

}  // namespace engine::scene
