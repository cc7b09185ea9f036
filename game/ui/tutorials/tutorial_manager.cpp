/*
 * Shows, saves and moves the hint views registered with it. Showing checks that the step is due,
 * resolves it through the configuration to a registered view, then places that view and makes it
 * current. Saving relies on the list of steps shown in this run, so a show has to come before it.
 * Stored keys are read through a cache that a save updates together with the preferences. Hiding
 * keeps the view current, so it can still be moved back to the default parent.
 */
#include "game/ui/tutorials/tutorial_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/ui/tutorials/log_texts.h"
#include "game/ui/tutorials/tutorial_due_check.h"
#include "game/ui/tutorials/tutorial_signal.h"

namespace game::ui {

namespace texts = tutorials::log_texts;

TutorialManager::TutorialManager(const TutorialDataConfig& config, const balance::BaseDataService& data,
                                 engine::signals::SignalBus& bus, const economy::GameProgressService& progress,
                                 engine::storage::IPreferences& preferences)
    : _config(config), _data(data), _bus(bus), _progress(progress), _preferences(preferences) {}

void TutorialManager::ClearCreatedTutorialTemplates() {
    // Hiding works through _tutorialView, so it has to come before the reset. The list of shown
    // steps is kept, so a hint shown before the clear can still be saved after it.
    HideTutorialPart();
    _createdTutorialTemplates.clear();
    _tutorialView.Reset();
}

void TutorialManager::SetDefaultParent(engine::scene::SceneObject* parent) {
    _defaultParent = engine::scene::Ref<engine::scene::SceneObject>(parent);
}

bool TutorialManager::SetCreatedTutorialTemplates(std::int32_t id, TutorialView* view) {
    if (!view) {
        engine::log::Warning(texts::kHintSkipped, id, "no view");
        return false;
    }
    // An id is taken only while its Ref still holds a view; an emptied Ref is replaced.
    if (auto it = _createdTutorialTemplates.find(id); it != _createdTutorialTemplates.end() && it->second) {
        engine::log::Warning(texts::kHintSkipped, id, "the id is taken");
        return false;
    }
    view->Hide();
    _createdTutorialTemplates[id] = engine::scene::Ref<TutorialView>(view);
    return true;
}

bool TutorialManager::Stored(std::string_view name) const {
    // NameHash and equal_to<> are transparent, so the string_view is looked up without building a
    // string; one is built only on the first question about a key.
    if (auto it = _stored.find(name); it != _stored.end()) return it->second;
    const bool stored = _preferences.HasKey(name);
    _stored.emplace(std::string(name), stored);
    return stored;
}

bool TutorialManager::IsTutorialCompleted(TutorialType type, std::int32_t step) const {
    return Stored(TutorialStepName(type, step));
}

bool TutorialManager::IsTutorialPartDue(TutorialType type, std::int32_t step) const {
    // The ui:: prefix picks the free function; the bare name would find this member.
    return ui::IsTutorialPartDue(type, step, [this](std::string_view key) { return Stored(key); });
}

bool TutorialManager::TryShowTutorialPart(TutorialType type, std::int32_t step, engine::ui::RectTransform* anchor) {
    if (!anchor || !IsTutorialPartDue(type, step)) return false;
    if (!_config.FindType(type)) {
        engine::log::Error(texts::kNoTypeData, engine::data::EnumToName(type));
        return false;
    }
    const TutorialData* data = _config.FindStep(type, step);
    if (!data) {
        engine::log::Error(texts::kNoStepData, step);
        return false;
    }
    const std::string name = TutorialStepName(type, step);
    const auto* cell = _data.GetParameterWithTags({std::string_view(name), kTutorialDescriptionColumn});
    // A missing text does not stop the hint: it is shown with an empty description.
    if (!cell) engine::log::Warning(texts::kNoDescription, name);
    const auto it = _createdTutorialTemplates.find(data->hintId);
    TutorialView* view = it == _createdTutorialTemplates.end() ? nullptr : it->second.Get();
    if (!view) {
        engine::log::Error(texts::kNoHintView, data->hintId, name);
        return false;
    }
    // Only one hint is up at a time: another view that was showing gives way.
    if (auto* current = _tutorialView.Get(); current && current != view) current->Hide();
    _tutorialView = engine::scene::Ref<TutorialView>(view);
    view->SetDescription(cell ? cell->Value() : std::string());
    view->ShowAt(*anchor);
    // Showing the same step again refreshes its text and place and still returns true, but adds no
    // second entry and fires no second signal.
    if (std::find(_showedTutorialParts.begin(), _showedTutorialParts.end(), name) == _showedTutorialParts.end()) {
        _showedTutorialParts.push_back(name);
        Fire(type, step, true);
    }
    return true;
}

void TutorialManager::TrySaveTutorialPart(TutorialType type, std::int32_t step) {
    const std::string name = TutorialStepName(type, step);
    if (Stored(name)) return;
    if (std::find(_showedTutorialParts.begin(), _showedTutorialParts.end(), name) == _showedTutorialParts.end())
        return;
    _preferences.SetInt(name, step);
    // The Stored call above has cached false for this key. Left that way, the step would stay due
    // and the next one blocked for the rest of the run.
    _stored[name] = true;
    // This hides whichever hint is current, even one that belongs to another step.
    HideTutorialPart();
    Fire(type, step, false);
    SetHintDefaultParent();
}

void TutorialManager::HideTutorialPart() {
    if (auto* view = _tutorialView.Get()) view->Hide();
}

void TutorialManager::ChangeHintParent(engine::ui::RectTransform* parent) {
    auto* view = _tutorialView.Get();
    if (!view || !parent) return;
    if (view->GameObject().Transform().Parent() != &parent->GameObject().Transform())
        view->GameObject().Transform().SetParent(&parent->GameObject().Transform(), false);
}

void TutorialManager::SetHintDefaultParent() {
    auto* view = _tutorialView.Get();
    auto* parent = _defaultParent.Get();
    // Does nothing until a hint has been shown and a default parent set.
    if (view && parent) view->MoveTo(parent->Transform());
}

void TutorialManager::Fire(TutorialType type, std::int32_t step, bool show) {
    _bus.Fire(signals::TutorialSignal{type, step, _progress.GetActualLevel(), _progress.GetActualStageByLevel(), show});
}

}  // namespace game::ui
