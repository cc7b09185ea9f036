#pragma once
#include "engine/di/inject.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tween.h"
#include "libs/navigation/stack_screen.h"

namespace game::shell {

// Covers the battle scene's load; fades out on unscaled time, so a paused game still hides it.
class LoadingScreen final : public quillfern::navigation::StackScreen {
public:
    static constexpr float ANIMATION_DURATION = 0.3f;

    using ConstructInject = engine::di::Inject<engine::ui::TweenRunner&>;
    void Construct(engine::ui::TweenRunner& tweens) { _tweens = &tweens; }

    void Awake() override;
    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void OnDestroy() override;

    engine::ui::CanvasGroup* Group() const { return _canvasGroup; }

private:
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::ui::TweenRunner* _tweens = nullptr;
};

}  // namespace game::shell
