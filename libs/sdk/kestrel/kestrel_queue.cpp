/*
 * Builds the JSON texts under which queue entries are stored, joining the fields by hand in a
 * fixed order and leaving names and values to JsonText.
 */
#include "libs/sdk/kestrel/kestrel_queue.h"

namespace orvane_sdk::kestrel {

std::string JsonText(const nlohmann::ordered_json& value) {
    // nlohmann writes NaN and the infinities as null.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string StoredEventJson(const EventData& event) {
    std::string out = "{\"Name\":";
    // The name becomes a JSON string value first, so dump adds its quotes and escapes.
    out += JsonText(event.Name);
    out += ",\"Params\":";
    // Anything but an object is stored as null, since loading accepts only those two forms.
    out += event.Params.is_object() ? JsonText(event.Params) : std::string("null");
    out += ",\"Timestamp\":";
    out += std::to_string(event.Timestamp);
    out += '}';
    return out;
}

std::string StoredUserPropJson(const UserPropData& prop) {
    std::string out = "{\"Name\":";
    out += JsonText(prop.Name);
    out += ",\"Value\":";
    out += JsonText(prop.Value);
    out += '}';
    return out;
}

}  // namespace orvane_sdk::kestrel
