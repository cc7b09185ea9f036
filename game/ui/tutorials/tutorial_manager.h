#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/balance/base_data_service.h"
#include "game/economy/game_progress_service.h"
#include "game/ui/tutorials/i_tutorial_manager.h"
#include "game/ui/tutorials/tutorial_config.h"
#include "game/ui/tutorials/tutorial_view.h"

namespace game::ui {

// Shows one hint at a time and records finished steps in the preferences under their step names
// ("Spin1" = 1).
//
//   try show (type, step, anchor)   due (the step before stored, this one not) and configured:
//                                   the step's hint view gets its text, goes beside the anchor
//                                   and becomes the current hint; the first show since start
//                                   fires TutorialSignal (show).
//   try save (type, step)           not stored and shown since start: stored, the current hint
//                                   hidden and back under the default parent, TutorialSignal
//                                   (saved). A step not shown in this run is never stored, so a
//                                   player who acts before seeing a hint still sees it later.
//
// Whether a key is stored is asked of the preferences once per step and then kept: only this
// manager writes those keys, so the answer changes only through its own saves.
class TutorialManager final : public ITutorialManager {
public:
    using Inject = engine::di::Inject<const TutorialDataConfig&, const balance::BaseDataService&,
                                      engine::signals::SignalBus&, const economy::GameProgressService&,
                                      engine::storage::IPreferences&>;
    using Interfaces = engine::di::Interfaces<ITutorialManager>;

    TutorialManager(const TutorialDataConfig& config, const balance::BaseDataService& data,
                    engine::signals::SignalBus& bus, const economy::GameProgressService& progress,
                    engine::storage::IPreferences& preferences);

    // The main menu's set-up: the hints made from the templates, registered under their ids.
    void ClearCreatedTutorialTemplates();
    void SetDefaultParent(engine::scene::SceneObject* parent);
    // False (and nothing registered) for an id already taken or no view.
    bool SetCreatedTutorialTemplates(std::int32_t id, TutorialView* view);

    bool TryShowTutorialPart(TutorialType type, std::int32_t step, engine::ui::RectTransform* anchor) override;
    void TrySaveTutorialPart(TutorialType type, std::int32_t step) override;
    void HideTutorialPart() override;
    void ChangeHintParent(engine::ui::RectTransform* parent) override;
    void SetHintDefaultParent() override;
    bool IsTutorialCompleted(TutorialType type, std::int32_t step) const override;

    bool IsTutorialPartDue(TutorialType type, std::int32_t step) const;
    const std::vector<std::string>& ShowedTutorialParts() const { return _showedTutorialParts; }
    TutorialView* CurrentHint() const { return _tutorialView.Get(); }

private:
    // Whether the preferences hold the key, asked once per key.
    bool Stored(std::string_view name) const;
    void Fire(TutorialType type, std::int32_t step, bool show);

    const TutorialDataConfig& _config;
    const balance::BaseDataService& _data;
    engine::signals::SignalBus& _bus;
    const economy::GameProgressService& _progress;
    engine::storage::IPreferences& _preferences;

    std::map<std::int32_t, engine::scene::Ref<TutorialView>> _createdTutorialTemplates;
    std::vector<std::string> _showedTutorialParts;
    engine::scene::Ref<TutorialView> _tutorialView;
    engine::scene::Ref<engine::scene::SceneObject> _defaultParent;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, bool, NameHash, std::equal_to<>> _stored;
};

}  // namespace game::ui
