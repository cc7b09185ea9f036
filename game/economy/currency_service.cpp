/*
 * Keeps the balances as an ordered list of pairs. Set, Add, Reduce and TryReduce only work out the
 * wanted balance; Change then clamps it, stores it, saves and tells the listeners, in that order.
 * Loading bypasses Change: it replaces the list and appends the currencies still missing, with no
 * signal fired.
 */
#include "game/economy/currency_service.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/log_texts.h"

namespace game::economy {

using model::CurrencyName;
using model::CurrencyType;
using model::kCurrencyTypes;
using model::ParseCurrencyType;

namespace {

// The limits are 64-bit because std::clamp needs all its arguments in one type, and the wanted
// balance is 64-bit.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

CurrencyService::CurrencyService(persistence::DataContainersEvent& events, engine::signals::SignalBus& signalBus,
                                 const CurrenciesDefaultValues& currenciesDefaultValues,
                                 const balance::GameBalanceService* gameBalanceService)
    : AbstractDataContainer(events),
      _signalBus(signalBus),
      _currenciesDefaultValues(currenciesDefaultValues),
      _gameBalanceService(gameBalanceService) {}

std::string CurrencyService::ToJson() const {
    // An ordered object keeps the list's order, where the plain json type would sort the keys.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [type, amount] : _currencies) json[std::string(CurrencyName(type))] = amount;
    return json.dump();
}

void CurrencyService::FromJson(const std::string& value) {
    if (!value.empty()) {
        const engine::data::Field json = engine::data::Document::Parse(value, Key()).Root();
        // Null is treated like an empty text: balances already held stay, and only missing ones
        // are added.
        if (!json.IsNull()) {
            // In stored order, so that the next save writes them back the same way.
            std::vector<std::pair<CurrencyType, std::int32_t>> loaded;
            for (const auto& [member, amount] : json.Members()) {
                auto type = ParseCurrencyType(member);
                if (!type) {
                    engine::log::Warning(log_texts::kNotACurrency, member);
                    continue;
                }
                const auto balance = amount.AsInt<std::int32_t>();
                // A currency met twice, say once by name and once by number, keeps its first place
                // and takes the last amount.
                auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& e) { return e.first == *type; });
                if (it == loaded.end())
                    loaded.emplace_back(*type, balance);
                else
                    it->second = balance;
            }
            // Replaced only after every member was read, so a bad amount that throws leaves the
            // old balances whole.
            _currencies = std::move(loaded);
        }
    }
    AddMissingDefaults();
}

void CurrencyService::AddMissingDefaults() {
    for (auto type : kCurrencyTypes) {
        // A stored 0 counts as present, so a player who spent all energy is not refilled on load.
        if (std::any_of(_currencies.begin(), _currencies.end(), [&](const auto& e) { return e.first == type; })) continue;
        const std::int32_t start = type == CurrencyType::Energy && _gameBalanceService
                                       ? _gameBalanceService->GetFullEnergyAmount()
                                       : _currenciesDefaultValues.Get(type);
        _currencies.emplace_back(type, start);
    }
}

std::int32_t CurrencyService::GetCurrency(CurrencyType currencyType) const {
    for (const auto& [type, amount] : _currencies)
        if (type == currencyType) return amount;
    return 0;
}

// Unlike GetCurrency, this adds a missing currency at 0. The reference points into the vector and
// holds only until the next entry is added.
std::int32_t& CurrencyService::Entry(CurrencyType currencyType) {
    for (auto& [type, amount] : _currencies)
        if (type == currencyType) return amount;
    return _currencies.emplace_back(currencyType, 0).second;
}

// The wanted balance comes in 64 bits, so 2147483647 plus 1 arrives unwrapped and is clamped here.
std::int32_t CurrencyService::Change(CurrencyType currencyType, std::int64_t wanted) {
    const std::int64_t clamped = std::clamp(wanted, kMin, kMax);
    if (clamped != wanted)
        engine::log::Warning(log_texts::kBalanceClamped, CurrencyName(currencyType), clamped, wanted);
    std::int32_t& balance = Entry(currencyType);
    const std::int32_t old = balance;
    balance = static_cast<std::int32_t>(clamped);
    // Copied before any listener runs, since one may change this balance again; the signal and the
    // return value still describe this change.
    const std::int32_t now = balance;
    Save();
    _onCurrencyValueChange.Invoke(currencyType);
    // The difference is what was really applied: adding 100 to 2147483640 reports 7.
    _signalBus.Fire(signals::CurrencyValueChangeSignal{currencyType, now, static_cast<std::int64_t>(now) - old});
    return now;
}

std::int32_t CurrencyService::Set(CurrencyType currencyType, std::int32_t value) { return Change(currencyType, value); }

std::int32_t CurrencyService::Add(CurrencyType currencyType, std::int32_t value) {
    return Change(currencyType, static_cast<std::int64_t>(GetCurrency(currencyType)) + value);
}

std::int32_t CurrencyService::Reduce(CurrencyType currencyType, std::int32_t value) {
    return Change(currencyType, static_cast<std::int64_t>(GetCurrency(currencyType)) - value);
}

bool CurrencyService::TryReduce(CurrencyType currencyType, std::int32_t value) {
    const std::int64_t result = static_cast<std::int64_t>(GetCurrency(currencyType)) - value;
    // A refusal changes, saves and fires nothing. Spending the exact balance is allowed and leaves
    // 0.
    if (result < 0) return false;
    Change(currencyType, result);
    return true;
}

}  // namespace game::economy
