#pragma once
#include <string>
#include <utility>
#include <vector>

#include "libs/navigation/invalid_operation_error.h"

namespace quillfern::navigation {

class StackScreen;

struct ScreensStackItem {
    std::string Key;  // a fresh GUID; nothing reads it
    StackScreen* Screen = nullptr;
};

// The screens on display, last in first out.
class ScreensStack {
public:
    void Push(ScreensStackItem item) { _stack.push_back(std::move(item)); }
    ScreensStackItem Pop() {
        if (_stack.empty()) throw InvalidOperationError("Stack empty.");
        ScreensStackItem top = std::move(_stack.back());
        _stack.pop_back();
        return top;
    }
    // None when empty.
    StackScreen* Peek() const { return _stack.empty() ? nullptr : _stack.back().Screen; }
    std::size_t Count() const { return _stack.size(); }
    bool Empty() const { return _stack.empty(); }
    // Bottom first.
    const std::vector<ScreensStackItem>& Items() const { return _stack; }

private:
    std::vector<ScreensStackItem> _stack;
};

}  // namespace quillfern::navigation
