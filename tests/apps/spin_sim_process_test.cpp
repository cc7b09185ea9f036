// `reelbound spin-sim` run as a player's tool would run it: its lines, its totals and its exit
// statuses.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apps_test::ChildProcess;
using apps_test::ProcessResult;

// Puts the executable and the subcommand in front of the arguments; taking the list by value lets
// a test pass the same one again for a rerun.
ProcessResult SpinSim(std::vector<std::string> args) {
    args.insert(args.begin(), {REELBOUND_EXECUTABLE, "spin-sim"});
    return ChildProcess(args).Wait();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// "a=1 b=2 label="5 SPIN IN 09:41"" -> {a: 1, b: 2, label: 5 SPIN IN 09:41}
std::map<std::string, std::string> Fields(const std::string& line) {
    // Splits a line at each "=" instead of at spaces, because a quoted value may contain spaces.
    // In "a=1 b=2" the first value ends at the space at index 3, so the next key starts at index
    // 4.
    std::map<std::string, std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto eq = line.find('=', i);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(i, eq - i);
        std::size_t end;
        // A quoted value runs to the next quote, and stepping past that quote puts end on the
        // separator, just as in the unquoted branch. The quotes are not part of the stored value.
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            fields[key] = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq);
            // The last value on a line has no space after it and runs to the end.
            if (end == std::string::npos) end = line.size();
            fields[key] = line.substr(eq + 1, end - eq - 1);
        }
        i = end + 1;
    }
    return fields;
}

// "FULL" or "<digits> SPIN IN <dd>:<dd>".
bool IsLabel(const std::string& label) {
    if (label == "FULL") return true;
    const auto space = label.find(' ');
    // A space at the front would mean there are no digits before it.
    if (space == 0 || space == std::string::npos) return false;
    for (std::size_t i = 0; i < space; ++i)
        if (!std::isdigit(static_cast<unsigned char>(label[i]))) return false;
    // The rest keeps its leading space: " SPIN IN 09:41" is 9 characters of text and 5 of time, 14
    // in all, with the colon at index 11. The size test below comes first, so the fixed indexes
    // stay in range.
    const std::string rest = label.substr(space);
    auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(rest[i])) != 0; };
    return rest.size() == 14 && rest.rfind(" SPIN IN ", 0) == 0 && digit(9) && digit(10) && rest[11] == ':' &&
           digit(12) && digit(13);
}

// One parameter set of the suite: how many spins, the energy multiplier per spin, and the seed as
// the text passed on the command line.
struct SimRun {
    int spins;
    int bet;
    const char* seed;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in
// messages, so it must stay in the namespace of SimRun.
void PrintTo(const SimRun& r, std::ostream* os) { *os << r.spins << " spins at bet " << r.bet; }

class SpinSimRuns : public ::testing::TestWithParam<SimRun> {};

TEST_P(SpinSimRuns, PrintEverySpinAndTotalsThatAddUp) {
    const SimRun& r = GetParam();
    std::vector<std::string> args{"--spins", std::to_string(r.spins), "--seed", r.seed};
    // A bet of 1 is expressed by leaving the flag out, so that case also checks the default.
    if (r.bet > 1) args.insert(args.end(), {"--bet", std::to_string(r.bet)});
    const ProcessResult run = SpinSim(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    // One line for each spin, plus the totals line at the end.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(r.spins) + 1) << run.out;
    for (int i = 0; i < r.spins; ++i) EXPECT_EQ(lines[i].rfind("spin=" + std::to_string(i + 1) + " ", 0), 0u) << lines[i];

    auto totals = Fields(lines.back());
    EXPECT_EQ(totals["spins"], std::to_string(r.spins));
    // The shipped price is 1 energy a spin.
    EXPECT_EQ(totals["energy_spent"], std::to_string(r.spins * r.bet));
    // Each spin falls into exactly one combo class, so the three counts add up to the spins; in
    // the pinned run below, 13 + 8 + 4 = 25.
    EXPECT_EQ(std::stoi(totals["combo1"]) + std::stoi(totals["combo2"]) + std::stoi(totals["combo3"]), r.spins);
    EXPECT_TRUE(IsLabel(totals["label"])) << totals["label"];
    // Sums the winnings from the spin lines independently, so a total that drifts from its lines
    // is caught.
    long long soft = 0, energy = 0;
    for (int i = 0; i < r.spins; ++i) {
        auto spin = Fields(lines[i]);
        soft += std::stoll(spin["soft"]);
        energy += std::stoll(spin["energy"]);
    }
    EXPECT_EQ(totals["soft"], std::to_string(soft));
    EXPECT_EQ(totals["energy_won"], std::to_string(energy));
    if (r.bet == 5) {
        EXPECT_GT(std::stoll(totals["wait_ms"]), 0) << "five a spin outruns the winnings: it waited";
    }

    const ProcessResult again = SpinSim(args);
    EXPECT_EQ(again.out, run.out) << "a seed names one run";
}

// The first set is the same run as the pinned one below; the second spends 120 * 5 = 600 energy,
// enough to force waiting.
INSTANTIATE_TEST_SUITE_P(Shipped, SpinSimRuns, ::testing::Values(SimRun{25, 1, "42"}, SimRun{120, 5, "7"}));

// A seed names one run: a change to the order of the draws, to their mapping or to the shipped
// slot machine numbers shows here first (pin the new lines deliberately when that is the intent).
TEST(SpinSim, ASeededRunIsPinned) {
    const auto lines = Lines(SpinSim({"--spins", "25", "--seed", "42"}).out);
    // Must be an assertion: front() and back() below are undefined on an empty list, as when the
    // run failed.
    ASSERT_EQ(lines.size(), 26u);
    // The team is the roster's default active team (Knight, Druid, Necromancer at tier 0), whose
    // abilities' elements are the reels' ability symbols: a change to those units shows here.
    EXPECT_EQ(lines.front(), "spin=1 symbols=wind,darkness,earth combo=1 soft=0 energy=0 energy_left=49");
    EXPECT_EQ(lines.back(),
              "spins=25 energy_spent=25 soft=138 energy_won=26 combo1=13 combo2=8 combo3=4 wait_ms=0 "
              "label=\"FULL\"");
}

TEST(SpinSim, AnotherSeedIsAnotherRun) {
    EXPECT_NE(SpinSim({"--spins", "20", "--seed", "1"}).out, SpinSim({"--spins", "20", "--seed", "2"}).out);
}

TEST(SpinSim, UsageErrorsExitTwo) {
    EXPECT_EQ(SpinSim({"--seed", "1"}).exitCode, 2) << "--spins is required";
    EXPECT_EQ(SpinSim({"--spins", "0", "--seed", "1"}).exitCode, 2);
    // The bet is a valid number, and the other arguments are fine, so the refusal comes from the
    // set of bets on offer.
    const ProcessResult bet = SpinSim({"--spins", "1", "--seed", "1", "--bet", "4"});
    EXPECT_EQ(bet.exitCode, 2);
    EXPECT_NE(bet.err.find("the bet 4 is not offered"), std::string::npos) << bet.err;
    EXPECT_TRUE(bet.out.empty());
}

TEST(SpinSim, BrokenSlotMachineContentExitsFiveNamingTheFileAndField) {
    test_support::TempDir data;
    fs::copy(REELBOUND_DATA_DIR, data.Path(), fs::copy_options::recursive);
    const fs::path config = data / "config/slot_machine_config.json";
    std::ifstream in(config);
    std::stringstream text;
    text << in.rdbuf();
    std::string broken = text.str();
    const auto at = broken.find("\"spinEnergyPrice\": 1");
    ASSERT_NE(at, std::string::npos);
    // Zero has the right type but is out of range, so this covers the check on the value. The 20
    // characters replaced are exactly the searched text.
    broken.replace(at, 20, "\"spinEnergyPrice\": 0");
    test_support::WriteFile(config, broken);
    const ProcessResult run = SpinSim({"--spins", "3", "--seed", "1", "--content-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_NE(run.err.find("config/slot_machine_config.json: /spinEnergyPrice: "), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << "no spin runs on broken content";
}

// check-content passes the shipped data and names the one broken slot-machine field of a copy.
TEST(CheckContentProcess, ShippedPassesAndABrokenSlotFieldIsNamed) {
    // Without a path the command checks the shipped data; the second call below passes the copy's
    // folder instead.
    const ProcessResult shipped = ChildProcess({REELBOUND_EXECUTABLE, "check-content"}).Wait();
    EXPECT_EQ(shipped.exitCode, 0) << shipped.out << shipped.err;
    test_support::TempDir data;
    fs::copy(REELBOUND_DATA_DIR, data.Path(), fs::copy_options::recursive);
    const fs::path config = data / "config/slot_machine_config.json";
    std::string text = test_support::ReadFile(config);
    const auto at = text.find("[1, 1.5, 2]");
    ASSERT_NE(at, std::string::npos);
    // Drops the last number from the first row that matches, 11 characters long. The file stays
    // valid JSON, so the error must come from the check on the matrix's shape.
    text.replace(at, 11, "[1, 1.5]");
    test_support::WriteFile(config, text);
    const ProcessResult broken = ChildProcess({REELBOUND_EXECUTABLE, "check-content", data.Path().string()}).Wait();
    EXPECT_NE(broken.exitCode, 0);
    // check-content reports its findings on standard output, whereas spin-sim names a broken field
    // on the error stream.
    EXPECT_NE(broken.out.find("error: config/slot_machine_config.json: /comboMultiplierMatrix: "), std::string::npos)
        << broken.out;
}

}  // namespace
