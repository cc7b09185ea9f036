/*
 * Compares SHA-256 and HMAC-SHA-256 results with known digests, each turned into hex text first.
 * The messages are picked by length, from empty to a million bytes, to exercise padding and many
 * blocks.
 */
#include "engine/util/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the high half of each byte first, in lower case, to match the expected strings character
// for character.
std::string Hex(const engine::util::Sha256Digest& d) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : d) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace

TEST(Sha256, PublishedVectors) {
    struct Case {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Two blocks: the padding spills over.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Only the first 20 characters are shown on failure, or the million-byte message would flood
    // the output. The 56-byte message needs two blocks because 56 + 1 + 8 bytes of padding and
    // length exceed 64.
    for (const auto& c : cases) EXPECT_EQ(Hex(engine::util::Sha256(c.message)), c.digest) << c.message.substr(0, 20);
}

TEST(Sha256, HmacVectorsOfRfc4231) {
    struct Case {
        std::string key;
        std::string message;
        const char* mac;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than a block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(engine::util::HmacSha256(c.key, c.message)), c.mac) << c.message;
}
