/*
 * Turns the audio config record into typed items, and checks that the files it leads to exist.
 * Parsing is strict about keys and the form of references but never touches the disk.
 * CheckAudioContent adds the disk side, following each entry from config to template to sound
 * clip. Problems are gathered into one list as far as possible, so a single run can report
 * several.
 */
#include "game/services/audio_config.h"

#include <system_error>

#include "engine/data/data_reference.h"
#include "engine/data/document.h"

namespace game::services {

namespace engine_data = engine::data;

// Scans in file order, so of two entries with the same type the first wins. The pointer goes into
// audioSources and is invalid once that vector changes or the config is gone.
const AudioSourceItem* AudioConfig::Find(AudioSourceType type) const {
    for (const auto& item : audioSources)
        if (item.type == type) return &item;
    return nullptr;
}

AudioConfig AudioConfig::FromRecord(const engine_data::Field& root) {
    root.RejectUnknown({"audioSources"});
    AudioConfig config;
    for (const auto& element : root["audioSources"].Elements()) {
        element.RejectUnknown({"type", "audioSource"});
        AudioSourceItem item;
        item.type = element["type"].AsEnum<AudioSourceType>();
        // A missing key reads the same as an empty string: the kind exists but has no sound.
        item.audioSource = element.GetOr<std::string>("audioSource", "");
        if (!item.audioSource.empty()) {
            // Only the form of the reference is judged here; whether the file is there is left to
            // CheckAudioContent.
            if (auto problem = engine_data::DataReferenceProblem(item.audioSource)) element["audioSource"].Fail(*problem);
        }
        config.audioSources.push_back(std::move(item));
    }
    return config;
}

namespace {

// The error_code overload returns false instead of throwing, so an unreadable path counts as no
// file. A directory gives false too.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The clip of the template's AudioSource must be there too: a missing sound plays as silence.
void CheckSourceTemplate(const std::filesystem::path& dataRoot, const std::string& reference,
                         std::vector<engine_data::DataError>& out) {
    const auto document = engine_data::Document::Load(dataRoot / reference, reference);
    bool found = false;
    for (const auto& component : document.Root()["components"].Elements()) {
        // Other components are skipped, and a component without a type counts as one of them.
        if (component.GetOr<std::string>("type", "") != "AudioSource") continue;
        found = true;
        const auto fields = component["fields"];
        const auto clip = fields.Get<std::string>("clip");
        if (!IsFile(dataRoot / clip)) fields["clip"].Fail("no sound file \"" + clip + "\"");
    }
    // Added to the list directly, as there is no field to blame, only an absence.
    if (!found) out.emplace_back(reference, "/components", "no AudioSource component");
}

}  // namespace

// An empty result means no problem was found. Data errors are returned rather than passed on to
// the caller.
std::vector<engine_data::DataError> CheckAudioContent(const std::filesystem::path& dataRoot) {
    std::vector<engine_data::DataError> out;
    const std::string file(kAudioConfigFile);
    try {
        const auto document = engine_data::Document::Load(dataRoot / file, file);
        const AudioConfig config = AudioConfig::FromRecord(document.Root());
        for (std::size_t i = 0; i < config.audioSources.size(); ++i) {
            const auto& reference = config.audioSources[i].audioSource;
            // An entry with no sound is allowed, so it is no error.
            if (reference.empty()) continue;
            if (!IsFile(dataRoot / reference)) {
                // The path names the entry by its zero-based index: a bad third entry gives
                // "/audioSources/2/audioSource".
                out.emplace_back(file, "/audioSources/" + std::to_string(i) + "/audioSource",
                                 "no template file \"" + reference + "\"");
                continue;
            }
            // Caught per entry, so one broken template does not stop the check of the rest. An
            // error in the config itself reaches the outer handler and ends the check.
            try {
                CheckSourceTemplate(dataRoot, reference, out);
            } catch (const engine_data::DataError& e) {
                out.push_back(e);
            }
        }
    } catch (const engine_data::DataError& e) {
        out.push_back(e);
    }
    return out;
}

}  // namespace game::services
