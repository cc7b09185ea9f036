#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "libs/navigation/screen_command.h"

namespace quillfern::navigation {

// Makes the command for a command name; the screen's own part of the game provides it.
class IScreenCommandFactory {
public:
    virtual ~IScreenCommandFactory() = default;
    // None for a name it does not know.
    virtual std::unique_ptr<ICommand> Create(const std::string& name) = 0;
};

// A cache of commands for the screen last handed to it. Handing it another screen drops the
// commands cached for the previous one, so a window made again never runs commands bound to the
// window it replaced.
template <class TScreen>
class ScreenCommandGetter {
public:
    explicit ScreenCommandGetter(IScreenCommandFactory& factory) : _factory(factory) {}
    virtual ~ScreenCommandGetter() = default;

    void HandleScreen(TScreen* screen) {
        if (screen == _screen) return;
        _commands.clear();
        _screen = screen;
    }

    virtual ICommand& GetCommand(const std::string& type) {
        if (auto it = _commands.find(type); it != _commands.end()) return *it->second;
        std::unique_ptr<ICommand> created = _factory.Create(type);
        if (!created) throw std::invalid_argument("No screen command named " + type);
        auto* command = dynamic_cast<ScreenCommand<TScreen>*>(created.get());
        if (!command)
            throw std::bad_cast();  // a command for another kind of screen
        created.release();
        command->Initialize(_screen);
        return *_commands.emplace(type, std::unique_ptr<ScreenCommand<TScreen>>(command)).first->second;
    }

private:
    std::map<std::string, std::unique_ptr<ScreenCommand<TScreen>>> _commands;
    IScreenCommandFactory& _factory;
    TScreen* _screen = nullptr;
};

}  // namespace quillfern::navigation
