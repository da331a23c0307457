#pragma once
// A scroll area: its content moves inside its viewport when dragged or when the code sets a
// normalised position.
//
// Normalised positions run 0..1 on each axis: horizontal 0 shows the content's left edge,
// 1 its right edge; vertical 0 its bottom, 1 its top. Content that fits in the viewport reads 0
// (or 1 when it sticks out below/left). Setting a position stops the movement on that axis.
//
// Movement types: Unrestricted lets the content go anywhere; Clamped keeps it covering the
// viewport; Elastic lets a drag pull it past the edge with resistance and springs it back after
// (over about `elasticity` seconds). Inertia (off unless turned on) keeps the content moving after
// a drag, slowing by decelerationRate per second. onValueChanged hears the normalised position
// once per frame in which the content or the bounds moved (after the behaviours' updates).
#include "engine/input/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o) = default;

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* c) { content_ = c; }
    // The visible area; the scroll rect's own rectangle when none is set.
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* v) { viewport_ = v; }
    RectTransform* viewRect() const;
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool h) { horizontal_ = h; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void set_elasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool i) { inertia_ = i; }
    float decelerationRate() const { return decelerationRate_; }
    void set_decelerationRate(float d) { decelerationRate_ = d; }
    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    UiEvent<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // Template properties: "content", "viewport" (references to RectTransforms), "horizontal",
    // "vertical", "movementType" ("Unrestricted", "Elastic", "Clamped"), "elasticity",
    // "inertia", "decelerationRate".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = false;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    mutable Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
