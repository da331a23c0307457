#pragma once
// The asset kinds the engine loads itself. More kinds (templates, for one) are added through
// Resources::RegisterKind by the code that owns them.
#include <string>

#include "engine/math/Vector.h"

namespace engine {

// A text resource: "<path>.txt", "<path>.json" or "<path>.bytes", taken byte for byte.
struct TextAsset {
    std::string name;  // the last segment of the resource path
    std::string text;
    const std::string& bytes() const { return text; }
};

// A sprite's description, from "<path>.sprite.json":
//   {"name": "card_back", "width": 180, "height": 252, "pivot": [0.5, 0.5]}
// "name" defaults to the file's name, "pivot" (also {"x":..,"y":..}) to the centre.
// The pixels are a PNG beside the description ("<path>.png"); a renderer reads them by
// `texture`, the resource path of the description.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    Vector2 pivot{0.5f, 0.5f};  // fraction of the size, from the bottom-left corner
    std::string texture{};
    Vector2 pivotPixels() const { return {pivot.x * width, pivot.y * height}; }
};

// An audio clip's description, from "<path>.clip.json": {"name": "card-wrong", "length": 0.42}
// ("length" in seconds; "name" defaults to the file's name). The samples are a WAV file beside
// the description ("<path>.wav"); a mixer reads them by `path`, the resource path.
struct AudioClip {
    std::string name;
    float length = 0.0f;
    std::string path{};
};

}  // namespace engine
