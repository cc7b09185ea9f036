/*
 * Runs a Dear ImGui context of its own on an SDL window and renderer. Events come in through
 * TakeEvent, whose result tells the caller whether to keep the event from the game; windows go out
 * through Draw, which builds and renders one ImGui frame. Both depend on the same open flag, and
 * both make this context current for the length of the call.
 */
#include "engine/debug_ui/debug_ui.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <stdexcept>

namespace engine::debug_ui {

namespace {

// ImGui keeps one current context; ours is made current for every call into it.
class CurrentContext {
public:
    explicit CurrentContext(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~CurrentContext() { ImGui::SetCurrentContext(_previous); }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

private:
    ImGuiContext* _previous;
};

bool IsPointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
        default: return false;
    }
}

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

}  // namespace

DebugUi::DebugUi(SDL_Window* window, SDL_Renderer* renderer) : _renderer(renderer) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    // The back ends attach to whichever context is current, so this comes before their Init calls.
    CurrentContext current(_context);
    // Nothing is written next to the program: the layout starts the same every run.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window) || !ImGui_ImplSDLRenderer_Init(renderer)) {
        ImGui::DestroyContext(_context);
        throw std::runtime_error("the debug overlay cannot start on this window");
    }
}

DebugUi::~DebugUi() {
    {
        // The block ends before DestroyContext, so the caller's context is current again by the
        // time this one goes.
        CurrentContext current(_context);
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(_context);
}

bool DebugUi::TakeEvent(const SDL_Event& event) {
    // Tested before the open flag, so the key also works while closed. Repeats and the release are
    // taken without effect: holding the key flips the overlay once.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == toggleKey) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) _open = !_open;
        return true;
    }
    if (!_open) return false;
    CurrentContext current(_context);
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    if (IsPointerEvent(event.type)) return io.WantCaptureMouse;
    if (IsKeyboardEvent(event.type)) return io.WantCaptureKeyboard;
    return false;
}

void DebugUi::Draw(render::FrameContext& frame) {
    if (!_open) return;
    CurrentContext current(_context);
    // ImGui::NewFrame needs the display size, time and input that the two back ends supply, so
    // they go first.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (const auto& window : _windows) window();
    ImGui::Render();
    // Over the whole window, letterbox included; the back end puts the renderer's clip back.
    frame.device.SetClip(std::nullopt);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::debug_ui
