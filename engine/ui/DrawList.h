#pragma once
// The draw list: what the screen shows this frame, in drawing order (later items cover earlier
// ones). Tests read it to assert what a player would see; a renderer draws exactly it.
//
// An item is one graphic that draws something: its object is active, the graphic enabled, its
// canvas enabled, its mesh not empty, its object's layer drawn by its canvas's camera (an overlay
// canvas draws every layer), and it is not wholly clipped away by a mask. Its colour is the
// graphic's colour times its tint, with the alpha multiplied by the canvas groups above it; an
// item whose alpha ends at 0 is still listed (IsVisible says no).
//
// Order: see Canvas.h (camera canvases by camera depth, then overlay canvases; then sorting
// order; then tree order).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageTypes.h"
#include "engine/ui/Layout.h"

namespace engine {

class Canvas;
class Camera;
class GameObject;
class GraphicRaycaster;

struct DrawItem {
    Ref<Graphic> graphic;
    Ref<GameObject> gameObject;
    std::string name;  // the object's name
    std::string kind;  // the graphic's type name ("Image", "Text", "RawImage", ...)
    int order = 0;     // index in the list
    Ref<Canvas> canvas;  // the canvas whose sorting order it draws in
    int sortingOrder = 0;
    int layer = 0;

    std::array<Vector3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right
    Rect screenRect;                        // bounding box of the corners on screen, in pixels
    bool clipped = false;                   // a mask clips it to clipRect (screen pixels)
    Rect clipRect;

    Color color;             // after tint and canvas groups
    float groupAlpha = 1.0f; // the canvas groups' part of the alpha
    UiMesh mesh;             // in the graphic's local space
    Matrix4x4 localToWorld;

    // Content, by kind.
    std::string spriteName;   // Image: the sprite's name ("" without a sprite)
    std::string spriteTexture;  // Image: the resource path of the sprite's pixels (Sprite::texture)
    std::string textureName;  // RawImage
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    std::string text;                // Text: the whole string
    std::vector<std::string> lines;  // Text: the shown lines
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::optional<Color> shadowColor;  // an enabled Shadow effect on the graphic

    bool IsVisible() const { return color.a > 0.0f; }
    Vector2 screenCenter() const { return screenRect.center(); }
};

class DrawList {
public:
    // The list as of now (rebuilt first when the UI changed since the last build).
    static const DrawList& Current();

    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    // The item of a graphic on `go` (the first one when it has several); null when not drawn.
    const DrawItem* Find(const GameObject* go) const;
    // The first item whose object has this name, or whose path from a root is this ("a/b/c").
    const DrawItem* Find(std::string_view nameOrPath) const;
    std::vector<const DrawItem*> FindAll(std::string_view name) const;
    // Listed and not fully transparent.
    bool IsVisible(const GameObject* go) const;
    bool IsVisible(std::string_view nameOrPath) const;
    // Items whose screen rectangle (clipped) contains the point, topmost first.
    std::vector<const DrawItem*> At(Vector2 screenPoint) const;
    // Position in the list, -1 when not drawn.
    int IndexOf(const GameObject* go) const;
    // One line per item, for failure messages.
    std::string Dump() const;

    unsigned version() const { return version_; }

    // How far the whole screen is turned grey (0 = unchanged, 1 = fully grey), set by a camera
    // image effect; clamped to 0..1. Backends without pixels ignore it.
    static void SetScreenGreyFactor(float factor);
    static float ScreenGreyFactor();

private:
    friend struct DrawListBuilder;
    std::vector<DrawItem> items_;
    unsigned version_ = 0;
};

namespace uidetail {
// One graphic in the render order, with what the walk over its ancestors found.
struct RenderRecord {
    Ref<Graphic> graphic;
    Canvas* canvas = nullptr;       // nearest canvas (its raycaster finds the graphic)
    Canvas* sortCanvas = nullptr;   // root or override-sorting canvas it draws in
    Camera* camera = nullptr;       // the root canvas's event camera (null: overlay)
    Camera* layerCamera = nullptr;  // the camera whose culling mask applies (null: all layers)
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;  // screen pixels
    bool hiddenMaskGraphic = false;
    int layer = 0;
};
// The current render order (rebuilt when the UI changed).
const std::vector<RenderRecord>& RenderOrder();
// Forgets the cached order and draw list.
void ResetRenderCache();
// Compares what the UI cannot observe with the last build; marks a change when it differs.
void CheckUnobservedChanges();
}  // namespace uidetail

}  // namespace engine
