/*
 * Translates game signals into analytics events, each a category, an action and parameters, and
 * passes them to the analytics service. The constructor connects the handlers; apart from the bet
 * handler, each calls Place with the signal's level and wave before it tracks anything. TrackEvent
 * then completes the parameters with the current bet, level and wave, so that order has to be
 * kept.
 */
#include "game/shell/game_analytics_service.h"

namespace game::shell {

namespace {

// The null result covers values outside the listed types; the tutorial handler then sends no
// event.
const char* TutorialPrefix(game::ui::TutorialType type) {
    switch (type) {
        case game::ui::TutorialType::Spin: return "spin_";
        case game::ui::TutorialType::Update: return "level-up_";
        case game::ui::TutorialType::NewCharacter: return "char-change_";
        case game::ui::TutorialType::TierUp: return "tier-up_";
    }
    return nullptr;
}

}  // namespace

GameAnalyticsService::GameAnalyticsService(services::IAnalyticsService& analyticsService,
                                           engine::signals::SignalBus& signalBus)
    : _analyticsService(analyticsService), _signalBus(signalBus) {
    using namespace Signals;
    auto& bus = _signalBus;
    // Sends nothing itself: the bet is remembered and goes out with the events that follow.
    _connections.push_back(bus.Connect<BetChangeSignal>([this](const BetChangeSignal& s) { _currentBet = s.bet; }));
    _connections.push_back(bus.Connect<GameStartSignal>([this](const GameStartSignal& s) {
        Place(s.level, s.wave);
        TrackEvent("game", "start");
    }));
    _connections.push_back(bus.Connect<NoEnergySignal>([this](const NoEnergySignal& s) {
        Place(s.level, s.wave);
        // The flags are tested independently, so one signal can send several events, in this
        // order.
        if (s.show) TrackEvent("no-energy", "show");
        if (s.use) TrackEvent("no-energy", "use");
        if (s.close) TrackEvent("no-energy", "close");
    }));
    _connections.push_back(bus.Connect<SpinAnalyticSignal>([this](const SpinAnalyticSignal& s) {
        Place(s.level, s.wave);
        // Only this pair is exclusive: a signal without autoSpinEnabled counts as a spin, and the
        // two tests below may add further events to it.
        if (s.autoSpinEnabled)
            TrackEvent("auto-spin", "enable");
        else
            TrackEvent("spin", "");
        if (s.autoSpinDisabled) TrackEvent("auto-spin", "disable");
        if (s.noEnergy) TrackEvent("spin", "no-energy");
    }));
    _connections.push_back(bus.Connect<ScreenChangeSignal>([this](const ScreenChangeSignal& s) {
        Place(s.level, s.wave);
        if (s.characterShow) TrackEvent("screen", "character_show", Value{{"character_id", s.unitData ? s.unitData->Id() : ""}});
        if (s.teamShow) TrackEvent("screen", "team_show");
    }));
    _connections.push_back(bus.Connect<TutorialSignal>([this](const TutorialSignal& s) {
        Place(s.level, s.wave);
        const char* prefix = TutorialPrefix(s.tutorialType);
        if (!prefix) return;
        // For the Spin type at step 2 this gives "spin_2_show" when shown and "spin_2_complete"
        // otherwise.
        TrackEvent("tutorial", prefix + std::to_string(s.step) + (s.show ? "_show" : "_complete"));
    }));
    _connections.push_back(bus.Connect<LevelSignal>([this](const LevelSignal& s) {
        Place(s.level, s.wave);
        if (s.bossStart) TrackEvent("level", "boss_start");
        // bossWave only picks the action's name; a failed wave sends one event either way.
        if (s.waveFailed) TrackEvent("level", s.bossWave ? "boss_failed" : "wave_failed");
        if (s.waveComplete) TrackEvent("level", s.bossWave ? "boss_complete" : "wave_complete");
    }));
    _connections.push_back(bus.Connect<AnalyticSignals::CharacterInfoSignal>(
        [this](const AnalyticSignals::CharacterInfoSignal& s) { OnCharacterInfo(s); }));
}

void GameAnalyticsService::OnCharacterInfo(const Signals::AnalyticSignals::CharacterInfoSignal& s) {
    Place(s.level, s.wave);
    // Without a unit the id is empty and the level and tier are 0, so the flagged events are still
    // sent.
    const std::string id = s.unitData ? s.unitData->Id() : std::string();
    const int level = s.unitData ? s.unitData->GetActualLevel() : 0;
    const int tier = s.unitData ? s.unitData->GetActualTier() : 0;
    const Value click = {{"character_id", id}};
    // The unit's level goes under "character_lvl", not "level", because TrackEvent leaves an
    // existing "level" alone and the signal's level would then be lost.
    const Value progress = {{"character_id", id}, {"character_lvl", level}, {"character_tier", tier}};
    if (s.characterClicked) TrackEvent("character", "clicked", click);
    if (s.characterUpgradeClicked) TrackEvent("character", "upgrade_clicked", click);
    if (s.useClick) TrackEvent("character", "use", click);
    if (s.tierTabClicked) TrackEvent("character", "tier-tab_clicked", click);
    if (s.levelUp) TrackEvent("character", "lvl-up", progress);
    // Both ids here come from the signal's unit indices rather than from the unit's Id(), so this
    // event doesn't depend on unitData.
    if (s.teamSetCharacter)
        TrackEvent("team", "set_character",
                   Value{{"character_id", s.newUnitIndex}, {"character_removed_id", s.oldUnitIndex},
                         {"slot", s.slotIndex}, {"new_team", s.newTeam}});
    if (s.tierUp) TrackEvent("character", "tier-up", progress);
    if (s.skillDescriptionOpened)
        TrackEvent("character", "skill_description_opened",
                   Value{{"character_id", id}, {"character_lvl", level}, {"skill_id", static_cast<int>(s.elementType)}});
}

void GameAnalyticsService::TrackEvent(const std::string& category, const std::string& action, Value parameters) {
    // Anything but an object is replaced by an empty one, since the keys below need an object to
    // go into.
    if (!parameters.is_object()) parameters = Value::object();
    // Only missing keys are filled in, so a value the caller supplied under the same name wins
    // over the remembered one.
    if (!parameters.contains("bet")) parameters["bet"] = _currentBet;
    if (!parameters.contains("level")) parameters["level"] = _level;
    if (!parameters.contains("wave")) parameters["wave"] = _wave;
    _analyticsService.TrackEvent(category, action, std::move(parameters));
}

}  // namespace game::shell
