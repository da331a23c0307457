#pragma once
// Inside the UI module: shared registries and steps of the per-frame work. Not for use outside
// engine/ui and engine/input.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Canvas;
class GraphicRaycaster;
class Mask;
class CanvasGroup;
}  // namespace engine

namespace engine::uidetail {

// Enabled canvases, in the order they were enabled (destroyed ones read null).
std::vector<Ref<Canvas>>& EnabledCanvases();
// Places every root canvas after the screen and its camera; changes only what differs.
void PlaceRootCanvases();
// The enabled graphic raycaster on the canvas's own object, or null.
GraphicRaycaster* RaycasterOf(const Canvas* canvas);
// The screen size as the last placement saw it (to notice a change).
struct ScreenState {
    int width = 0, height = 0;
    float dpi = 0;
    bool operator==(const ScreenState&) const = default;
};
ScreenState CurrentScreen();

}  // namespace engine::uidetail
