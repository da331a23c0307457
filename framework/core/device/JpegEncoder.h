#pragma once
// A small baseline JPEG encoder of our own (the set of libraries has none): 8-bit RGB in,
// a JFIF file out. Baseline sequential DCT, full-resolution colour (4:4:4, no subsampling), the
// standard quantisation tables scaled by a quality, the standard Huffman tables. Any image size
// from 1 x 1 to 65535 x 65535; edge blocks repeat the last column and row.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

// An RGB image, 3 bytes per pixel. Rows run from the bottom of the picture up, as the screen
// and render targets are read (origin at the bottom left).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3

    RgbImage() = default;
    RgbImage(int w, int h, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    }
    // Pixel at (x, y), y counted from the bottom row.
    uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

class JpegEncoder {
public:
    // The platform encoders' default quality.
    static constexpr int kDefaultQuality = 75;

    // The JFIF bytes of the image; empty for an invalid image or one larger than 65535 on a
    // side. `quality` is clamped to 1..100.
    static std::vector<uint8_t> Encode(const RgbImage& image, int quality = kDefaultQuality);
};

}  // namespace vantor
