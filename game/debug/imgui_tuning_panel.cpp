/*
 * Draws the tuning window and turns its widgets into edits of the live tuning. Each frame Draw
 * shows the run's state, then lets DrawBattle and DrawSlotMachine write straight into the objects
 * behind DebugTuning::Values; when either reports a change, the edits are stored in that same
 * frame. The check against the files waits until no widget is held, and its answer stays in
 * _problem for DrawActions, which comes last and also holds Reset and Export.
 */
#include "game/debug/imgui_tuning_panel.h"

#include <imgui.h>

#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/di/container.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "game/debug/debug_tuning.h"
#include "game/debug/log_texts.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"

namespace game::debug {

namespace {

// Drag speeds and ranges: delays and durations in seconds, distances in world units.
constexpr float kSecondsSpeed = 0.05f;
constexpr float kMaxSeconds = 30.0f;
// Pushed as a negative item width, which ImGui takes as room left free at the right edge.
constexpr float kLabelWidth = 190.0f;
// DragScalarN takes its bounds by address, so they need to be named objects.
constexpr float kNoMultiplier = 0.0f;
constexpr float kMaxMultiplier = 100.0f;

// True on a frame in which the value changed. AlwaysClamp holds a typed value to 0 to 30 seconds
// as well, not just a dragged one.
bool Seconds(const char* label, float& value) {
    return ImGui::DragFloat(label, &value, kSecondsSpeed, 0.0f, kMaxSeconds, "%.2f s", ImGuiSliderFlags_AlwaysClamp);
}

// DragFloat3 needs three floats in a row, so the vector goes through an array and is written back
// only on a change.
bool Distance(const char* label, engine::scene::Vec3& value) {
    float xyz[3] = {value.x, value.y, value.z};
    if (!ImGui::DragFloat3(label, xyz, 0.1f, -100.0f, 100.0f, "%.2f")) return false;
    value = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool Weight(const char* label, float& value) {
    return ImGui::DragFloat(label, &value, 0.1f, 0.0f, 1000.0f, "%.2f", ImGuiSliderFlags_AlwaysClamp);
}

}  // namespace

TuningPanel::TuningPanel(DebugTuning& tuning, engine::loop::MainLoop& loop, engine::di::Container& project)
    : _tuning(tuning), _loop(loop), _project(project) {}

void TuningPanel::Draw() {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(520, 640), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.9f);
    if (ImGui::Begin("Tuning (F1)")) {
        // The fields' names are the files' own: room for the longest beside its field.
        ImGui::PushItemWidth(-kLabelWidth);
        DrawRun();
        bool edited = DrawBattle();
        // The call stands left of || so that the slot machine is drawn even after a battle edit;
        // the other way round its widgets would vanish for that frame.
        edited = DrawSlotMachine() || edited;
        if (edited) _tuning.Store();
        // Checked once an edit is done (a drag let go, a typed value entered), not every frame of it.
        _checkPending = _checkPending || edited;
        // _checkPending carries the edit over the frames in which a widget is still held: a drag
        // that changes a value in 40 frames stores 40 times but is checked once, after its
        // release.
        if (_checkPending && !ImGui::IsAnyItemActive()) {
            _problem = _tuning.Check().value_or("");
            _checkPending = false;
        }
        DrawActions();
        ImGui::PopItemWidth();
    }
    // End must follow every Begin, even one that returned false for a collapsed window.
    ImGui::End();
}

void TuningPanel::DrawRun() {
    if (!ImGui::CollapsingHeader("Run", ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (const auto* currencies = _project.TryResolve<economy::ICurrencyService>())
        ImGui::Text("Hard %d   Soft %d   Energy %d", currencies->Hard(), currencies->Soft(), currencies->Energy());
    if (const auto* progress = _project.TryResolve<economy::GameProgressService>())
        ImGui::Text("Level %d   Wave %d   Rage %.0f%s", progress->GetActualLevel(), progress->GetActualStageByLevel(),
                    progress->Rage(), progress->IsBossStage() ? "   BOSS" : "");
    // The time scale belongs to the loop and not to the tuning, so it is neither stored nor
    // exported, and Reset leaves it as it is.
    float scale = _loop.TimeScale();
    if (ImGui::SliderFloat("Time scale", &scale, 0.0f, 8.0f, "%.2fx")) _loop.SetTimeScale(scale);
}

bool TuningPanel::DrawBattle() {
    bool edited = false;
    auto& battle = _tuning.Values().battle;
    if (ImGui::CollapsingHeader("battleConfig", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The right side of |= is evaluated every time, so each field is drawn even once edited is
        // true; a short-circuiting || would skip the rest.
        edited |= Seconds("comboDelay", battle.comboDelay);
        edited |= Seconds("aiTeamSpawnDelay", battle.aiTeamSpawnDelay);
        edited |= Seconds("aiTeamTurnDelay", battle.aiTeamTurnDelay);
        edited |= Seconds("aiDeathDelay", battle.aiDeathDelay);
        edited |= Seconds("victoryDelay", battle.victoryDelay);
        edited |= Seconds("defeatDelay", battle.defeatDelay);
    }
    auto& movement = _tuning.Values().movement;
    if (ImGui::CollapsingHeader("battleMovementConfig", ImGuiTreeNodeFlags_DefaultOpen)) {
        edited |= Distance("playerMoveDistance", movement.playerMoveDistance);
        edited |= Seconds("playerMoveDuration", movement.playerMoveDuration);
        edited |= Distance("enemyMoveDistance", movement.enemyMoveDistance);
        edited |= Seconds("enemyMoveDuration", movement.enemyMoveDuration);
        edited |= Distance("distanceBetweenTeams", movement.distanceBetweenTeams);
    }
    return edited;
}

bool TuningPanel::DrawSlotMachine() {
    if (!ImGui::CollapsingHeader("slotMachineConfig")) return false;
    bool edited = false;
    auto& machine = _tuning.Values().slotMachine;
    edited |= ImGui::DragInt("spinEnergyPrice", &machine.spinEnergyPrice, 0.2f, 1, 1000, "%d",
                             ImGuiSliderFlags_AlwaysClamp);
    edited |= ImGui::DragFloat("spinHoldTimeToAuto", &machine.spinHoldTimeToAuto, 0.05f, 0.0f, 10.0f, "%.2f s",
                               ImGuiSliderFlags_AlwaysClamp);
    // The auto-spin button takes its hold time once, when the machine is first wired.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Read once when the machine is wired: acts from the next start");
    edited |= ImGui::Checkbox("useAutoAttack", &machine.useAutoAttack);
    if (ImGui::TreeNode("spinMultiplierBlock")) {
        // The highest bet must stay one the block offers, and each level above the one before.
        for (std::size_t i = 0; i < machine.spinMultiplierBlock.size(); ++i) {
            auto& level = machine.spinMultiplierBlock[i];
            ImGui::PushID(static_cast<int>(i));
            // The least multiplier an edit of this level can store: 1 for the first level,
            // otherwise one more than the level before. With 5 before it, a drag down to 3 stores
            // 6.
            const int below = i == 0 ? 1 : machine.spinMultiplierBlock[i - 1].spinMultiplier + 1;
            int pair[2] = {level.spinMultiplier, level.energy};
            if (ImGui::DragInt2(fmt::format("bet {}: x, energy above", i + 1).c_str(), pair, 0.2f, 0, 10000)) {
                level.spinMultiplier = std::max(pair[0], below);
                level.energy = std::max(pair[1], 0);
                edited = true;
            }
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
    // A bet walk that never meets the highest bet would run off the block's end.
    if (!machine.spinMultiplierBlock.empty() && machine.spinMaxMultiplier > machine.spinMultiplierBlock.back().spinMultiplier) {
        // With the last level lowered from 10 to 8, a highest bet of 10 becomes 8; edited is set
        // so that this change is stored too.
        machine.spinMaxMultiplier = machine.spinMultiplierBlock.back().spinMultiplier;
        edited = true;
    }
    if (!machine.spinMultiplierBlock.empty())
        edited |= ImGui::SliderInt("spinMaxMultiplier", &machine.spinMaxMultiplier,
                                   machine.spinMultiplierBlock.front().spinMultiplier,
                                   machine.spinMultiplierBlock.back().spinMultiplier, "%d", ImGuiSliderFlags_AlwaysClamp);
    if (ImGui::TreeNode("generalActivitiesChances")) {
        for (auto& [symbol, weight] : machine.generalActivitiesChances)
            if (symbol) edited |= Weight(symbol->name.c_str(), weight);
        ImGui::TreePop();
    }
    auto combos = [&](const char* name, std::vector<slot_machine::ComboChance>& chances) {
        if (!ImGui::TreeNode(name)) return;
        // A type whose value is 3 shows as "Combo3": ImGui hides what follows ## and uses it only
        // in the widget's identity.
        for (std::size_t i = 0; i < chances.size(); ++i)
            edited |= Weight(fmt::format("Combo{}##{}", static_cast<int>(chances[i].type), name).c_str(), chances[i].chance);
        ImGui::TreePop();
    };
    combos("generalComboChances", machine.generalComboChances);
    combos("abilitiesComboChances", machine.abilitiesComboChances);
    if (ImGui::TreeNode("comboMultiplierMatrix")) {
        for (std::size_t row = 0; row < machine.comboMultiplierMatrix.size(); ++row) {
            auto& values = machine.comboMultiplierMatrix[row];
            ImGui::PushID(static_cast<int>(row));
            // One drag field per column, written directly into the row's floats. The count comes
            // from the row itself, so rows may differ in length; row index 0 is labelled "1
            // equal".
            edited |= ImGui::DragScalarN(fmt::format("{} equal", row + 1).c_str(), ImGuiDataType_Float, values.data(),
                                         static_cast<int>(values.size()), 0.05f, &kNoMultiplier, &kMaxMultiplier,
                                         "%.2f", ImGuiSliderFlags_AlwaysClamp);
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
    return edited;
}

void TuningPanel::DrawActions() {
    ImGui::Separator();
    if (ImGui::Button("Reset")) {
        _tuning.Reset();
        // Cleared by hand, because Reset does not set _checkPending and so no new check would
        // remove the old message.
        _problem.clear();
        _status = "Shipped values restored";
    }
    ImGui::SameLine();
    if (ImGui::Button("Export")) {
        try {
            const auto written = _tuning.Export();
            _status = written.empty() ? "Nothing edited to export" : fmt::format("Wrote {} file(s) under data/config", written.size());
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kTuningExportFailed, e.what());
            _status = std::string("Export failed: ") + e.what();
        }
    }
    // Taken after the buttons, so the text below already reflects a Reset or Export made in this
    // frame.
    const auto edits = _tuning.Edits();
    // Passed through "%s" because these functions take a format string, and a percent sign in the
    // text would be read as one.
    ImGui::TextWrapped("%s", edits.Empty() ? "No edits: the shipped values" : edits.AsJson().dump().c_str());
    if (!_problem.empty())
        ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "The next start sets these edits aside: %s", _problem.c_str());
    if (!_status.empty()) ImGui::TextWrapped("%s", _status.c_str());
}

}  // namespace game::debug
