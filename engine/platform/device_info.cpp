/*
 * Gathers facts about the machine, its locale and its screen into one DeviceInfo.
 * CollectDeviceInfo drives the rest: it asks the kernel, reads small system files through
 * FirstLine, turns the machine id into an app-specific one and parses the locale variables.
 * Sources that cannot be read leave their field empty or at a default, and nothing here reports an
 * error to the caller.
 */
#include "engine/platform/device_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/random/os_entropy.h"
#include "engine/util/sha256.h"

namespace engine::platform {
namespace {

bool IsAlpha(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Trim(std::string s) {
    // Trailing blanks go first. For a text of blanks only, the erase empties it, the second search
    // gives npos, and min turns that into 0, since substr would throw on a start past the end.
    auto end = s.find_last_not_of(" \t\r\n");
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s.substr(std::min(s.size(), s.find_first_not_of(" \t")));
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (file && std::getline(file, line)) return Trim(line);
    return {};
}

bool IsMachineId(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    // All zeros is what an image ships before its first boot, not an id.
    return s.find_first_not_of('0') != std::string_view::npos;
}

// Ours alone: any other program hashing the machine id with another key gets another id.
constexpr std::string_view kAppId = "3f0c9a5e-reelbound-device-id-7b41d2c8";

}  // namespace

std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // Lowered before the test because IsMachineId accepts only a to f in lower case; a file
        // that fails it makes the loop try the next path.
        std::string id = Lower(FirstLine(path));
        if (IsMachineId(id)) return id;
    }
    return {};
}

std::string AppSpecificDeviceId(std::string_view machineId, std::string_view appId) {
    if (machineId.empty()) return {};
    const util::Sha256Digest mac = util::HmacSha256(machineId, appId);
    std::array<std::uint8_t, 16> bytes{};
    // Keeps the first 16 of the digest's 32 bytes. The next two lines then overwrite six of those
    // bits, so 122 bits come from the hash.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = mac[i];
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 1
    return random::GuidText(bytes);
}

LocaleFacts ParseLocale(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    // Without an underscore find gives npos and substr keeps the whole name: "fr" is language "fr"
    // with no country, while "pt_BR" splits into "pt" and "BR".
    std::string_view language = name.substr(0, name.find('_'));
    std::string_view country = name.find('_') == std::string_view::npos ? "" : name.substr(name.find('_') + 1);
    // The empty braces build a LocaleFacts from its member defaults, so the caller gets en-US
    // here, not empty strings.
    if (!IsAlpha(language) || language.size() > 3 || Upper(language) == "C" || Upper(name) == "POSIX") return {};
    // A territory that is not two letters is dropped and the language kept: "es_419" gives locale
    // "es".
    if (!country.empty() && (!IsAlpha(country) || country.size() != 2)) country = "";

    LocaleFacts facts;
    facts.language = Lower(language);
    facts.country = Upper(country);
    facts.locale = facts.country.empty() ? facts.language : facts.language + "-" + facts.country;
    return facts;
}

LocaleFacts LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even when it cannot be parsed: LC_ALL=C gives the
        // defaults although LANG may name a real locale.
        if (value && *value) return ParseLocale(value);
    }
    return {};
}

DeviceInfo CollectDeviceInfo(int screenWidth, int screenHeight, float dpi) {
    DeviceInfo info;
    info.appVersion = REELBOUND_VERSION;
    utsname names{};
    if (uname(&names) == 0) {
        info.osName = names.sysname;
        info.osVersion = names.release;
        info.model = names.machine;
    }
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string line;
    // Replaces the architecture set from uname only when the product name has visible text, so a
    // blank file keeps the earlier value.
    if (product && std::getline(product, line) && !Trim(line).empty()) info.model = Trim(line);
    info.vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    info.deviceId = AppSpecificDeviceId(ReadMachineId(), kAppId);

    LocaleFacts locale = LocaleFromEnvironment();
    info.locale = locale.locale;
    info.language = locale.language;
    info.country = locale.country;
    info.screenWidth = screenWidth;
    info.screenHeight = screenHeight;
    info.dpi = dpi;
    return info;
}

}  // namespace engine::platform
