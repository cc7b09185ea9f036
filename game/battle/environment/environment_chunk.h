#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/signals/callback.h"
#include "engine/signals/connection.h"
#include "game/battle/environment/environment_visible_point.h"

namespace game::battle {

// One piece of the scenery strip. It tells its owner when the last of its visible points has
// left every camera, which is when the strip moves it to the front.
class EnvironmentChunk : public engine::scene::Component {
public:
    std::string _name;
    engine::scene::Vec3 _size{1, 1, 1};  // the forward (z) component is the chunk's length
    std::vector<EnvironmentVisiblePoint*> _environmentVisiblePoints;

    const std::string& Name() const { return _name; }
    const engine::scene::Vec3& Size() const { return _size; }
    engine::scene::Vec3 Position() const;
    engine::signals::Callback<EnvironmentChunk&>& OnInvisibleCallback() { return _onInvisible; }

    virtual void SetActive(bool value);
    void SetPosition(const engine::scene::Vec3& worldPosition);
    // At least one of its points is visible.
    bool GetVisible() const;

    void OnEnable() override;
    void OnDisable() override;
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void PointBecameInvisible();

    engine::signals::Callback<EnvironmentChunk&> _onInvisible;
    std::vector<engine::signals::Connection> _pointConnections;
};

}  // namespace game::battle
