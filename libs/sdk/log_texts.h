/*
 * Holds the SDK core's log texts as compile-time constants; being inline, they can be included
 * from many source files. Arguments fill the {} by position.
 */
#pragma once
#include <string_view>

// Every log text the SDK core writes, in one place. Texts with {} take fmt arguments.
namespace orvane_sdk::log_texts {

inline constexpr std::string_view kAlreadyInitialized = "SDK already initialized";
inline constexpr std::string_view kInitializationInProgress = "Initialization already in progress";
inline constexpr std::string_view kAdvertisingIdFailed = "Advertising identifier not read: {}";
inline constexpr std::string_view kGeoLookupFailed = "Geo lookup failed: {}";
inline constexpr std::string_view kGeoLookupSkipped = "Geo lookup skipped: no address is configured";
inline constexpr std::string_view kInstallIdFailed = "Install identifier not made: {}";
inline constexpr std::string_view kDebouncedActionFailed = "A delayed SDK write failed: {}";
inline constexpr std::string_view kCommitFailed = "SDK storage could not be saved: {}";
// Takes two arguments, the value and the problem. The kestrel namespace has a constant of the same
// name with three, and code inside that namespace finds its own first.
inline constexpr std::string_view kStoredEntryUnreadable = "Stored value {}: {}; the entry is left out";
// Takes the number of requests, then the milliseconds waited.
inline constexpr std::string_view kQuitWaitedForRequests = "Quit: {} SDK request(s) still running after {} ms; not waiting longer";

}  // namespace orvane_sdk::log_texts
