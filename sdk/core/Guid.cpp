/*
 * Makes random version 4 GUIDs as 36 lowercase characters, from a generator seeded once per thread
 * so that no lock is needed.
 */
#include "sdk/core/Guid.h"

#include <cstdint>
#include <random>

namespace sdk {

std::string Guid::NewGuid() {
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    uint64_t high = generator();
    uint64_t low = generator();
    // Bits 12 to 15 are the first digit of the third group, which thus reads 4xxx.
    high = (high & ~0xF000ull) | 0x4000ull;            // version 4
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // variant 1
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    // Writes the lowest nibbles of v, highest first, so callers need not mask the upper bits:
    // put(0x12345, 4) gives "2345".
    auto put = [&](uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out += kHex[(v >> (i * 4)) & 0xF];
    };
    put(high >> 32, 8);
    out += '-';
    put(high >> 16, 4);
    out += '-';
    put(high, 4);
    out += '-';
    put(low >> 48, 4);
    out += '-';
    put(low, 12);
    return out;
}

}  // namespace sdk
