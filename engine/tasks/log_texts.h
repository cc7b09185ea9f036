#pragma once
#include <string_view>

// Every log text the task code writes, in one place. Texts with {} take fmt arguments.
namespace engine::tasks::log_texts {

inline constexpr std::string_view kUnhandledException = "Unhandled exception in a task: {}";
inline constexpr std::string_view kUnhandledUnknownException = "Unhandled exception in a task: unknown exception";
inline constexpr std::string_view kTaskDropped = "A task was destroyed before it finished";

}  // namespace engine::tasks::log_texts
