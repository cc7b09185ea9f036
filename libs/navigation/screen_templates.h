#pragma once
#include <vector>

#include "engine/scene/template.h"

namespace quillfern::navigation {

// The screen templates of one navigator, in the order they are searched.
struct ScreenTemplates {
    std::vector<engine::scene::TemplatePtr> templates;
};

// Designer-set: the templates a navigator may show.
struct StackNavigatorSettings {
    ScreenTemplates screenTemplates;
};
struct QueueNavigatorSettings {
    ScreenTemplates screenTemplates;
};

}  // namespace quillfern::navigation
