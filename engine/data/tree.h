#pragma once
#include <string>

#include <nlohmann/json.hpp>

// A parsed document shared by its fields (internal to engine/data).
namespace engine::data::detail {

struct Tree {
    nlohmann::ordered_json json;
    std::string file;
};

}  // namespace engine::data::detail
