/*
 * Reads random bytes from the kernel and writes 16-byte values as GUID text. NewOsEntropyGuid
 * joins the two steps, and a read failure passes through it as an exception.
 */
#include "engine/random/os_entropy.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine::random {

void FillFromOsEntropy(std::span<std::uint8_t> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        // getrandom may deliver fewer bytes than asked, so each round requests only the remainder;
        // a call interrupted by a signal is repeated.
        const ssize_t n = getrandom(out.data() + filled, out.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("no entropy from the system: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(n);
    }
}

std::string GuidText(const std::array<std::uint8_t, 16>& bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 15]);
    }
    return out;
}

std::string NewOsEntropyGuid() {
    std::array<std::uint8_t, 16> bytes{};
    FillFromOsEntropy(bytes);
    return GuidText(bytes);
}

}  // namespace engine::random
