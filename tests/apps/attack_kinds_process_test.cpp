// `reelbound check-content` on the attack kinds' content, as a designer runs it: the shipped
// data passes, and a copy with one broken composite or projectile field exits 5 naming the file
// and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apps_test::ChildProcess;
using apps_test::ProcessResult;

ProcessResult CheckContent(const fs::path& data) {
    return ChildProcess({REELBOUND_EXECUTABLE, "check-content", data.string()}).Wait();
}

// The shipped data with one text of one file replaced.
void Break(const test_support::TempDir& data, const std::string& file, const std::string& from, const std::string& to) {
    // The whole directory is copied, so the check sees complete content and the shipped files stay
    // untouched.
    fs::copy(REELBOUND_DATA_DIR, data.Path(), fs::copy_options::recursive);
    std::ifstream in(data / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string broken = text.str();
    const auto at = broken.find(from);
    // Fails with a clear message when the shipped file no longer holds the text to break. ASSERT
    // leaves only this helper; the calling test runs on but is already marked as failed.
    ASSERT_NE(at, std::string::npos) << file << " has no " << from;
    broken.replace(at, from.size(), to);
    test_support::WriteFile(data / file, broken);
}

// The control for the broken cases: their exit code 5 can be put down to the one edit only while
// the unedited data exits 0.
TEST(AttackKindsContent, TheShippedDataPasses) {
    const ProcessResult run = CheckContent(REELBOUND_DATA_DIR);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// `from` is matched literally, quotes and spacing included, and only its first occurrence is
// replaced; `expected` is a part of the standard output.
struct Broken {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class AttackKindsBrokenContent : public ::testing::TestWithParam<Broken> {};

TEST_P(AttackKindsBrokenContent, ExitsFiveNamingTheFileAndTheField) {
    const Broken& b = GetParam();
    test_support::TempDir data;
    Break(data, b.file, b.from, b.to);
    const ProcessResult run = CheckContent(data.Path());
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_NE(run.out.find(b.expected), std::string::npos) << run.out;
}

// Each case makes one edit. In CyclicComposite the combo's own name replaces "chain_lightning", so
// it refers to itself. The last argument names the tests after `name`, which must therefore be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AttackKinds, AttackKindsBrokenContent,
    ::testing::Values(Broken{"CompositeNamingNothing", "abilities/twin_slash.json", "\"quick_jab\"", "\"quick_jb\"",
                             "abilities/twin_slash.json: /abilityAsset: names 'quick_jb'"},
                      Broken{"CyclicComposite", "abilities/storm_combo.json", "\"chain_lightning\"", "\"storm_combo\"",
                             "abilities/storm_combo.json: /abilitiesAssets/1: names 'storm_combo', which leads back"},
                      Broken{"ZeroDuration", "abilities/fire_bolt.json", "\"duration\": 0.5", "\"duration\": 0",
                             "abilities/fire_bolt.json: /projectiles/1/duration"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
