#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using apps_test::ProcessResult;
namespace fs = std::filesystem;

namespace {

ProcessResult RunTool(std::vector<std::string> args, const apps_test::Environment& environment = {}) {
    return ChildProcess(std::move(args), environment).Wait(std::chrono::seconds(240));
}

std::string Trimmed(const std::string& text) {
    const auto end = text.find_last_not_of(" \n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::set<std::string> Split(const std::string& text, std::string_view separator) {
    std::set<std::string> parts;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = std::min(text.find(separator, start), text.size());
        if (end > start) parts.insert(text.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

// Each library a program links (its NEEDED entries) -> the Debian packages holding a file of that
// name, as dpkg knows them ("libc6:amd64" read as "libc6").
std::map<std::string, std::set<std::string>> OwnersOfLinkedLibraries(const fs::path& program) {
    const ProcessResult dynamic = RunTool({"objdump", "-p", program.string()});
    EXPECT_EQ(dynamic.exitCode, 0) << dynamic.err;
    std::map<std::string, std::set<std::string>> owners;
    std::istringstream lines(dynamic.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, library;
        if (words >> key >> library && key == "NEEDED") owners[library];
    }
    EXPECT_FALSE(owners.empty()) << dynamic.out;
    std::vector<std::string> search = {"dpkg", "-S"};
    for (const auto& [library, _] : owners) search.push_back("*/" + library);
    std::istringstream found(RunTool(search).out);  // "libc6:amd64, libc6:i386: /lib/.../libm.so.6"
    for (std::string line; std::getline(found, line);) {
        const auto colon = line.find(": ");
        if (colon == std::string::npos) continue;
        auto it = owners.find(fs::path(line.substr(colon + 2)).filename().string());
        if (it == owners.end()) continue;
        for (std::string package : Split(line.substr(0, colon), ", "))
            it->second.insert(package.substr(0, package.find(':')));
    }
    return owners;
}

// The child runs in a folder that is neither the build tree nor the sources.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : _before(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(_before); }

private:
    fs::path _before;
};

// The Debian package of this build, unpacked into a scratch root as dpkg would install it, then
// played from there: its program must find the data it carries, not the sources'.
TEST(Package, InstallsIntoAScratchRootAndRunsFromThere) {
    test_support::TempDir scratch;
    const fs::path out = scratch / "out";
    const ProcessResult pack = RunTool({REELBOUND_CPACK, "-G", "DEB", "--config",
                                    REELBOUND_BUILD_DIR "/CPackConfig.cmake", "-B", out.string()});
    ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.out;

    // The packed tree is a second copy of the program: gone before the package is unpacked.
    fs::remove_all(out / "_CPack_Packages");

    const fs::path root = scratch / "root";
    const ProcessResult unpack = RunTool({"dpkg", "-x", deb.string(), root.string()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
    const fs::path program = root / "usr/bin/reelbound";
    const fs::path data = root / "usr/share/reelbound/data";
    ASSERT_TRUE(fs::is_regular_file(program));

    // What the package asks of the machine: the package of every library the program links, and
    // the fonts it draws with; no -dev package.
    const ProcessResult depends = RunTool({"dpkg-deb", "--field", deb.string(), "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    const std::set<std::string> dependsOn = Split(Trimmed(depends.out), ", ");
    EXPECT_TRUE(dependsOn.contains("fonts-dejavu-core")) << depends.out;
    for (const std::string& package : dependsOn) EXPECT_FALSE(package.ends_with("-dev")) << package;
    for (const auto& [library, owners] : OwnersOfLinkedLibraries(program)) {
        bool listed = false;
        for (const std::string& owner : owners) listed = listed || dependsOn.contains(owner);
        EXPECT_TRUE(listed) << library << " comes from " << testing::PrintToString(owners)
                            << ", none of which the package depends on: " << depends.out;
    }
    EXPECT_TRUE(fs::is_regular_file(data / "config/game_config.json"));
    EXPECT_TRUE(fs::is_regular_file(data / "art/CREDITS"));

    const fs::path desktop = root / "usr/share/applications/reelbound.desktop";
    const ProcessResult validate = RunTool({"desktop-file-validate", desktop.string()});
    EXPECT_EQ(validate.exitCode, 0) << validate.out << validate.err;
    EXPECT_EQ(validate.out + validate.err, "");
    EXPECT_TRUE(fs::is_regular_file(root / "usr/share/icons/hicolor/scalable/apps/reelbound.svg"));

    fs::create_directories(scratch / "elsewhere");
    InFolder elsewhere(scratch / "elsewhere");
    const ProcessResult version = RunTool({program.string(), "--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, std::string("reelbound ") + REELBOUND_VERSION + "\n");

    const std::string offline = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    const ProcessResult game =
        RunTool({program.string(), "--headless", "--fast", "--quit-after-start", "--accept-privacy", "--data-dir",
             (scratch / "save").string(), "--status-url", offline + "/status.txt", "--sdk-origin", offline});
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_GE(apps_test::StartedGameMs(game.out), 0) << game.out;
    EXPECT_NE(game.err.find("Game data from " + data.string() + ";"), std::string::npos) << game.err;
    EXPECT_TRUE(fs::is_regular_file(scratch / "save/reelbound.log"));
}

}  // namespace
