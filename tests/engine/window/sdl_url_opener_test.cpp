/*
 * Checks that IsOpenableUrl accepts http and https addresses in either letter case, and rejects
 * other schemes, an empty host, and addresses holding a space, newline or quote.
 */
#include "engine/window/sdl_url_opener.h"

#include <gtest/gtest.h>

namespace engine::window {
namespace {

TEST(UrlOpener, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(IsOpenableUrl("https://example.org/privacy?x=1"));
    EXPECT_TRUE(IsOpenableUrl("HTTP://example.org"));
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n",
                            "ftp://example.org", "https://x\"y"}) {
        EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine::window
