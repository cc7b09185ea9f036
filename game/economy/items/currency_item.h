#pragma once
#include <string>

#include "engine/di/inject.h"
#include "game/economy/i_currency_service.h"
#include "game/economy/items/item.h"
#include "game/model/currency_type.h"

namespace game::economy {

// An amount of one currency, added through the currency service's change path (stored, saved and
// announced). Without a currency service it grants nothing and still answers true.
class CurrencyItem final : public Item {
public:
    using ConstructInject = engine::di::Inject<ICurrencyService*>;

    CurrencyItem(std::string id, std::string icon, model::CurrencyType type)
        : Item(std::move(id), std::move(icon)), _type(type) {}
    void Construct(ICurrencyService* currencyService) { _currencyService = currencyService; }

    model::CurrencyType Type() const { return _type; }
    using Item::Receive;
    bool Receive(int amount) override {
        if (_currencyService) _currencyService->Add(_type, amount);
        return true;
    }

private:
    model::CurrencyType _type;
    ICurrencyService* _currencyService = nullptr;
};

}  // namespace game::economy
