#pragma once
// How an image fills its rectangle: shared by Image (Image.h) and what the draw list reports of
// it (DrawList.h).
namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

}  // namespace engine
