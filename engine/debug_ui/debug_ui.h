#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/frame_presenter.h"

struct ImGuiContext;

namespace engine::debug_ui {

// Dear ImGui over the game's window, for the developers' tools. It is made only where there is
// a window (never headless), on the window and renderer the game draws with, and drawn as the
// last layer of each frame, so a screenshot shows it.
//
//   closed --toggle key--> open --toggle key--> closed
//
// Closed it takes no input and draws nothing. Open, it sees every event and keeps from the game
// those it wants: the pointer over its windows, the keyboard while one of its fields has it.
class DebugUi final : public render::IDrawLayer {
public:
    DebugUi(SDL_Window* window, SDL_Renderer* renderer);
    ~DebugUi() override;
    DebugUi(const DebugUi&) = delete;
    DebugUi& operator=(const DebugUi&) = delete;

    SDL_Keycode toggleKey = SDLK_F1;

    // Drawn every frame while open, in the order added (ImGui calls: ImGui::Begin ... End).
    void AddWindow(std::function<void()> draw) { _windows.push_back(std::move(draw)); }

    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }

    // Each event before the game handles it: true when it is the overlay's alone (the toggle
    // key, or input the open overlay wants).
    bool TakeEvent(const SDL_Event& event);

    void Draw(render::FrameContext& frame) override;

private:
    ImGuiContext* _context = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _open = false;
    std::vector<std::function<void()>> _windows;
};

}  // namespace engine::debug_ui
