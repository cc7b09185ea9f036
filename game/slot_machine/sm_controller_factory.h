#pragma once
#include <memory>

#include "engine/di/container.h"
#include "engine/di/placeholder_factory.h"
#include "game/slot_machine/i_sm_controller.h"
#include "game/slot_machine/slot_machine_config.h"

namespace game::slot_machine {

// Makes a new combination controller for every team.
class SMControllerFactory : public engine::di::PlaceholderFactory<ISMController> {};

// Asks the container for joint rows when useJointRows is set, separated rows otherwise.
class SMControllerCustomFactory {
public:
    using Inject = engine::di::Inject<engine::di::Container&, SlotMachineConfig&>;
    SMControllerCustomFactory(engine::di::Container& container, const SlotMachineConfig& config)
        : _container(container), _config(config) {}

    std::unique_ptr<ISMController> Create() const;

private:
    engine::di::Container& _container;
    const SlotMachineConfig& _config;
};

}  // namespace game::slot_machine
