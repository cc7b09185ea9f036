#pragma once

namespace quillfern::navigation {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

// A command bound to one screen instance when it is first handed out.
template <class TScreen>
class ScreenCommand : public ICommand {
public:
    ScreenCommand& Initialize(TScreen* target) {
        screen = target;
        return *this;
    }

protected:
    TScreen* screen = nullptr;
};

}  // namespace quillfern::navigation
