/*
 * Hands out screen instances by type and takes them back, reusing the poolable ones. A request
 * first looks for a free entry in the type's pool; failing that, it builds a screen from the first
 * template carrying the type and, if that screen is poolable, records it as in use. Releasing a
 * screen that has an entry deactivates it and frees the entry; otherwise the screen is destroyed.
 * Both directions work on the same pool map, where an entry stays listed while its screen is in
 * use.
 */
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "libs/navigation/screen_templates.h"
#include "libs/navigation/screen_type.h"

namespace quillfern::navigation {

// Adds bindings to a new screen's child container before the screen is built.
using ContextDecorator = std::function<void(engine::di::Container&)>;

// An entry can outlive its screen, so Instance has to be checked before the entry is handed out.
template <class TScreen>
struct ScreenInstancePoolItem {
    bool InUse = false;
    engine::scene::Ref<TScreen> Instance;
};

template <class TScreen>
class IScreensInstancesManager {
public:
    virtual ~IScreensInstancesManager() = default;
    // A free pooled instance of the type, or a new one built from the first template carrying it.
    virtual TScreen& GetInstanceFor(const ScreenType& type, engine::di::Container* container,
                                    const ContextDecorator& contextDecorator) = 0;
    // Back to its pool when poolable (true), destroyed otherwise (false).
    virtual bool ReleaseInstance(TScreen& screen) = 0;
};

// Builds screens from the navigator's templates under its root and keeps poolable ones for reuse.
// Poolable screens are always built in the navigator's own container, never in a screen's child.
template <class TScreen>
class BaseScreensInstancesManager : public IScreensInstancesManager<TScreen> {
public:
    BaseScreensInstancesManager(engine::di::Container& container, const ScreenTemplates& screenTemplates,
                                engine::scene::Transform& transformRoot, engine::scene::World& world,
                                const engine::scene::ComponentRegistry& registry)
        : _container(container), _screenTemplates(screenTemplates.templates), _transformRoot(transformRoot),
          _world(world), _registry(registry) {}

    // Entries are tried in creation order: with the first in use, the second's screen gone and the
    // third free, the third is returned.
    TScreen& GetInstanceFor(const ScreenType& type, engine::di::Container* container,
                            const ContextDecorator& contextDecorator) override {
        if (auto it = _poolsMap.find(type.id); it != _poolsMap.end()) {
            for (auto& item : it->second) {
                if (item.InUse || !item.Instance) continue;
                // A pooled screen is already built, so bindings meant to precede the build come
                // too late. Throwing before the entry is marked leaves it free for the next
                // request.
                if (contextDecorator)
                    throw std::runtime_error("Context decorator cannot be applied to poolable screen instance " +
                                             std::string(type.fullName));
                SetPullItemAsUsed(item);
                return *item.Instance.Get();
            }
        }
        TScreen& screen = CreateNew(type, container, contextDecorator);
        // The built screen decides about pooling here, while CreateNew picks the container from
        // the template's isPoolable field. The two must agree, or a screen built in a caller's
        // container would be pooled.
        if (screen.IsPoolable()) {
            auto& pool = _poolsMap[type.id];
            // Added as free, then marked through the virtual hook, so new and reused screens get
            // the same treatment.
            pool.push_back(ScreenInstancePoolItem<TScreen>{false, engine::scene::Ref<TScreen>(screen)});
            SetPullItemAsUsed(pool.back());
        }
        return screen;
    }

    bool ReleaseInstance(TScreen& screen) override {
        if (screen.IsPoolable()) {
            // The caller passes no type, so all pools are searched, matching by address.
            for (auto& [id, pool] : _poolsMap) {
                for (auto& item : pool) {
                    if (item.Instance.Get() == &screen) {
                        SetPullItemAsUnused(item);
                        return true;
                    }
                }
            }
        }
        // Also reached by a poolable screen that has no entry here.
        engine::scene::Destroy(screen.GameObject());
        return false;
    }

    // Pooled instances of a type, in creation order (for diagnostics and tests).
    std::vector<TScreen*> Pooled(const ScreenType& type) const {
        std::vector<TScreen*> out;
        if (auto it = _poolsMap.find(type.id); it != _poolsMap.end())
            for (const auto& item : it->second)
                if (TScreen* s = item.Instance.Get()) out.push_back(s);
        return out;
    }

protected:
    virtual void SetPullItemAsUsed(ScreenInstancePoolItem<TScreen>& item) {
        item.InUse = true;
        item.Instance->GameObject().SetActive(true);
    }
    virtual void SetPullItemAsUnused(ScreenInstancePoolItem<TScreen>& item) {
        item.InUse = false;
        item.Instance->GameObject().SetActive(false);
    }

private:
    TScreen& CreateNew(const ScreenType& type, engine::di::Container* container,
                       const ContextDecorator& contextDecorator) {
        if (!container) container = &_container;
        const engine::scene::Template* found = nullptr;
        const engine::scene::TemplateComponent* component = nullptr;
        for (const auto& t : _screenTemplates) {
            if ((component = type.findOnTemplate(*t))) {
                found = t.get();
                break;
            }
        }
        if (!found) throw std::runtime_error("Cannot found screen of type: " + std::string(type.fullName));

        // Read through the record reader: a wrong type fails naming the template and field.
        const engine::data::Field& fields = component->fields;
        // A pooled screen outlasts the context it is first shown with, so the caller's container
        // is replaced and is not started here.
        if (fields.IsObject() && fields.GetOr("isPoolable", false)) {
            container = &_container;
            if (contextDecorator)
                throw std::runtime_error("Context decorator cannot be applied to poolable screen instance: " +
                                         std::string(type.fullName));
        } else if (contextDecorator) {
            // Must come before Start and Instantiate, so that the added bindings exist when the
            // screen is built.
            contextDecorator(*container);
        }
        if (!container->Started()) container->Start();
        engine::scene::SceneObject& root =
            engine::scene::Instantiate(_world, _registry, *found, &_transformRoot, container);
        // The cast keeps a null result null, so a missing component and a screen of another kind
        // both end in the error below.
        auto* screen = dynamic_cast<TScreen*>(type.findOnObject(root));
        if (!screen) throw std::logic_error("Screen template " + found->Source() + " built no " +
                                            std::string(type.fullName));
        return *screen;
    }

    engine::di::Container& _container;
    // A copy of the list, so later changes to the settings' vector do not reach this manager.
    std::vector<engine::scene::TemplatePtr> _screenTemplates;
    engine::scene::Transform& _transformRoot;
    engine::scene::World& _world;
    const engine::scene::ComponentRegistry& _registry;
    std::unordered_map<std::size_t, std::vector<ScreenInstancePoolItem<TScreen>>> _poolsMap;
};

}  // namespace quillfern::navigation
