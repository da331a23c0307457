#pragma once
// Canvases, canvas groups and graphic raycasters.
//
// A Canvas holds the graphics below it. A root canvas (no enabled canvas above it) is placed by
// the UI system according to its render mode:
//  - ScreenSpaceOverlay: its rectangle is the screen, one unit per pixel, origin bottom-left;
//    drawn on top of everything the cameras draw.
//  - ScreenSpaceCamera: its rectangle is the screen, placed planeDistance in front of its
//    worldCamera and scaled to fill that camera's view (no camera: like an overlay).
//  - WorldSpace: placed like any object; its worldCamera is the camera that raycasts use.
// A nested canvas belongs to its root's render mode; with overrideSorting it draws in its own
// sortingOrder instead of in the tree order of the canvas above it.
//
// Draw order: cameras' canvases first (by camera depth), overlay canvases last; then the
// sortingOrder of the root or override-sorting canvas; then the order in which the canvases
// come in the tree; inside a canvas, tree order (parents before children, siblings in order).
//
// A CanvasGroup multiplies the alpha of everything under it and can make it non-interactable
// or transparent to raycasts; a group with ignoreParentGroups starts afresh. A graphic is found
// by raycasts only through an enabled GraphicRaycaster on its nearest canvas.
#include <vector>

#include "engine/core/ColorAccess.h"
#include "engine/core/Component.h"

namespace engine {

class Camera;
class GraphicRaycaster;
class RectTransform;

// A component below a canvas group that follows the group's interactable flag.
class ICanvasGroupListener {
public:
    virtual ~ICanvasGroupListener() = default;
    // A canvas group above changed its interactable flag.
    virtual void OnCanvasGroupChanged() = 0;
};

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public MonoBehaviour {
    ENGINE_COMPONENT(Canvas)
public:
    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;

    // A nested canvas reports its root's render mode and camera.
    RenderMode renderMode() const;
    void set_renderMode(RenderMode m);
    Camera* worldCamera() const;
    void set_worldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void set_planeDistance(float d);
    // A nested canvas without overrideSorting reports the sorting order it draws in.
    int sortingOrder() const;
    void set_sortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool o);
    bool pixelPerfect() const { return pixelPerfect_; }
    void set_pixelPerfect(bool p);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The camera raycasts and conversions use: null for an overlay (and for a camera canvas
    // without camera); for world space the worldCamera, else the main camera.
    Camera* eventCamera() const;

    // Places root canvases and rebuilds dirty layouts now.
    static void ForceUpdateCanvases();

    // Template properties: "renderMode" ("ScreenSpaceOverlay", "ScreenSpaceCamera",
    // "WorldSpace"), "worldCamera" (a reference to a Camera), "planeDistance", "sortingOrder",
    // "overrideSorting", "pixelPerfect".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool pixelPerfect_ = false;
};

class CanvasGroup : public MonoBehaviour, public IAlphaAccess {
    ENGINE_COMPONENT(CanvasGroup)
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& o) = default;

    float alpha() const { return alpha_; }
    void set_alpha(float a);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void set_interactable(bool i);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool b);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool i);

    float GetAlpha() const override { return alpha_; }
    void SetAlpha(float a) override { set_alpha(a); }

    // The combined effect of the enabled groups on `go` and above it.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);

    // Template properties: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(bool interactivity);
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

class GraphicRaycaster : public MonoBehaviour {
    ENGINE_COMPONENT(GraphicRaycaster)
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& o) = default;

    // Graphics turned away from the viewer (seen from behind) are not hit.
    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void set_ignoreReversedGraphics(bool i) { ignoreReversedGraphics_ = i; }

    // Template property: "ignoreReversedGraphics".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreReversedGraphics_ = true;
};

// Inside the UI module: the canvases as the rest of the module sees them.
namespace uidetail {
// Enabled canvases, in the order they were enabled (destroyed ones read null).
std::vector<Ref<Canvas>>& EnabledCanvases();
// Places every root canvas after the screen and its camera; changes only what differs.
void PlaceRootCanvases();
// The enabled graphic raycaster on the canvas's own object, or null.
GraphicRaycaster* RaycasterOf(const Canvas* canvas);
}  // namespace uidetail

}  // namespace engine
