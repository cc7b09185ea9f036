/*
 * Compile-time texts that the services hand to the logger, or to an exception when the problem has
 * to reach the caller. Arguments fill the {} from left to right, so a change to the number or
 * order of placeholders must be matched where the text is used. Because the texts are string_views
 * over literals, they stay valid for the whole run.
 */
#pragma once
#include <string_view>

// Every log text the game's services write, in one place. Texts with {} take fmt arguments.
namespace game::services::log_texts {

// A field of a configuration that the maker's libraries read: the reader's error, then the fallback.
inline constexpr std::string_view kConfigFieldDefaulted = "{}; the default is used";
// Used by ReportUnknown, with the error that RejectUnknown threw; reading then carries on.
inline constexpr std::string_view kConfigFieldIgnored = "{}; ignored";
// Filled with the exception's what() when Bootstrap fails; the service still becomes ready
// afterwards.
inline constexpr std::string_view kRemoteConfigFailed = "Remote config: {}; the built-in defaults are used";
// Written when the defaults themselves cannot be built or searched; GetValue then answers 0.
inline constexpr std::string_view kRemoteConfigDefaultsUnreadable = "Remote config defaults: {}";
// Thrown by GetValue in a std::logic_error, not logged there. The interface's comment quotes it
// word for word, so change both together.
inline constexpr std::string_view kRemoteConfigNotBootstrapped = "You have to bootstrap RemoteConfig first";

inline constexpr std::string_view kAnalyticsStepFailed = "Analytics: {} failed: {}; going on without it";

// Ads. The rewarded ad logs before it tracks; the interstitial tracks first.
inline constexpr std::string_view kAdsInitializingStart = "ApplovinAdsAdapter: initializing start";
inline constexpr std::string_view kAdsInitializingCompleted = "ApplovinAdsAdapter: initializing completed";
inline constexpr std::string_view kRewardedLoadingStart = "ApplovinAdsAdapter: rewarded loading start";
inline constexpr std::string_view kRewardedLoadingCompleted = "ApplovinAdsAdapter: rewarded loading completed";
// The error's code goes first, its message second.
inline constexpr std::string_view kRewardedLoadingFailed = "ApplovinAdsAdapter: rewarded loading failed with code {}: {}";
inline constexpr std::string_view kRewardedDisplayFailed = "ApplovinAdsAdapter: rewarded failed to display with code {}: {}";
inline constexpr std::string_view kRewardedDisplayed = "ApplovinAdsAdapter: rewarded displayed";
inline constexpr std::string_view kRewardedClicked = "ApplovinAdsAdapter: rewarded clicked";
inline constexpr std::string_view kRewardReceived = "ApplovinAdsAdapter: reward received {}";
inline constexpr std::string_view kRewardedDismissed = "ApplovinAdsAdapter: rewarded dismissed";
inline constexpr std::string_view kInterLoadingStart = "ApplovinAdsAdapter: inter loading start";
inline constexpr std::string_view kInterLoadingCompleted = "ApplovinAdsAdapter: inter loading completed";
inline constexpr std::string_view kInterLoadingFailed = "ApplovinAdsAdapter: inter loading failed with code {}: {}";
inline constexpr std::string_view kInterDisplayFailed = "ApplovinAdsAdapter: inter failed to display with code {}: {}";
inline constexpr std::string_view kInterClicked = "ApplovinAdsAdapter: inter clicked";
inline constexpr std::string_view kInterDismissed = "ApplovinAdsAdapter: inter dismissed";

// Becomes the message of the exception that FromJson throws, with the kind of JSON value found.
inline constexpr std::string_view kSettingsNotAnObject = "the settings are {}, not an object";
// Takes the member's name; dropping it also makes FromJson save the document again.
inline constexpr std::string_view kSettingsUnknownFlag = "Settings: unknown flag \"{}\" dropped";
// Takes the flag's name, then the kind found in place of a bool.
inline constexpr std::string_view kSettingsFlagNotABool = "Settings: flag \"{}\" is {}, not a bool; the default is used";
inline constexpr std::string_view kVibrate = "Vibration: {}";
inline constexpr std::string_view kNoAudioSourceInTemplate = "Audio: template {} has no AudioSource";

}  // namespace game::services::log_texts
