#include "game/slot_machine/slot_machine_installer.h"

#include <memory>

#include "engine/loop/main_loop.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/slot_machine/headless_slot_machine_view.h"
#include "game/slot_machine/slot_machine_service.h"
#include "game/slot_machine/sm_activity_generator.h"
#include "game/slot_machine/sm_controller_factory.h"

namespace game::slot_machine {

void SlotMachineInstaller::Install(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<SlotMachineService>().AsSingle().NonLazy();
    c.Bind<SMActivityGenerator>().AsSingle().NonLazy();
    c.BindFactory<SMControllerFactory>().FromFactory<SMControllerCustomFactory>();
    c.Bind<ISlotMachineView>()
        .FromMethod([](engine::di::Container& container) {
            return std::make_unique<HeadlessSlotMachineView>(
                container.Resolve<engine::scene::World>(), container.Resolve<engine::loop::MainLoop>().Tasks(),
                container.Resolve<engine::signals::SignalBus>(), container.Resolve<SMViewConfig>(),
                container.TryResolve<ui::IMainMenuScreen>());
        })
        .AsSingle();
}

}  // namespace game::slot_machine
