/*
 * Holds the log format strings as compile-time constants, with inline giving all including sources
 * one shared definition. A caller passes a constant to engine::log followed by its arguments,
 * which fill the placeholders in order unless these are numbered. Changing the count or order of
 * placeholders in a text therefore means changing its callers too.
 */
#pragma once
#include <string_view>

// Every log text the economy code writes, in one place. Texts with {} take fmt arguments.
namespace game::economy::log_texts {

inline constexpr std::string_view kNoDefaultValue = "No default value for the {} currency; it starts at 0";
inline constexpr std::string_view kNotACurrency = "Currencies: \"{}\" is no currency and is dropped";
// Takes the currency, the balance it stopped at, then the balance it would have had.
inline constexpr std::string_view kBalanceClamped = "The {} balance stops at {} instead of {}";
// "Gamepaly Progress" is the saved container's key, typo included.
inline constexpr std::string_view kHealthNotANumber =
    "Gamepaly Progress: {}[{}] is not a number ({}); it is saved as full health";
// The slot number is the count of modifiers read so far, so it is zero-based: 1.5 in the third
// slot reads "#2 is 1.5, outside 0..1; read as 1".
inline constexpr std::string_view kHealthOutOfRange =
    "Gamepaly Progress: {} #{} is {}, outside 0..1; read as {}";
// The second argument is the substitute: 0 for Rage, 1 for a health modifier.
inline constexpr std::string_view kMemberIsNull = "Gamepaly Progress: {} is null; read as {}";
// Only the written text gets the 0; the value in memory stays as it was.
inline constexpr std::string_view kRageNotANumber = "Gamepaly Progress: Rage is not a number ({}); it is saved as 0";
// The first argument is the word "enemy" or "player", the second the refused index.
inline constexpr std::string_view kNegativeSlot =
    "Cannot set the {} health modifier of slot {}: a slot is never negative";

// Items.
inline constexpr std::string_view kUnknownItem = "No item has the id '{}': nothing is granted";
inline constexpr std::string_view kCardWithoutRoster = "Card item '{}' has no roster to add its cards to";

// Roster. "PlayerUnitsData" is the saved container's key.
inline constexpr std::string_view kEmptyRoster = "PlayerUnitsData: the stored roster holds no character";
// Takes the stored team first and the repaired one second.
inline constexpr std::string_view kActiveTeamRepaired =
    "PlayerUnitsData: the stored active team [{}] is short or names missing or repeated characters; it is now [{}]";
// The second argument ends the sentence after "to", so it has to be a verb.
inline constexpr std::string_view kUnitNotInRoster = "No character '{}' in the roster to {}";
inline constexpr std::string_view kCardForUnknownCharacter = "A card for '{}', which is no character: nothing is added";
// Numbered placeholders let one argument appear twice. Argument 0 is the character to be replaced
// and argument 1 the newcomer, though the newcomer is printed first.
inline constexpr std::string_view kReplaceOutsideTeam =
    "Cannot put '{1}' in the place of '{0}': '{0}' is not in the active team";
// Unnumbered, so the newcomer comes first here, the reverse of the argument order in
// kReplaceOutsideTeam.
inline constexpr std::string_view kReplaceWithUnowned =
    "Cannot put '{}' in the place of '{}': the roster holds no such character";
inline constexpr std::string_view kNoUnitTeamFactory = "The roster has no unit team factory to make a battle team";
inline constexpr std::string_view kNoFormationService = "The roster has no formation service to make a formation";

// Rewards. "Deffered Rewards" is the saved container's key, typo included.
inline constexpr std::string_view kNoRewardReceived = "No reward has been granted yet";
inline constexpr std::string_view kRewardNotWaiting = "The reward '{}' is not waiting: it has no timer";
inline constexpr std::string_view kRewardCycle = "Rewards: the row '{}' contains itself; the reward is not built";
// The second argument is how many kinds have a row with that id; the text fits both none and
// several.
inline constexpr std::string_view kRewardRowNotFound =
    "Rewards: no single row has the id '{}' ({} kinds have one); the reward is not built";
inline constexpr std::string_view kRewardRowNoCurrency =
    "Rewards: the currency row '{}' names no currency in its first component ('{}'); the reward is not built";
// Takes the "Refill_Energy" value before the "Refill_ETime" value.
inline constexpr std::string_view kRefillDisabled =
    "Difficulty: \"Refill_Energy\" is {} and \"Refill_ETime\" is {}; both must be above 0, so energy does not refill";
inline constexpr std::string_view kBossRewardMissing = "Level {} names no \"Reward\" in Difficulty: no boss reward is granted";
inline constexpr std::string_view kBossRewardUnbuildable =
    "The boss reward of level {} ('{}') cannot be built: nothing is granted";
inline constexpr std::string_view kUnreadableAwardTime =
    "Deffered Rewards: the reward '{}' has an unreadable \"AwardTime\" ('{}'); it is skipped";
// The second argument is the reason, printed in the brackets.
inline constexpr std::string_view kBadDeferredEntry = "Deffered Rewards: the entry {} cannot be rebuilt ({}); it is skipped";
inline constexpr std::string_view kDeferredKindNotRestored = "Deffered Rewards: a waiting {} is not restored";
inline constexpr std::string_view kSecondStoredRefill =
    "Deffered Rewards: a second energy refill is stored; only the first is restored";
// The stored due time comes first, the one used instead second.
inline constexpr std::string_view kRefillDueTooLate =
    "Deffered Rewards: the energy refill was due at {}, more than one refill from now; it is due at {} instead";

}  // namespace game::economy::log_texts
