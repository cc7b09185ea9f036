/*
 * Holds the slot machine's log messages as compile-time string views, which callers hand to the
 * logger as format strings. Placeholders are filled by position, so changing their number or order
 * in a text means changing the calls that use it.
 */
#pragma once
#include <string_view>

// Every log text the slot machine writes, in one place. Texts with {} take fmt arguments.
namespace game::slot_machine::log_texts {

// Takes the what() text of one DataError. ReadSlotMachineConfig logs it once per problem before it
// throws.
inline constexpr std::string_view kContentProblem = "Slot machine content: {}";
// Written for every drawn set of symbols that no arrangement over the separated rows fits.
inline constexpr std::string_view kCombinationCountZero = "Combination count 0";
// The argument is the number of draws made before giving up.
inline constexpr std::string_view kNoArrangement =
    "No arrangement of the drawn symbols fitted the rows in {} draws: the spin is given up";
// Takes the number of units first, then the number of rows.
inline constexpr std::string_view kRowsMismatch =
    "Separated rows need one unit per row, but the team has {} unit(s) for {} rows: its rows are joint instead";
// Takes the unit, then the ability, then the element.
inline constexpr std::string_view kElementWithoutSymbol =
    "Unit '{}': ability {} is of the {} element, which no symbol stands for, so it adds nothing to the rows";
inline constexpr std::string_view kAbilityWithoutAsset =
    "Unit '{}': ability {} has no definition, so it adds nothing to the rows";
// The last argument, in the parentheses, is the reason the lookup failed.
inline constexpr std::string_view kPayoutLookupFailed = "No {} payout at level {}: the spin pays 0 of it ({})";
// Takes the reason first, then the energy given back.
inline constexpr std::string_view kSpinFailed =
    "The spin could not set the units' abilities ({}): its {} energy are refunded and no unit acts";
inline constexpr std::string_view kNotSetUp = "the slot machine has no team yet";
inline constexpr std::string_view kPayoutFailed = "The spin's payout failed ({}); the units' abilities stand";
inline constexpr std::string_view kReelsFailed = "The reels failed to spin ({}); the drawn symbols stand";
// Takes the level asked for, then the number of levels the block has.
inline constexpr std::string_view kBetPastBlock =
    "Bet level {} is past the end of the bet block ({} level(s)): the bet falls back to the first level";
inline constexpr std::string_view kEmptyBetBlock = "The bet block is empty: the bet stays at {}";
inline constexpr std::string_view kMissingButton = "The slot machine view has no {} button, which is left unwired";
inline constexpr std::string_view kNoMenuSpinButton =
    "The slot machine takes its spin buttons from the main menu, which has no spin button";

// The drawn reels.
inline constexpr std::string_view kSymbolNotOnReel =
    "Symbol '{}' is on no item of reel {}: the reel stops on its first face";
inline constexpr std::string_view kReelTooShort =
    "Reel {} has {} item(s), fewer than 3: it starts on its first face";

}  // namespace game::slot_machine::log_texts
