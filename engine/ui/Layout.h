#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes; layout groups place
// and size their children; content size fitters size their own rectangle.
//
// A rebuild runs per axis, horizontal first: sizes are gathered children before parents, then
// controllers set rectangles parents before children (on one object the fitter before the
// group). Only active children with a rect transform take part, in sibling order.
//
// Layouts rebuild by themselves before the frame is drawn (and before pointer events are
// processed) when something that affects them changed; LayoutRebuilder rebuilds at once.
//
// Horizontal and vertical groups: children are laid out along the axis from the padding, with
// `spacing` between them. With childControlWidth/Height the group sets the children's sizes from
// their minimum and preferred sizes (plus a share of any surplus for flexible ones; with
// childForceExpand every child is at least flexible 1); without it the group only moves them.
// When the children do not fill the group, childAlignment places the block. Positions are set
// through anchors at the group's top-left corner.
//
// Grid groups place cells of cellSize from startCorner, filling rows first (startAxis
// Horizontal) or columns first, as many per line as fit or as the constraint says.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// Sizes an element asks for; a negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle (content size fitters).
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles (layout groups).
class ILayoutGroup : public ILayoutController {};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutUtility {
public:
    // The winning value over the enabled layout elements on the object: the highest priority,
    // then the largest value; 0 when nobody has an opinion. Preferred is at least minimum.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
};

class LayoutRebuilder {
public:
    // Rebuilds the layout of `rect` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Asks for a rebuild before the next frame is drawn.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

class LayoutGroup : public MonoBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o);
    ~LayoutGroup() override;

    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a);

    RectTransform* rectTransform() const;
    // The children that take part, as of the last size pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totals_[0][0]; }
    float preferredWidth() const override { return totals_[0][1]; }
    float flexibleWidth() const override { return totals_[0][2]; }
    float minHeight() const override { return totals_[1][0]; }
    float preferredHeight() const override { return totals_[1][1]; }
    float flexibleHeight() const override { return totals_[1][2]; }

    // A cheap summary of which children are active, to notice changes the group is not told of.
    unsigned ChildrenSignature() const;
    unsigned lastSignature() const { return signature_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;
    void SetDirty();
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totals_[axis][0]; }
    float GetTotalPreferredSize(int axis) const { return totals_[axis][1]; }
    float GetTotalFlexibleSize(int axis) const { return totals_[axis][2]; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child at the group's top-left corner and places it at `pos` along the axis
    // (from the left or from the top), optionally sizing it.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void ReadGroupProperties(const nlohmann::json& props);
    void WriteGroupProperties(nlohmann::json& props) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totals_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    unsigned signature_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float s);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool b);
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool b);
    bool childControlWidth() const { return control_[0]; }
    void set_childControlWidth(bool b);
    bool childControlHeight() const { return control_[1]; }
    void set_childControlHeight(bool b);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    // "spacing", "childForceExpandWidth", "childForceExpandHeight", "childControlWidth",
    // "childControlHeight", plus "padding" ({"left", "right", "top", "bottom"}) and
    // "childAlignment" ("UpperLeft" ... "LowerRight").
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 s);
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 s);
    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a);
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n);  // at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Template properties: "cellSize", "spacing" ([x, y]), "startCorner" ("UpperLeft",
    // "UpperRight", "LowerLeft", "LowerRight"), "startAxis" ("Horizontal", "Vertical"),
    // "constraint" ("Flexible", "FixedColumnCount", "FixedRowCount"), "constraintCount",
    // "padding", "childAlignment".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

private:
    void SetCellsAlongAxis(int axis);
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

class ContentSizeFitter : public MonoBehaviour, public ILayoutSelfController {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& o) = default;
    ~ContentSizeFitter() override;

    FitMode horizontalFit() const { return fit_[0]; }
    void set_horizontalFit(FitMode m);
    FitMode verticalFit() const { return fit_[1]; }
    void set_verticalFit(FitMode m);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Template properties: "horizontalFit", "verticalFit" ("Unconstrained", "MinSize",
    // "PreferredSize").
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

namespace uidetail {
// The enabled layout controllers (groups and fitters) in the scene, for the automatic pass.
std::vector<Behaviour*>& LayoutControllers();
// Runs the automatic pass when something changed; returns whether it ran.
bool RunAutomaticLayout(bool force);
}  // namespace uidetail

}  // namespace engine
