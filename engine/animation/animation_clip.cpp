/*
 * Turns a data record into an AnimationClip, checking it on the way, and holds the table of
 * property names a record may use. FromRecord reads the length before the events, because event
 * times are checked against it. Each track passes its keys to the curve's own reader, and the
 * events are sorted last, so the clip leaves here ready to play in time order.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <array>

#include "engine/animation/string_hash.h"
#include "engine/data/field.h"

namespace engine::data {

std::span<const EnumEntry<animation::AnimatedProperty>> EnumTable<animation::AnimatedProperty>::Entries() {
    using P = animation::AnimatedProperty;
    // The table is static, so the returned span stays valid after the call. A new property needs
    // its own entry here and a larger array size.
    static constexpr std::array<EnumEntry<P>, 12> kEntries{{
        {P::OffsetX, "OffsetX"},
        {P::OffsetY, "OffsetY"},
        {P::OffsetZ, "OffsetZ"},
        {P::Rotation, "Rotation"},
        {P::ScaleX, "ScaleX"},
        {P::ScaleY, "ScaleY"},
        {P::Scale, "Scale"},
        {P::Alpha, "Alpha"},
        {P::TintR, "TintR"},
        {P::TintG, "TintG"},
        {P::TintB, "TintB"},
        {P::Frame, "Frame"},
    }};
    return kEntries;
}

}  // namespace engine::data

namespace engine::animation {

AnimationClip AnimationClip::FromRecord(const data::Field& record, std::string name) {
    record.RejectUnknown({"length", "loop", "tracks", "events"});
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = record.Get<float>("length", data::Above(0.0f));
    clip.loop = record.GetOr<bool>("loop", false);
    if (auto tracks = record.Find("tracks")) {
        for (const data::Field& t : tracks->Elements()) {
            t.RejectUnknown({"path", "property", "keys"});
            AnimationTrack track;
            track.path = t.GetOr<std::string>("path", "");
            track.property = t.Get<AnimatedProperty>("property");
            const data::Field keys = t["keys"];
            // The curve reader accepts an empty key list, so the check for at least one key has to
            // be made here.
            track.curve = keys.As<AnimationCurve>();
            if (track.curve.Empty()) keys.Fail("a track needs at least one key");
            clip.tracks.push_back(std::move(track));
        }
    }
    if (auto events = record.Find("events")) {
        for (const data::Field& e : events->Elements()) {
            e.RejectUnknown({"time", "handler", "int", "float", "string"});
            AnimationEvent event;
            // With a length of 1.0, an event at 1.2 is refused.
            event.time = e.Get<float>("time", data::Between(0.0f, clip.length));
            event.handler = e.Get<std::string>("handler");
            if (event.handler.empty()) e["handler"].Fail("an event needs a handler name");
            // The hash must stay in step with the name: code that changes `handler` later has to
            // compute it again.
            event.handlerHash = StringToHash(event.handler);
            event.intParameter = e.GetOr<std::int32_t>("int", 0);
            event.floatParameter = e.GetOr<float>("float", 0.0f);
            event.stringParameter = e.GetOr<std::string>("string", "");
            clip.events.push_back(std::move(event));
        }
        // The sort is stable, so events at equal times keep their file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace engine::animation
