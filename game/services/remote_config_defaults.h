#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/enum_names.h"
#include "engine/data/field.h"

namespace game::services {

enum class OfferType { Product = 0, Ads = 1, Free = 2 };
enum class FeatureType { NoAds = 0 };

inline constexpr engine::data::EnumEntry<OfferType> kOfferTypeNames[] = {
    {OfferType::Product, "Product"}, {OfferType::Ads, "Ads"}, {OfferType::Free, "Free"}};
inline constexpr engine::data::EnumEntry<FeatureType> kFeatureTypeNames[] = {{FeatureType::NoAds, "NoAds"}};

}  // namespace game::services

namespace engine::data {
template <>
struct EnumTable<game::services::OfferType> {
    static constexpr std::string_view kTypeName = "OfferType";
    static std::span<const EnumEntry<game::services::OfferType>> Entries() { return game::services::kOfferTypeNames; }
};
template <>
struct EnumTable<game::services::FeatureType> {
    static constexpr std::string_view kTypeName = "FeatureType";
    static std::span<const EnumEntry<game::services::FeatureType>> Entries() {
        return game::services::kFeatureTypeNames;
    }
};
}  // namespace engine::data

namespace game::services {

struct ProductData {
    std::string id;
    std::string type;  // the product kind, as the store names it ("consumable", "non_consumable")
    std::string estimatedPriceString;
};

class Feature {
public:
    FeatureType type = FeatureType::NoAds;
    bool isRestorable = false;

    const std::string& Value() const { return _presettedValue; }
    // Keeps the value's text form.
    void SetValue(const nlohmann::ordered_json& value) {
        _presettedValue = value.is_string() ? value.get<std::string>() : value.dump();
    }

private:
    std::string _presettedValue;
};

struct Offer {
    std::string id;
    OfferType type = OfferType::Product;
    std::string productId;
    std::vector<Feature> features;
};

// The values every remote parameter falls back to, shipped with the game. Nothing in the game
// reads the products and offers back; they are the designers' record of what the store holds.
// Like the maker's libraries this asset falls back rather than stops: a field that cannot be read
// logs an error naming the file and the field, and its default applies.
class RemoteConfigDefaults {
public:
    int interDelayAfterRewardInSeconds = 30;
    std::vector<ProductData> products;
    std::vector<Offer> offers;

    static RemoteConfigDefaults FromRecord(const engine::data::Field& root);

    // The public fields as one JSON object (built on first use): "interDelayAfterRewardInSeconds",
    // "products", "offers" (enumerations by name).
    const nlohmann::ordered_json& AsJson() const;

private:
    mutable std::optional<nlohmann::ordered_json> _json;
};

}  // namespace game::services
