#pragma once
// The placement of a UI element: a rectangle anchored in its parent's rectangle.
//
// Terms (all in the parent's local units, y up):
//  - anchorMin / anchorMax: fractions of the parent's rectangle; equal anchors pin the element
//    to one point, different anchors stretch it with the parent.
//  - pivot: the fraction of the element's own rectangle that its position refers to and that
//    it rotates and scales about.
//  - anchoredPosition: where the pivot sits relative to the anchor point (the anchors' rectangle
//    sampled at the pivot).
//  - sizeDelta: the size minus the anchors' span, so with equal anchors it is the size.
//  - offsetMin / offsetMax: the lower-left and upper-right corners relative to the anchors.
//  - rect: the element's rectangle in its own local space (the pivot is the origin).
//
// The plain localPosition of a rect transform is the pivot's position in the parent's local
// space, so Transform code (SetParent, set_position, InverseTransformPoint) works unchanged.
// The anchored position is what the element keeps: when the parent's rectangle changes, the
// element follows its anchors; when it is re-parented without keeping its world position (or
// instantiated under a parent), it keeps its anchors, anchored position and size delta. A parent
// that is not a rect transform counts as a zero-sized rectangle at its origin.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& o);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector3 anchoredPosition3D() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    // The pivot moves the rectangle around the fixed anchored position.
    void set_pivot(Vector2 v);
    void set_sizeDelta(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    void set_anchoredPosition3D(Vector3 v);
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);

    // The element's rectangle in its own local space.
    Rect rect() const;
    // The rectangle of the parent (zero-sized when the parent is not a rect transform).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // Makes the size along `axis` `size` without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element to one edge of the parent at `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Template properties: the Transform's, then "anchorMin", "anchorMax", "pivot",
    // "sizeDelta" and "anchoredPosition" (each [x, y]); "anchoredPosition" wins over the x and
    // y of "localPosition".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    Matrix4x4 LocalMatrix() const override;
    void OnPlacementChanged() override;
    void OnParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    // The offset of the anchor point from the parent's origin.
    Vector2 AnchorOffset() const;
    // Resolves a parent change that the transform did not report to us yet (creation under a
    // parent, instantiation): the anchored position is kept.
    void EnsureSynced() const;
    // Writes localPosition from the anchored position.
    void ApplyAnchoredPosition();
    // The rectangle changed: children follow their anchors.
    void RectChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchored_{};
    mutable int syncedParentId_ = -1;  // instance id of the parent anchored_ refers to; 0: none
    Vector3 lastLocal_{};              // localPosition as last seen, to tell a deliberate move
    bool applying_ = false;
};

// Conversions between screen points and rect transforms. A null camera means a screen-space
// overlay canvas, where world units are screen pixels.
class Camera;
class RectTransformUtility {
public:
    // Where the ray through the screen point meets the element's plane; false when it is
    // parallel to the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& worldPoint);
    // The same point in the element's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
    // The screen-space bounding box of the element's corners.
    static Rect ScreenRect(const RectTransform* rect, const Camera* cam);
};

}  // namespace engine
