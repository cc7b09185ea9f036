/*
 * Replaces the main menu in tests and keeps a log of what was asked of it. The three all-buttons
 * overrides go through Add, which appends to one list, so Calls() shows the order across all three
 * kinds.
 */
#pragma once
#include <map>
#include <span>
#include <vector>

#include "game/ui/i_main_menu_screen.h"

namespace test_ui {

// The menu as the slot machine sees it: no buttons of its own (a test may hand it some), and
// every all-buttons call noted with its excepted types.
class RecordingMainMenuScreen final : public game::ui::IMainMenuScreen {
public:
    using MainMenuButtonType = game::ui::MainMenuButtonType;
    enum class Call { Activated, Deactivated, Reset };
    struct Record {
        Call call;
        std::vector<MainMenuButtonType> except;
        // Compares the excepted types in order too, so the same types in another order make a
        // different record.
        bool operator==(const Record&) const = default;
    };

    using IMainMenuScreen::ActivatedAllButton;
    using IMainMenuScreen::DeactivatedAllButton;
    using IMainMenuScreen::ResetAllButton;

    // A type that was not set gives null.
    game::ui::Button* GetMenuButton(MainMenuButtonType type) override {
        auto it = _buttons.find(type);
        return it == _buttons.end() ? nullptr : it->second;
    }
    void ActivatedAllButton(std::span<const MainMenuButtonType> except) override { Add(Call::Activated, except); }
    void DeactivatedAllButton(std::span<const MainMenuButtonType> except) override { Add(Call::Deactivated, except); }
    void ResetAllButton(std::span<const MainMenuButtonType> except) override { Add(Call::Reset, except); }

    // The button is borrowed, so the test must keep it alive. Setting a type again replaces its
    // button.
    void SetMenuButton(MainMenuButtonType type, game::ui::Button* button) { _buttons[type] = button; }
    const std::vector<Record>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

private:
    void Add(Call call, std::span<const MainMenuButtonType> except) {
        // The span only views the caller's types, so they are copied to outlive the call.
        _calls.push_back({call, std::vector<MainMenuButtonType>(except.begin(), except.end())});
    }

    std::map<MainMenuButtonType, game::ui::Button*> _buttons;
    std::vector<Record> _calls;
};

}  // namespace test_ui
