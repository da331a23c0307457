#pragma once
// What the engine knows of a downloaded image.
//
// There is no window or GPU texture yet, so an "image" is its encoded bytes plus the size read
// from the file header: only the header is parsed, nothing is decoded. When textures arrive,
// this is the place that turns the bytes into one.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageInfo {
    ImageFormat format = ImageFormat::Png;
    int width = 0;
    int height = 0;
};

// Reads format, width and height from a PNG (signature + IHDR) or baseline/progressive JPEG
// (up to its start-of-frame segment) header. Any other, truncated or inconsistent input, or a
// zero or out-of-range size, gives nullopt. Never reads outside [data, data + size).
std::optional<ImageInfo> ReadImageHeader(const std::uint8_t* data, std::size_t size);

}  // namespace engine
