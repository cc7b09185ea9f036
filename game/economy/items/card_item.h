#pragma once
#include <string>

#include "engine/di/inject.h"
#include "game/economy/items/item.h"

namespace game::economy {

class IPlayerTeamService;

// Cards of one character: what levels its tier up, or brings it into the roster.
class CardItem final : public Item {
public:
    using ConstructInject = engine::di::Inject<IPlayerTeamService*>;

    CardItem(std::string id, std::string icon, std::string unitId)
        : Item(std::move(id), std::move(icon)), _unitId(std::move(unitId)) {}
    void Construct(IPlayerTeamService* playerTeamService) { _playerTeamService = playerTeamService; }

    const std::string& UnitId() const { return _unitId; }
    using Item::Receive;
    bool Receive(int amount) override;

private:
    std::string _unitId;
    IPlayerTeamService* _playerTeamService = nullptr;
};

}  // namespace game::economy
