/*
 * Turns the exception caught by CallHook into one logged error that names the hook, the
 * component's type and its object.
 */
#include "engine/scene/hook_call.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/log/log.h"
#include "engine/scene/log_texts.h"
#include "engine/scene/scene_object.h"

namespace engine::scene::detail {

namespace {
std::string TypeNameOf(const Component& c) {
    // Through a reference to a polymorphic object, typeid gives the most derived type.
    const char* raw = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : raw;
}
}  // namespace

void ReportHookFailure(const Component& component, const char* hook, std::exception_ptr error) {
    std::string what = "an unknown exception";
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again to reach its text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::Error(log_texts::kHookFailed, hook, TypeNameOf(component), component.GameObject().Path(), what);
}

}  // namespace engine::scene::detail
