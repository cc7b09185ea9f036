#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/economy_signals.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/economy/roster/i_team_service.h"
#include "game/economy/roster/team_service_config.h"
#include "game/persistence/abstract_data_container.h"

namespace game::balance {
class CharactersConfig;
class GameBalanceService;
}  // namespace game::balance

namespace game::economy {

class GameProgressService;

// The roster and the active team, persisted under "PlayerUnitsData" as a JSON array of two
// strings, each a JSON text: the roster, then the active team, each an array of
// {"_id","_level","_tier","_cardsCount"}. The active team is stored by id and restored as the
// roster's own objects.
//
// Loading repairs what the roster cannot stand on: a stored active team that is short, names a
// character the roster lacks or names one twice keeps its valid distinct entries in order, is
// topped up in roster order and saved again; the roster itself is never changed by it. An empty
// stored roster is unreadable text (kept aside by the registry, then the defaults).
class PlayerTeamService final : public persistence::AbstractDataContainer,
                                public IPlayerTeamService,
                                public ITeamService {
public:
    using Inject = engine::di::Inject<persistence::DataContainersEvent&, engine::signals::SignalBus&,
                                      TeamServiceConfig&, balance::GameBalanceService*, GameProgressService*,
                                      balance::CharactersConfig*, IUnitTeamFactory*, IFormationService*>;
    using Interfaces = engine::di::Interfaces<IPlayerTeamService, ITeamService>;
    static constexpr const char* kKey = "PlayerUnitsData";
    static constexpr std::size_t kTeamSize = 3;

    // Everything after the team configuration may be missing in a small composition: without the
    // characters' table any card id counts as a character, without a balance service a team gets
    // no stats, without the progress the analytics signal reports level and wave 0.
    PlayerTeamService(persistence::DataContainersEvent& events, engine::signals::SignalBus& signalBus,
                      const TeamServiceConfig& teamServiceConfig, const balance::GameBalanceService* gameBalanceService,
                      const GameProgressService* gameProgressService, const balance::CharactersConfig* charactersConfig,
                      IUnitTeamFactory* unitTeamFactory, IFormationService* formationService);

    std::string Key() const override { return kKey; }
    std::string ToJson() const override;
    void FromJson(const std::string& value) override;

    const UnitDataList& GetAllUnits() const override { return _allUnitsData; }
    const UnitDataList& GetActiveUnits() const override { return _activeUnitsData; }
    UnitDataList GetNonActiveUnitsSorted() const override;
    UnitDataList GetAllUnitsSorted() const override;

    UnitDataPtr LevelUpUnit(const UnitDataPtr& unit, int amount) override;
    UnitDataPtr LevelUpUnit(std::string_view unitId, int amount) override;
    UnitDataPtr TierUpUnit(const UnitDataPtr& unit, int amount) override;
    UnitDataPtr TierUpUnit(std::string_view unitId, int amount) override;
    UnitDataPtr AddUnitCardsAmount(const UnitDataPtr& unit, int amount) override;
    UnitDataPtr AddUnitCardsAmount(std::string_view unitId, int amount) override;
    UnitDataPtr RemoveUnitCardsAmount(const UnitDataPtr& unit, int amount) override;
    UnitDataPtr RemoveUnitCardsAmount(std::string_view unitId, int amount) override;

    void SetAutoTeam() override;
    void ReplaceUnitInActiveTeam(const model::UnitData& oldUnit, const model::UnitData& newUnit) override;

    std::shared_ptr<IUnitTeam> CreateUnitTeam() override;
    std::shared_ptr<IFormation> CreateFormation(const combat::Vec3& pointPosition,
                                                const combat::Quat& pointRotation) override;
    void RemoveUnitTeam(IUnitTeam& unitTeam) override;

    // The first roster character with this id, or null.
    UnitDataPtr FindUnit(std::string_view unitId) const;

private:
    UnitDataPtr Change(const UnitDataPtr& unit, Signals::UnitDataUpdateSignal::UnitDataUpdateType type,
                       void (model::UnitData::*change)(int), int amount);
    UnitDataPtr Resolve(std::string_view unitId, const char* operation) const;
    bool IsKnownCharacter(std::string_view unitId) const;
    void BuildDefaultRoster();
    // Keeps the valid distinct entries, tops up in roster order; true when it changed anything.
    bool RepairActiveTeam(const std::vector<std::string>& storedIds);

    engine::signals::SignalBus& _signalBus;
    const TeamServiceConfig& _teamServiceConfig;
    const balance::GameBalanceService* _gameBalanceService;
    const GameProgressService* _gameProgressService;
    const balance::CharactersConfig* _charactersConfig;
    IUnitTeamFactory* _unitTeamFactory;
    IFormationService* _formationService;
    UnitDataList _allUnitsData;
    UnitDataList _activeUnitsData;
};

// The roster's sort: tier, then level, then cards, each descending; ties keep their order.
void SortByStrength(UnitDataList& units);

}  // namespace game::economy
