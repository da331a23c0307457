#include "engine/net/WebImage.h"

#include <cstring>

namespace engine {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | std::uint32_t{p[1]}; }

std::optional<ImageInfo> ReadPng(const std::uint8_t* data, std::size_t size) {
    // Signature (8), IHDR length (4) and type (4), then width and height (4 each).
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
    if (Be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = Be32(data + 16), h = Be32(data + 20);
    // PNG sizes are 1 .. 2^31 - 1, which also keeps them inside an int.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return ImageInfo{ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // C0..CF are frame headers except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageInfo> ReadJpeg(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    std::size_t pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF) return std::nullopt;
        while (pos < size && data[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= size) return std::nullopt;
        const std::uint8_t marker = data[pos++];
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // End of image, start of scan or a stuffed zero before any frame header: not an image we know.
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
        if (size - pos < 2) return std::nullopt;
        const std::uint32_t length = Be16(data + pos);  // counts its own two bytes
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // length(2) precision(1) height(2) width(2)
            if (length < 7 || size - pos < 7) return std::nullopt;
            const std::uint32_t h = Be16(data + pos + 3), w = Be16(data + pos + 5);
            if (w == 0 || h == 0) return std::nullopt;  // a height given later (DNL) is not supported
            return ImageInfo{ImageFormat::Jpeg, static_cast<int>(w), static_cast<int>(h)};
        }
        if (size - pos < length) return std::nullopt;
        pos += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageInfo> ReadImageHeader(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) return std::nullopt;
    if (data[0] == 0x89) return ReadPng(data, size);
    if (data[0] == 0xFF) return ReadJpeg(data, size);
    return std::nullopt;
}

}  // namespace engine
