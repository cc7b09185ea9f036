#pragma once
#include <exception>

#include "engine/scene/component.h"

namespace engine::scene::detail {

void ReportHookFailure(const Component& component, const char* hook, std::exception_ptr error);

// A throwing hook must not take the frame (or the rest of a scene's objects) down with it:
// the failure is logged with the object and component, and the caller carries on.
template <class F>
void CallHook(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (...) {
        ReportHookFailure(component, hook, std::current_exception());
    }
}

}  // namespace engine::scene::detail
