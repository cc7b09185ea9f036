/*
 * Turns the shipped defaults record into typed products and offers, then back into one JSON object
 * that can be searched by parameter name. Reading goes field by field through ReadOrDefault, so a
 * DataError costs only the field or entry it concerns and the rest still loads. FromRecord drives
 * the readers; AsJson builds its object once and keeps it.
 */
#include "game/services/remote_config_defaults.h"

#include "game/services/lenient_record.h"

namespace game::services {
namespace {

using engine::data::Field;

// Each field has its own ReadOrDefault, so a product with an unreadable type keeps its id and
// price, and only the type is left empty.
ProductData ReadProduct(const Field& f) {
    ReportUnknown(f, {"id", "type", "estimatedPriceString"});
    ProductData p;
    p.id = ReadOrDefault(std::string(), [&] { return f.Get<std::string>("id"); });
    p.type = ReadOrDefault(std::string(), [&] { return f.Get<std::string>("type"); });
    p.estimatedPriceString = ReadOrDefault(std::string(), [&] { return f.Get<std::string>("estimatedPriceString"); });
    return p;
}

Feature ReadFeature(const Field& f) {
    ReportUnknown(f, {"type", "value", "isRestorable"});
    Feature feature;
    feature.type = ReadOrDefault(FeatureType::NoAds, [&] { return f.Get<FeatureType>("type"); });
    // SetValue stores text: a JSON string is kept without quotes, anything else is dumped, so 5
    // becomes "5" and true becomes "true". The fallback is a JSON string too and takes the first
    // path.
    feature.SetValue(ReadOrDefault(nlohmann::ordered_json(""), [&] { return f["value"].JsonValue(); }));
    feature.isRestorable = ReadOrDefault(false, [&] { return f.Get<bool>("isRestorable"); });
    return feature;
}

Offer ReadOffer(const Field& f) {
    ReportUnknown(f, {"id", "type", "productId", "features"});
    Offer o;
    o.id = ReadOrDefault(std::string(), [&] { return f.Get<std::string>("id"); });
    o.type = ReadOrDefault(OfferType::Product, [&] { return f.Get<OfferType>("type"); });
    o.productId = ReadOrDefault(std::string(), [&] { return f.Get<std::string>("productId"); });
    // An unreadable list leaves the offer in place with no features.
    for (const Field& feature : ReadOrDefault(std::vector<Field>(), [&] { return f["features"].Elements(); }))
        o.features.push_back(ReadFeature(feature));
    return o;
}

// Entries that are no object are left out, with the error.
template <class T, class Read>
std::vector<T> ReadList(const Field& root, const char* name, Read read) {
    std::vector<T> out;
    for (const Field& e : ReadOrDefault(std::vector<Field>(), [&] { return root[name].Elements(); })) {
        // Fail throws, and ReadOrDefault logs it and turns it into false. For a list holding an
        // object, 7 and another object, the result has two entries in their original order and one
        // error is logged.
        const bool ok = ReadOrDefault(false, [&] {
            if (!e.IsObject()) e.Fail("expected an object, found " + std::string(e.KindName()));
            return true;
        });
        if (ok) out.push_back(read(e));
    }
    return out;
}

}  // namespace

RemoteConfigDefaults RemoteConfigDefaults::FromRecord(const Field& root) {
    RemoteConfigDefaults d;
    ReportUnknown(root, {"interDelayAfterRewardInSeconds", "products", "offers"});
    // The member's initial value serves as the fallback, so the default of 30 is kept in one
    // place. A value of -5 does not pass NonNegative, is logged, and leaves 30.
    d.interDelayAfterRewardInSeconds = ReadOrDefault(d.interDelayAfterRewardInSeconds, [&] {
        return root.Get<int>("interDelayAfterRewardInSeconds", engine::data::NonNegative<int>());
    });
    d.products = ReadList<ProductData>(root, "products", ReadProduct);
    d.offers = ReadList<Offer>(root, "offers", ReadOffer);
    return d;
}

const nlohmann::ordered_json& RemoteConfigDefaults::AsJson() const {
    // Once built, the object is reused: later changes to the public fields do not show in it, so
    // finish filling them before the first call.
    if (_json) return *_json;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["interDelayAfterRewardInSeconds"] = interDelayAfterRewardInSeconds;
    j["products"] = nlohmann::ordered_json::array();
    for (const auto& p : products)
        j["products"].push_back({{"id", p.id}, {"type", p.type}, {"estimatedPriceString", p.estimatedPriceString}});
    j["offers"] = nlohmann::ordered_json::array();
    for (const auto& o : offers) {
        nlohmann::ordered_json features = nlohmann::ordered_json::array();
        // Enumerations are written by name, the form ReadFeature and ReadOffer accept.
        for (const auto& f : o.features)
            features.push_back(
                {{"type", engine::data::EnumToName(f.type)}, {"value", f.Value()}, {"isRestorable", f.isRestorable}});
        j["offers"].push_back({{"id", o.id},
                               {"type", engine::data::EnumToName(o.type)},
                               {"productId", o.productId},
                               {"features", std::move(features)}});
    }
    // Stored only when complete, so an exception on the way leaves the cache empty and the next
    // call builds it afresh.
    _json = std::move(j);
    return *_json;
}

}  // namespace game::services
