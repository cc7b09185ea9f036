#pragma once
#include <memory>
#include <string>

#include "engine/di/container.h"

namespace quillfern::navigation {

// The child container made for one stack screen. It hangs under the context of the screen below
// (or the navigator's own container) and keeps that context alive for as long as it lives, so a
// parent container is never freed under a child, whatever order screens go in.
class ScreenContext {
public:
    ScreenContext(engine::di::Container& navigatorContainer, std::string name)
        : _container(navigatorContainer.CreateChild(std::move(name))) {}
    ScreenContext(std::shared_ptr<ScreenContext> parent, std::string name)
        : _parent(std::move(parent)), _container(_parent->Container().CreateChild(std::move(name))) {}

    engine::di::Container& Container() const { return *_container; }

private:
    std::shared_ptr<ScreenContext> _parent;  // declared first: freed after the child container
    std::unique_ptr<engine::di::Container> _container;
};

}  // namespace quillfern::navigation
