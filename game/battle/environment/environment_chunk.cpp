/*
 * Watches a chunk's visible points and calls its owner back once none of them is visible. OnEnable
 * subscribes to the points and OnDisable drops those subscriptions.
 */
#include "game/battle/environment/environment_chunk.h"

#include <algorithm>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game::battle {

engine::scene::Vec3 EnvironmentChunk::Position() const { return Transform().Position(); }

void EnvironmentChunk::SetActive(bool value) { GameObject().SetActive(value); }

void EnvironmentChunk::SetPosition(const engine::scene::Vec3& worldPosition) { Transform().SetPosition(worldPosition); }

// Null points are skipped, and a chunk without points counts as not visible.
bool EnvironmentChunk::GetVisible() const {
    return std::any_of(_environmentVisiblePoints.begin(), _environmentVisiblePoints.end(),
                       [](const EnvironmentVisiblePoint* p) { return p != nullptr && p->IsVisible(); });
}

void EnvironmentChunk::OnEnable() {
    // Clearing first keeps a repeated OnEnable from holding two subscriptions to the same point.
    _pointConnections.clear();
    for (auto* point : _environmentVisiblePoints) {
        if (point == nullptr) continue;
        _pointConnections.push_back(
            point->OnInvisibleCallback().Connect([this](EnvironmentVisiblePoint&) { PointBecameInvisible(); }));
    }
}

void EnvironmentChunk::OnDisable() { _pointConnections.clear(); }

// Runs for each point that reports leaving. With three points going one after another, the first
// two calls find another still visible and do nothing; the third tells the owner.
void EnvironmentChunk::PointBecameInvisible() {
    if (!GetVisible()) _onInvisible(*this);
}

void EnvironmentChunk::FromJson(engine::scene::FieldReader& fields) {
    fields.Require("_name", _name);
    fields.Read("_size", _size);
    fields.ReadRefs("_environmentVisiblePoints", _environmentVisiblePoints);
}

}  // namespace game::battle
