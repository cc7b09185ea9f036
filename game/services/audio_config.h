#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "game/services/audio_source_type.h"

namespace game::services {

// One kind of sound: a template holding an AudioSource (its clip, group, loop and volume).
struct AudioSourceItem {
    AudioSourceType type = AudioSourceType::Example;
    std::string audioSource;  // a template reference, "templates/audio/click.json"; empty: none
};

inline constexpr std::string_view kAudioConfigFile = "config/audio_config.json";

// Designer-set: the sound templates by kind. The mixer they play through is the platform's.
struct AudioConfig {
    std::vector<AudioSourceItem> audioSources;

    // The first item of that type, or null.
    const AudioSourceItem* Find(AudioSourceType type) const;

    // {"audioSources":[{"type":"Music","audioSource":"templates/audio/music.json"}, ...]}
    static AudioConfig FromRecord(const engine::data::Field& root);
};

// check-content: the file reads, and every template it names is a file under the data folder.
std::vector<engine::data::DataError> CheckAudioContent(const std::filesystem::path& dataRoot);

}  // namespace game::services
