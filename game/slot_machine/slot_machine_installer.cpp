#include "game/slot_machine/slot_machine_installer.h"

#include <memory>

#include "engine/loop/main_loop.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/render/text_engine.h"
#include "engine/ui/tween.h"
#include "game/slot_machine/headless_slot_machine_view.h"
#include "game/slot_machine/slot_machine_keys.h"
#include "game/slot_machine/slot_machine_service.h"
#include "game/slot_machine/sm_activity_generator.h"
#include "game/slot_machine/sm_controller_factory.h"
#include "game/slot_machine/view/slot_machine_view.h"

namespace game::slot_machine {

void SlotMachineInstaller::Install(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<SlotMachineService>().AsSingle().NonLazy();
    c.Bind<SMActivityGenerator>().AsSingle().NonLazy();
    c.BindFactory<SMControllerFactory>().FromFactory<SMControllerCustomFactory>();
    c.Bind<ISlotMachineView>()
        .FromMethod([](engine::di::Container& container) -> std::unique_ptr<ISlotMachineView> {
            auto& world = container.Resolve<engine::scene::World>();
            auto& tasks = container.Resolve<engine::loop::MainLoop>().Tasks();
            auto& bus = container.Resolve<engine::signals::SignalBus>();
            const auto& viewConfig = container.Resolve<SMViewConfig>();
            auto* mainMenu = container.TryResolve<ui::IMainMenuScreen>();
            // A run with a window reports its screen; headless runs report none and draw nothing.
            const auto* device = container.TryResolve<engine::platform::DeviceInfo>();
            auto* tweens = container.TryResolve<engine::ui::TweenRunner>();
            if (device && device->screenWidth > 0 && tweens) {
                // The start faces are cosmetic: their own generator, so they never move the seed's
                // draws.
                return std::make_unique<SlotMachineView>(world, *tweens, tasks, bus, viewConfig,
                                                         std::make_unique<engine::random::SeededRandom>(),
                                                         container.TryResolve<engine::render::TextEngine>(), mainMenu,
                                                         viewConfig.overrideSpinButton);
            }
            // Headless runs keep their own spin button: nothing there presses the menu's.
            return std::make_unique<HeadlessSlotMachineView>(world, tasks, bus, viewConfig, mainMenu);
        })
        .AsSingle();
    // Space, Enter, Escape and B reach the machine through its buttons once its view exists.
    c.Bind<SlotMachineKeys>()
        .FromMethod([](engine::di::Container& container) {
            return std::make_unique<SlotMachineKeys>(container.TryResolve<engine::input::InputActions>(),
                                                     container.Resolve<ISlotMachineView>(),
                                                     container.TryResolve<engine::input::InputKeys>(),
                                                     container.TryResolve<engine::input::KeyboardFocus>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace game::slot_machine
