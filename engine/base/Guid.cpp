/*
 * Draws 16 random bytes, stamps the version and variant bits into them and formats the result as
 * 36 lowercase characters.
 */
#include "engine/base/Guid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

std::string NewGuid() {
    static std::mutex mutex;
    static std::random_device device;
    uint8_t b[16];
    {
        // Guards the shared device; b is local, so formatting runs unlocked.
        std::lock_guard<std::mutex> lock(mutex);
        for (int i = 0; i < 16; i += 4) {
            const uint32_t r = device();
            b[i] = static_cast<uint8_t>(r);
            b[i + 1] = static_cast<uint8_t>(r >> 8);
            b[i + 2] = static_cast<uint8_t>(r >> 16);
            b[i + 3] = static_cast<uint8_t>(r >> 24);
        }
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // Byte 8 ends up between 0x80 and 0xBF, so the fourth group starts with 8, 9, a or b: 0xFF
    // becomes 0xBF.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += kHex[b[i] >> 4];
        s += kHex[b[i] & 0x0F];
    }
    return s;
}

}  // namespace engine
