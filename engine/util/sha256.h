#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// SHA-256 (FIPS 180-4) and HMAC-SHA-256 (RFC 2104), for turning a machine's identifier into one
// of our own that cannot be traced back to it. Not for passwords or anything secret.
namespace engine::util {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);

}  // namespace engine::util
