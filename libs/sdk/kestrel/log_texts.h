/*
 * Holds the event collector's log texts as compile-time constants. Placeholders are filled by
 * position, so a changed text must keep the order its caller passes.
 */
#pragma once
#include <string_view>

// Every log text the event collector writes. Texts with {} take fmt arguments.
namespace orvane_sdk::kestrel::log_texts {

inline constexpr std::string_view kRequiresInitialization = "Kestrel require OrvaneSdk initialization";
inline constexpr std::string_view kOffline = "Kestrel: no collector origin or token; events are kept and not sent";
inline constexpr std::string_view kCollectFailed = "Kestrel: {} not collected: {}";
// Takes four arguments: the entry count, what they are, the status and the error message.
inline constexpr std::string_view kBatchRejected =
    "Kestrel: the collector refused {} {} with status {}; that batch is dropped: {}";
inline constexpr std::string_view kQueueFull = "Kestrel: the {} queue holds {} entries; the oldest are dropped";
// Takes the queue's full storage key, the entry's key and the problem.
inline constexpr std::string_view kStoredEntryUnreadable = "Kestrel: stored {} entry {}: {}; the entry is left out";

}  // namespace orvane_sdk::kestrel::log_texts
