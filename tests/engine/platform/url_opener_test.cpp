/*
 * Checks which addresses may leave the program for the desktop's browser, and what the openers do
 * with them. The validation function is tested directly against a table, then through the desktop
 * opener and the fake one, which must both refuse a file address. The desktop opener is tested
 * once with a recording launcher, so that the argument list can be inspected, and once without
 * one, so that the result depends on a program being started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/fake_url_opener.h"
#include "engine/platform/url_validation.h"

using namespace engine::platform;

TEST(IsOpenableUrl, AcceptsOnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        // A std::string rather than a C string, because one row has a NUL inside; its explicit
        // length 22 is 20 characters of address plus the NUL and the x.
        std::string url;
        bool ok;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/terms?lang=en#top", true},
        {"https://[2001:db8::1]:8443/x", true},
        {"https://user@example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.org", false},
        {"ftp://example.org/", false},
        {"-https://example.org", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://[]/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\tx", false},
        {"https://example.org/\nhttps://evil.example", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\xc3\xa9", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(DesktopUrlOpener, HandsTheAddressOverAsOneArgumentAndRefusesTheRest) {
    std::vector<std::vector<std::string>> launched;
    // The lambda stands in for starting a process: it keeps the argument list and reports success,
    // so a false result below can come only from the opener's own refusal.
    DesktopUrlOpener opener("xdg-open", [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The & and $(...) would mean something to a shell; they must arrive unchanged inside a single
    // argument.
    EXPECT_TRUE(opener.OpenUrl("https://example.org/privacy?a=1&b=$(reboot)"));
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(opener.OpenUrl("https://example.org/\r\n"));
    // Refused addresses must not reach the launcher at all, and the assertion also guards the
    // index below.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy?a=1&b=$(reboot)"}));
}

TEST(DesktopUrlOpener, ReportsWhetherTheProgramStarted) {
    DesktopUrlOpener works("true");
    EXPECT_TRUE(works.OpenUrl("https://example.org/"));
    DesktopUrlOpener missing("reelbound-no-such-program");
    EXPECT_FALSE(missing.OpenUrl("https://example.org/"));
}

TEST(FakeUrlOpener, RefusesWhatTheDesktopOpenerRefuses) {
    FakeUrlOpener fake;
    EXPECT_TRUE(fake.OpenUrl("https://example.org/terms"));
    EXPECT_FALSE(fake.OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(fake.Opened(), (std::vector<std::string>{"https://example.org/terms"}));
    EXPECT_EQ(fake.Requested().size(), 2u);
}
