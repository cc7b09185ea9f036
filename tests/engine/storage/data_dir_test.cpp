/*
 * Checks which folder is chosen for stored data and that it exists afterwards. An explicit
 * override wins, then XDG_DATA_HOME if it holds an absolute path, then a fixed path under HOME.
 * Each test works in a temporary folder, and the environment variables are swapped only for the
 * length of a scope.
 */
#include "engine/storage/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

using engine::storage::ResolveDataDir;
using test_support::TempDir;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied before setenv runs, since the pointer from getenv may not stay
        // valid after the change.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Kept as a pointer, not a copy, so the name has to outlive this object; the test passes
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

TEST(ResolveDataDir, FollowsOverrideThenXdgThenHomeAndCreatesTheFolder) {
    TempDir dir;
    const std::string home = (dir / "home").string();
    const std::string xdg = (dir / "xdg").string();
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::optional<std::filesystem::path> overrideDir;
        std::filesystem::path expected;
    } cases[] = {
        {xdg, std::nullopt, dir / "xdg" / "reelbound"},
        {std::nullopt, std::nullopt, dir / "home" / ".local/share/reelbound"},
        {"", std::nullopt, dir / "home" / ".local/share/reelbound"},
        {"relative/data", std::nullopt, dir / "home" / ".local/share/reelbound"},
        {xdg, dir / "custom" / "deep", dir / "custom" / "deep"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        // Built anew for each case and destroyed at its end, so no case sees the value set by the
        // one before.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        auto resolved = ResolveDataDir(c.overrideDir);
        EXPECT_EQ(resolved, c.expected) << c.xdgDataHome.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(resolved));
    }
}

TEST(ResolveDataDir, AFileInTheWayIsAnError) {
    TempDir dir;
    test_support::WriteFile(dir / "taken", "x");
    EXPECT_THROW(ResolveDataDir(dir / "taken"), engine::storage::StorageError);
}
