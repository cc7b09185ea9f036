#pragma once
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

// The maker's libraries fall back rather than stop: a field of their configuration that cannot
// be read logs the reader's error (which names the file and the field) and yields the fallback.
template <class T, class Read>
T ReadOrDefault(T fallback, Read&& read) {
    try {
        return std::forward<Read>(read)();
    } catch (const engine::data::DataError& e) {
        engine::log::Error(log_texts::kConfigFieldDefaulted, e.what());
        return fallback;
    }
}

// RejectUnknown, logged instead of thrown.
inline void ReportUnknown(const engine::data::Field& object, std::initializer_list<std::string_view> known) {
    try {
        object.RejectUnknown(known);
    } catch (const engine::data::DataError& e) {
        engine::log::Error(log_texts::kConfigFieldIgnored, e.what());
    }
}

}  // namespace game::services
