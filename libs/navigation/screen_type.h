#pragma once
#include <cstddef>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/util/type_name.h"

namespace quillfern::navigation {

class BaseScreen;

// What a navigator needs to know about a requested screen type, without templates all the way
// down: its identity (pools are keyed by it, never by the short name, which two namespaces can
// share), its full name for errors, and how to find it on a template and on a built object.
struct ScreenType {
    std::size_t id;
    std::string_view fullName;
    const engine::scene::TemplateComponent* (*findOnTemplate)(const engine::scene::Template&);
    BaseScreen* (*findOnObject)(engine::scene::SceneObject&);

    template <class T>
    static const ScreenType& Of() {
        static const ScreenType type{
            engine::util::TypeId<T>(), engine::util::TypeName<T>(),
            [](const engine::scene::Template& t) { return t.FindComponent<T>(); },
            [](engine::scene::SceneObject& o) -> BaseScreen* { return o.GetComponent<T>(); }};
        return type;
    }
};

}  // namespace quillfern::navigation
