#include "engine/platform/device_info.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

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
    auto end = s.find_last_not_of(" \t\r\n");
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s.substr(std::min(s.size(), s.find_first_not_of(" \t")));
}

}  // namespace

LocaleFacts ParseLocale(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    std::string_view language = name.substr(0, name.find('_'));
    std::string_view country = name.find('_') == std::string_view::npos ? "" : name.substr(name.find('_') + 1);
    if (!IsAlpha(language) || language.size() > 3 || Upper(language) == "C" || Upper(name) == "POSIX") return {};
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
        if (value && *value) return ParseLocale(value);
    }
    return {};
}

DeviceInfo CollectDeviceInfo(int screenWidth, int screenHeight, float dpi) {
    DeviceInfo info;
    utsname names{};
    if (uname(&names) == 0) {
        info.osName = names.sysname;
        info.osVersion = names.release;
        info.model = names.machine;
    }
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string line;
    if (product && std::getline(product, line) && !Trim(line).empty()) info.model = Trim(line);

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
