#include "game/shell/loading_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/tweens.h"

namespace game::shell {

void LoadingScreen::Awake() { _canvasGroup = &GameObject().GetOrAddComponent<engine::ui::CanvasGroup>(); }

void LoadingScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    _canvasGroup->SetBlocksPointer(true);
    StackScreen::OnAppear(std::move(onComplete));
}

void LoadingScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    _canvasGroup->SetAlpha(1);
    // Drawn above the menu, it would keep the game's first presses (a key, a tap on the spin
    // button) from what they are meant for while it fades away.
    _canvasGroup->SetBlocksPointer(false);
    engine::ui::DoFade(*_tweens, *_canvasGroup, 0, ANIMATION_DURATION)
        .SetUpdate(engine::ui::TimeKind::Unscaled)
        .OnComplete([this, onComplete = std::move(onComplete)] { StackScreen::OnDisappear(onComplete); });
}

void LoadingScreen::OnDestroy() {
    // The fade's completion points at this screen.
    if (_tweens && _canvasGroup) _tweens->KillTarget(_canvasGroup);
}

}  // namespace game::shell
