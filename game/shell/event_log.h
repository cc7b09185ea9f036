#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/signals/connection.h"
#include "game/shell/game_driver.h"

namespace game::model {
class Reward;
}

namespace game::shell {

// The event log's line for a granted reward: its id and what it handed out, part by part
// ("RewardReceivedSignal id=\"Boss Reward: 0\" grants=soft:100,card_Druid:2").
std::string RewardReceivedLine(const model::Reward* reward);

// What happened in a run, one line a signal of the game's flow, stamped with game time only:
//   "12016 LevelSignal waveComplete level=1 wave=2"
// Two runs with the same seed, data and input give the same lines, so the hash of the text names
// a run (a determinism test pins it). Wall-clock time never appears.
class EventLog final : public IGameDriver {
public:
    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override;
    void Detach() override;

    const std::vector<std::string>& Lines() const { return _lines; }
    // 64-bit FNV-1a of the lines, each with its newline, as 16 hex digits.
    std::string Hash() const;
    void WriteTo(const std::filesystem::path& file) const;

private:
    void Add(const std::string& text);

    const engine::loop::MainLoop* _loop = nullptr;
    std::vector<std::string> _lines;
    std::uint64_t _hash = 14695981039346656037ull;
    std::vector<engine::signals::Connection> _connections;
};

}  // namespace game::shell
