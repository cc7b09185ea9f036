/*
 * Turns signals from the project's bus into stamped text lines and keeps a running hash of them.
 * Attach connects a formatter to each signal type; when a signal fires, its formatter builds the
 * text and Add stamps it, hashes it and stores it. Detach only drops the connections, so the lines
 * and the hash gathered so far can still be read or written out afterwards.
 */
#include "game/shell/event_log.h"

#include <fmt/core.h>

#include <cmath>
#include <fstream>

#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/currency_signals.h"
#include "game/economy/rewards/complex_reward.h"
#include "game/economy/rewards/currency_reward.h"
#include "game/economy/rewards/item_reward.h"
#include "game/economy/rewards/random_reward.h"
#include "game/shell/signals/game_signals.h"

namespace game::shell {

namespace {

// Every name brings its own leading space, so the result goes straight after a signal name:
// waveComplete alone gives "LevelSignal waveComplete level=1 wave=2", and with no flag set no
// stray space is left.
std::string Flags(std::initializer_list<std::pair<bool, const char*>> flags) {
    std::string text;
    for (const auto& [on, name] : flags)
        if (on) text += std::string(" ") + name;
    return text;
}

// What a reward handed out, as "what:amount" parts. A bundle has no amount of its own (it is 0 by
// construction) and a random pick's is its pick's, so the parts are read from the rewards that grant.
void AppendGrants(const model::Reward& reward, std::string& text) {
    // The comma depends on the text gathered so far, which the recursive calls share, so nested
    // bundles flatten into one list such as "soft:100,card_Druid:2".
    auto part = [&](std::string_view what, int amount) {
        if (!text.empty()) text += ',';
        text += fmt::format("{}:{}", what, amount);
    };
    if (const auto* bundle = dynamic_cast<const economy::ComplexReward*>(&reward)) {
        for (const auto& nested : bundle->Rewards())
            if (nested) AppendGrants(*nested, text);
    } else if (const auto* random = dynamic_cast<const economy::RandomReward*>(&reward)) {
        // A random reward without a pick adds nothing; if nothing else was granted,
        // RewardReceivedLine then prints "none".
        if (random->SelectedReward()) AppendGrants(*random->SelectedReward(), text);
    } else if (const auto* item = dynamic_cast<const economy::ItemReward*>(&reward)) {
        part(item->ItemId(), item->AwardAmount());
    } else if (const auto* currency = dynamic_cast<const economy::CurrencyReward*>(&reward)) {
        part(model::CurrencyName(currency->Type()), currency->AwardAmount());
    } else {
        // A reward kind without a branch above still appears, under its kind name and its own
        // amount.
        part(reward.KindName(), reward.AwardAmount());
    }
}

}  // namespace

std::string RewardReceivedLine(const model::Reward* reward) {
    if (!reward) return "RewardReceivedSignal none";
    std::string grants;
    AppendGrants(*reward, grants);
    // An empty grants text means the reward existed but yielded no part; the id is still printed,
    // unlike the line for a null reward.
    return fmt::format("RewardReceivedSignal id=\"{}\" grants={}", reward->Id(), grants.empty() ? "none" : grants);
}

void EventLog::Attach(engine::di::Container& project, engine::loop::MainLoop& loop) {
    // Only the address is kept, and Add reads the time through it, so the loop must outlive the
    // connections made below.
    _loop = &loop;
    auto& bus = project.Resolve<engine::signals::SignalBus>();
    // T appears in no parameter and can't be deduced, hence the explicit operator() calls below.
    // The formatter is copied into the handler because this helper ends with Attach, while the
    // handler lives as long as its connection. The handler also holds this, so the log must stay
    // at its address while connected.
    auto on = [&]<class T>(auto format) {
        _connections.push_back(bus.Connect<T>([this, format](const T& s) { Add(format(s)); }));
    };
    on.operator()<::Signals::GameStartSignal>([](const auto& s) {
        return fmt::format("GameStartSignal level={} wave={}", s.level, s.wave);
    });
    on.operator()<::Signals::LevelSignal>([](const ::Signals::LevelSignal& s) {
        return fmt::format("LevelSignal{} level={} wave={}",
                           Flags({{s.bossStart, "bossStart"},
                                  {s.waveComplete, "waveComplete"},
                                  {s.waveFailed, "waveFailed"},
                                  {s.bossWave, "bossWave"}}),
                           s.level, s.wave);
    });
    on.operator()<::Signals::NoEnergySignal>([](const ::Signals::NoEnergySignal& s) {
        return fmt::format("NoEnergySignal{} level={} wave={}",
                           Flags({{s.show, "show"}, {s.use, "use"}, {s.close, "close"}}), s.level, s.wave);
    });
    on.operator()<::Signals::SpinAnalyticSignal>([](const ::Signals::SpinAnalyticSignal& s) {
        return fmt::format("SpinAnalyticSignal{} level={} wave={}",
                           Flags({{s.autoSpinEnabled, "autoSpinEnabled"},
                                  {s.autoSpinDisabled, "autoSpinDisabled"},
                                  {s.noEnergy, "noEnergy"}}),
                           s.level, s.wave);
    });
    on.operator()<::Signals::BetChangeSignal>([](const auto& s) { return fmt::format("BetChangeSignal bet={}", s.bet); });
    on.operator()<game::signals::CurrencyValueChangeSignal>([](const game::signals::CurrencyValueChangeSignal& s) {
        return fmt::format("CurrencyValueChangeSignal {} amount={} difference={}", model::CurrencyName(s.Type),
                           s.Amount, s.Difference);
    });
    on.operator()<::Signals::BossDefeatedSignal>(
        [](const auto& s) { return fmt::format("BossDefeatedSignal bossLevel={}", s.bossLevel); });
    on.operator()<::Signals::RewardReceivedSignal>(
        [](const ::Signals::RewardReceivedSignal& s) { return RewardReceivedLine(s.reward.get()); });
    on.operator()<::Signals::SpinButtonSignal>([](const auto&) { return std::string("SpinButtonSignal"); });
    on.operator()<::Signals::NextStageSignal>([](const auto&) { return std::string("NextStageSignal"); });
    on.operator()<::Signals::PlayerTeamDefeatedSignal>(
        [](const auto&) { return std::string("PlayerTeamDefeatedSignal"); });
    on.operator()<::Signals::VictoryScreenClosedSignal>(
        [](const auto&) { return std::string("VictoryScreenClosedSignal"); });
    on.operator()<::Signals::LooseScreenClosedSignal>(
        [](const auto&) { return std::string("LooseScreenClosedSignal"); });
}

void EventLog::Detach() { _connections.clear(); }

void EventLog::Add(const std::string& text) {
    const auto ms = _loop ? _loop->Time().TimeMs() : 0;
    std::string line = fmt::format("{} {}", ms, text);
    // FNV-1a: xor the byte in first, then multiply by the 64-bit prime, wrapping modulo 2^64. The
    // cast matters where char is signed: a byte of 0x80 or above would otherwise be sign-extended
    // and disturb the upper bits, giving different hashes on different platforms.
    for (const char c : line) _hash = (_hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Hashing the newline keeps line boundaries significant and makes the hash cover the same
    // bytes that WriteTo puts out.
    _hash = (_hash ^ static_cast<unsigned char>('\n')) * 1099511628211ull;
    _lines.push_back(std::move(line));
}

// Zero padding keeps the width at 16 digits even when the top bits are zero. Without any lines
// this is the FNV offset basis, cbf29ce484222325.
std::string EventLog::Hash() const { return fmt::format("{:016x}", _hash); }

void EventLog::WriteTo(const std::filesystem::path& file) const {
    // Binary mode stops Windows from turning each newline into two bytes, which would make the
    // file differ from the hashed text.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const auto& line : _lines) out << line << '\n';
}

}  // namespace game::shell
