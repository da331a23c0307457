/*
 * Checks that the format and size of an image are read from its first bytes, and that unsuitable
 * bytes give no result. Two helpers build small PNG and JPEG headers in memory, without pixel
 * data. The tests pass them whole, with one detail broken, or cut off at each length, so a refusal
 * can be traced to a single rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/net/WebImage.h"

using engine::ImageFormat;
using engine::ReadImageHeader;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Width and height go in as four bytes each, highest byte first: 3 becomes 0, 0, 0, 3. They occupy
// bytes 16 to 23. The closing CRC bytes are the same for every size, so the accepted cases do not
// depend on a matching checksum.
Bytes Png(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78});  // depth, colour type, ..., CRC
    return b;
}

// SOI, an APP0 segment, optional fill bytes, then a frame header of the given kind.
Bytes Jpeg(std::uint8_t sof, std::uint16_t w, std::uint16_t h, bool fill = false) {
    // The segment length 0x0010 counts its own two bytes plus 14 more, so the next marker starts
    // at byte 20.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // JPEG allows extra 0xFF bytes before a marker; a reader has to skip them.
    if (fill) b.insert(b.end(), {0xFF, 0xFF});
    // Height comes before width here, the reverse of PNG. The length 0x11 is 17: 8 bytes up to the
    // component count and 9 for the table of three components.
    b.insert(b.end(), {0xFF, sof, 0x00, 0x11, 8, static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h),
                       static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w), 3});
    b.insert(b.end(), 9, 0);  // component table
    return b;
}

}  // namespace

TEST(ReadImageHeader, ReadsSizeOfPngAndJpegHeaders) {
    struct Case { const char* what; Bytes bytes; ImageFormat format; int w, h; };
    // Includes the largest values: 0x7FFFFFFF is the highest 32-bit int, and 65535 fills the two
    // bytes JPEG has for a side.
    const Case cases[] = {
        {"png", Png(3, 2), ImageFormat::Png, 3, 2},
        {"large png", Png(0x7FFFFFFF, 1), ImageFormat::Png, 0x7FFFFFFF, 1},
        {"baseline jpeg", Jpeg(0xC0, 640, 480), ImageFormat::Jpeg, 640, 480},
        {"progressive jpeg after fill bytes", Jpeg(0xC2, 17, 65535, true), ImageFormat::Jpeg, 17, 65535},
    };
    for (const auto& c : cases) {
        const auto info = ReadImageHeader(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(info.has_value()) << c.what;
        EXPECT_EQ(info->format, c.format) << c.what;
        EXPECT_EQ(info->width, c.w) << c.what;
        EXPECT_EQ(info->height, c.h) << c.what;
    }
}

TEST(ReadImageHeader, RefusesOtherOrInconsistentData) {
    Bytes badIhdrLength = Png(3, 2);
    // Byte 11 is the low byte of the chunk length, which drops from 13 to 12.
    badIhdrLength[11] = 12;
    // The segment itself is complete, 2 length bytes plus 6 of data, so only its place before any
    // frame header is wrong.
    Bytes scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 2, 3, 4, 5, 6};
    // A length of 1 is less than the two bytes of the length field itself.
    Bytes shortSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0, 0};
    // Claims 0x4000 bytes, 16384, in an array of 8.
    Bytes segmentPastEnd = {0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00, 0, 0};
    // 0xC4 lies among the frame marker codes but announces a Huffman table, so the size must not
    // be taken from it.
    Bytes huffmanIsNoFrame = Jpeg(0xC4, 10, 10);
    Bytes garbageBetweenSegments = Jpeg(0xC0, 10, 10);
    // Byte 20 is where the 0xFF of the next marker belongs.
    garbageBetweenSegments[20] = 0x00;
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png zero width", Png(0, 2)},
        {"png zero height", Png(2, 0)},
        {"png width over int range", Png(0x80000000u, 1)},
        {"png wrong chunk length", badIhdrLength},
        {"jpeg zero height", Jpeg(0xC0, 10, 0)},
        {"jpeg scan before frame", scanFirst},
        {"jpeg segment length below two", shortSegment},
        {"jpeg segment past the end", segmentPastEnd},
        {"jpeg huffman table is not a frame", huffmanIsNoFrame},
        {"jpeg garbage between segments", garbageBetweenSegments},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(ReadImageHeader(bytes.data(), bytes.size()).has_value()) << what;
    // A null pointer is refused even when the length claims data.
    EXPECT_FALSE(ReadImageHeader(nullptr, 10).has_value());
}

TEST(ReadImageHeader, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    // Each prefix is copied into its own allocation so that AddressSanitizer sees any over-read.
    for (const Bytes& full : {Png(5, 7), Jpeg(0xC0, 5, 7, true)}) {
        // PNG needs the 16 bytes before the size plus 8 for the size. The JPEG has 41 bytes with
        // its fill, and the last 10 are the component count and table, so 31 are enough: 30 are
        // refused, 31 accepted, though the frame segment is still incomplete.
        const std::size_t needed = full[0] == 0x89 ? 24 : full.size() - 10;  // up to the width field
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            const auto info = ReadImageHeader(prefix.data(), prefix.size());
            EXPECT_EQ(info.has_value(), n >= needed) << "prefix of " << n << " bytes";
            if (info) {
                EXPECT_EQ(info->width, 5);
            }
        }
    }
}
