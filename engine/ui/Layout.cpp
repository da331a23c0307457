/*
 * Sizes and places the children of horizontal, vertical and grid groups, and fits rectangles to
 * their content. Enabled groups and fitters register in one shared list; the UI's Layout step
 * walks it and rebuilds the top-most affected rectangles when the layout version or a group's
 * children have changed. A rebuild handles the horizontal axis completely before the vertical one,
 * and on each axis calculates sizes from the leaves up, then sets rectangles from the root down.
 * Groups keep the calculated totals between those two passes, so setting an axis relies on that
 * axis having been calculated first.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Row by row, three to a row: index % 3 is the column and index / 3 the row, the same split
// GetAlignmentOnAxis makes. Reordering the names would break that match.
const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
// Index % 2 tells left from right and index / 2 upper from lower, as SetCellsAlongAxis splits the
// start corner.
const char* const kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
const char* const kAxes[] = {"Horizontal", "Vertical"};
const char* const kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
const char* const kFits[] = {"Unconstrained", "MinSize", "PreferredSize"};

// Returns a reference so that callers can write one axis of a vector and leave the other as it
// was.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A component that is not a Behaviour has no enabled state to ask for, so it takes part as it is.
bool Takes(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// Asks the layout elements on one object for a value: the highest priority with a usable answer
// wins, and among equals the largest. A negative or non-finite answer means no opinion and leaves
// lower priorities standing. If priority 0 says 50 and priority 1 says -1, the result is 50; if
// priority 1 says 30, it is 30. With no usable answer the fallback is returned.
template <class F>
float LayoutProperty(const RectTransform* rect, F&& prop, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !Takes(c.get())) continue;
        const int priority = e->layoutPriority();
        if (priority < bestPriority) continue;
        const float v = prop(e);
        // This test must come before bestPriority is raised, or an element without an opinion
        // would shut out the lower priorities.
        if (v < 0 || !std::isfinite(v)) continue;
        if (priority > bestPriority) {
            best = v;
            bestPriority = priority;
        } else if (v > best) {
            best = v;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) {
    return axis == 0 ? LayoutProperty(r, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : LayoutProperty(r, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

// Never below the minimum: a minimum of 80 with a preferred size of 50 gives 80. The groups count
// on this order when they interpolate between the two.
float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
    const float pref = axis == 0 ? LayoutProperty(r, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                                 : LayoutProperty(r, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    return std::max(GetMinSize(r, axis), pref);
}

// An element that answers -1, as a grid does, ends up with the fallback 0 and claims no share of
// spare room.
float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return axis == 0 ? LayoutProperty(r, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : LayoutProperty(r, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

// ---- rebuilding ----

namespace {
// Lists parents before their descendants, so walking the result backwards gives children before
// parents. An inactive object cuts off its whole subtree.
void CollectActive(Transform* t, std::vector<GameObject*>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    out.push_back(go);
    for (Transform* c : t->children()) CollectActive(c, out);
}

// Runs the four passes over one subtree. The horizontal rectangles are final before any vertical
// size is calculated, because a height can depend on the width: a flexible grid counts its rows
// from the width it was given.
void RebuildSubtree(RectTransform* root) {
    std::vector<GameObject*> nodes;
    CollectActive(root, nodes);
    for (int axis = 0; axis < 2; ++axis) {
        // Sizes: children before parents.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            // The calls below go through a separate list of Refs, so a call that adds or removes
            // components does not disturb the loop. Each one is checked again just before its
            // turn, since an earlier call may have destroyed or disabled it.
            std::vector<Ref<Component>> comps;
            for (auto& c : (*it)->components())
                if (dynamic_cast<ILayoutElement*>(c.get()) && Takes(c.get())) comps.emplace_back(c.get());
            for (auto& r : comps)
                if (Component* c = r.get(); c && Takes(c)) {
                    auto* e = dynamic_cast<ILayoutElement*>(c);
                    if (axis == 0) e->CalculateLayoutInputHorizontal();
                    else e->CalculateLayoutInputVertical();
                }
        }
        // Rectangles: parents before children; on one object the fitters first.
        for (GameObject* go : nodes) {
            // The node list was made before any callback ran, so an object may have been destroyed
            // or switched off since.
            if (go->destroyed() || !go->activeInHierarchy()) continue;
            // A fitter changes the object's own rectangle and a group reads that rectangle to
            // place its children. In the other order the children would be placed in the old size.
            std::vector<Ref<Component>> self, groups;
            for (auto& c : go->components()) {
                if (!Takes(c.get())) continue;
                if (dynamic_cast<ILayoutSelfController*>(c.get())) self.emplace_back(c.get());
                else if (dynamic_cast<ILayoutController*>(c.get())) groups.emplace_back(c.get());
            }
            for (auto* list : {&self, &groups})
                for (auto& r : *list)
                    if (Component* c = r.get(); c && Takes(c)) {
                        auto* ctl = dynamic_cast<ILayoutController*>(c);
                        if (axis == 0) ctl->SetLayoutHorizontal();
                        else ctl->SetLayoutVertical();
                    }
        }
    }
}

// Only an enabled group counts. A fitter alone sizes its own object and does not tie the
// children's rectangles to it.
bool IsLayoutGroupOn(const GameObject* go) {
    for (auto& c : go->components())
        if (dynamic_cast<ILayoutGroup*>(c.get()) && Takes(c.get())) return true;
    return false;
}

// The top-most rect transform of the chain of layout groups above `rect`.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect->parentRectTransform(); p; p = p->parentRectTransform()) {
        // The first parent without an active group ends the chain, even if there is a group
        // further up. With A (group) > B (no group) > C (group) > D, the root for D is C.
        if (!IsLayoutGroupOn(p->gameObject())) break;
        root = p;
    }
    return root;
}
}  // namespace

// Rebuilds this rectangle and what lies below it, at once. It does not climb to the layout root,
// so groups above keep their placement, and it leaves RunAutomaticLayout's record of the last
// version alone.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || rect->destroyed() || !rect->gameObject()->activeInHierarchy()) return;
    RebuildSubtree(rect);
}

// The rectangle is only tested for null and not remembered: the mark applies to the whole UI, and
// the next automatic run then rebuilds all registered roots.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect) UiSystem::MarkLayoutChanged();
}

namespace uidetail {
// The shared list of enabled groups and fitters. Its first use also hooks the automatic layout
// into the UI's Layout step. The vector is deliberately never deleted, so component destructors
// that run during program exit still have a list to remove themselves from.
std::vector<Behaviour*>& LayoutControllers() {
    static auto* v = [] {
        UiSystem::SetStep(UiSystem::Step::Layout, [] { RunAutomaticLayout(false); });
        return new std::vector<Behaviour*>();
    }();
    return *v;
}

// Returns whether a rebuild ran. Without force it does so only when the layout version differs
// from the one recorded after the last run, or when a group's children no longer match the
// signature it stored.
bool RunAutomaticLayout(bool force) {
    static unsigned done = ~0u;
    auto& list = LayoutControllers();
    if (!force) {
        bool changed = UiSystem::layoutVersion() != done;
        // Catches changes that nobody marked, such as a child being switched on or off. The scan
        // is skipped when the version already differs.
        if (!changed)
            for (Behaviour* b : list)
                if (auto* g = dynamic_cast<LayoutGroup*>(b); g && g->ChildrenSignature() != g->lastSignature()) {
                    changed = true;
                    break;
                }
        if (!changed) return false;
    }
    // Held as Refs because rebuilding one root can destroy another before its turn comes.
    std::vector<Ref<RectTransform>> candidates;
    std::unordered_set<const Transform*> seen;
    for (Behaviour* b : list) {
        auto* rt = dynamic_cast<RectTransform*>(b->transform());
        if (!rt || !b->isActiveAndEnabled()) continue;
        RectTransform* root = LayoutRoot(rt);
        // Several controllers often share a root; the set keeps it from being rebuilt once for
        // each of them.
        if (seen.insert(root).second) candidates.emplace_back(root);
    }
    // A root inside another root's subtree is rebuilt with it.
    std::vector<Ref<RectTransform>> roots;
    for (auto& c : candidates) {
        bool nested = false;
        // Looks through all ancestors, not just the direct parent, because a chain of groups may
        // be interrupted. In the A > B > C example both A and C are roots, but C is reached while
        // A is rebuilt.
        for (const Transform* t = c->parent(); t && !nested; t = t->parent()) nested = seen.count(t) != 0;
        if (!nested) roots.push_back(c);
    }
    for (auto& r : roots)
        if (RectTransform* rt = r.get()) RebuildSubtree(rt);
    // A rebuild that leaves things as they were settles here; one that keeps moving is run again
    // next frame rather than looping now.
    done = UiSystem::layoutVersion();
    return true;
}
}  // namespace uidetail

// ---- LayoutGroup ----

LayoutGroup::LayoutGroup(const LayoutGroup& o)
    : MonoBehaviour(o), ILayoutElement(o), ILayoutGroup(o), padding_(o.padding_), childAlignment_(o.childAlignment_) {}

// The shared list holds raw pointers, so a destroyed group must not stay in it. If OnDisable has
// already removed it, this finds nothing to erase.
LayoutGroup::~LayoutGroup() {
    auto& list = uidetail::LayoutControllers();
    list.erase(std::remove(list.begin(), list.end(), static_cast<Behaviour*>(this)), list.end());
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::SetDirty() { UiSystem::MarkLayoutChanged(); }

void LayoutGroup::set_padding(const RectOffset& p) { padding_ = p; SetDirty(); }
void LayoutGroup::set_childAlignment(TextAnchor a) { childAlignment_ = a; SetDirty(); }

// The search before the push keeps each group in the list once, however often it is enabled.
void LayoutGroup::OnEnable() {
    UiSystem::Install();
    auto& list = uidetail::LayoutControllers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    SetDirty();
}

// Children keep the rectangles they were last given. The layout is still marked, since groups
// further up may now come out differently.
void LayoutGroup::OnDisable() {
    auto& list = uidetail::LayoutControllers();
    list.erase(std::remove(list.begin(), list.end(), static_cast<Behaviour*>(this)), list.end());
    SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

// Hash of the children's ids, order and own active flags. The flag takes the lowest bit, so child
// 7 goes in as 15 when active and 14 when not. Multiplying after each child makes the order count;
// unsigned overflow wraps and is harmless.
unsigned LayoutGroup::ChildrenSignature() const {
    unsigned h = 2166136261u;
    if (!transform()) return h;
    for (Transform* c : transform()->children()) {
        h ^= static_cast<unsigned>(c->GetInstanceID()) * 2u + (c->gameObject()->activeSelf() ? 1u : 0u);
        h *= 16777619u;
    }
    return h;
}

// Fills the list that later passes on both axes use, in sibling order, which is also the layout
// order. Children that are inactive or have no RectTransform are left out.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    // Stored from the same state as the list, so RunAutomaticLayout can tell when the list has
    // gone stale.
    signature_ = ChildrenSignature();
    if (!transform()) return;
    for (Transform* c : transform()->children()) {
        auto* rc = dynamic_cast<RectTransform*>(c);
        if (rc && c->gameObject()->activeInHierarchy()) rectChildren_.push_back(rc);
    }
}

// The horizontal calculation comes first in a rebuild, so the children are gathered here and the
// vertical one reuses them. Overrides have to call this before they read rectChildren_.
void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

// Slots are minimum, preferred and flexible, in that order. Minimum and preferred include the
// padding.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totals_[axis][0] = min;
    totals_[axis][1] = preferred;
    totals_[axis][2] = flexible;
}

// Gives 0, 0.5 or 1 for left/top, centre and right/bottom. MiddleRight is 5: 5 % 3 = 2 gives 1
// horizontally, 5 / 3 = 1 gives 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Distance from the left or top edge to where the content begins. With width 200, padding 10 on
// both sides, content 100 and centre alignment, the surplus is 80 and the offset 10 + 40 = 50.
// Content that is too large gives a negative surplus, so centred content sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves a child without resizing it; pos is the distance from the parent's left or top edge to the
// child's near edge. Both anchors go to the parent's top-left corner, which makes sizeDelta the
// child's actual size.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    if (!child) return;
    child->set_anchorMin({0, 1});
    child->set_anchorMax({0, 1});
    Vector2 ap = child->anchoredPosition();
    const Vector2 sd = child->sizeDelta();
    const Vector2 pivot = child->pivot();
    // Y grows upwards while pos counts downwards, hence the minus signs, and the pivot is measured
    // from the bottom. With pos 10, height 40 and pivot 0.5 the result is -10 - 20 = -30.
    At(ap, axis) = axis == 0 ? pos + At(sd, axis) * At(pivot, axis) : -pos - At(sd, axis) * (1 - At(pivot, axis));
    child->set_anchoredPosition(ap);
}

// Also sets the size on this axis, and uses the new size for the pivot offset: pos 20, size 100
// and pivot 0.5 put the pivot at x = 70.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    child->set_anchorMin({0, 1});
    child->set_anchorMax({0, 1});
    Vector2 sd = child->sizeDelta();
    At(sd, axis) = size;
    child->set_sizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    At(ap, axis) = axis == 0 ? pos + size * At(pivot, axis) : -pos - size * (1 - At(pivot, axis));
    child->set_anchoredPosition(ap);
}

// Shared by all groups. It assigns the fields directly and, unlike the setters, does not mark the
// layout as changed.
void LayoutGroup::ReadGroupProperties(const nlohmann::json& p) {
    using namespace uijson;
    Opt(p, "padding", [&](const nlohmann::json& j) {
        if (!j.is_object()) throw std::invalid_argument("padding must be {left, right, top, bottom}");
        Opt(j, "left", [&](const nlohmann::json& v) { padding_.left = ToInt(v); });
        Opt(j, "right", [&](const nlohmann::json& v) { padding_.right = ToInt(v); });
        Opt(j, "top", [&](const nlohmann::json& v) { padding_.top = ToInt(v); });
        Opt(j, "bottom", [&](const nlohmann::json& v) { padding_.bottom = ToInt(v); });
    });
    Opt(p, "childAlignment", [&](const nlohmann::json& j) { childAlignment_ = ToEnum<TextAnchor>(j, kAnchors); });
}

void LayoutGroup::WriteGroupProperties(nlohmann::json& p) const {
    p["padding"] = {{"left", padding_.left}, {"right", padding_.right}, {"top", padding_.top}, {"bottom", padding_.bottom}};
    p["childAlignment"] = uijson::FromEnum(childAlignment_, kAnchors);
}

// ---- horizontal and vertical groups ----

void HorizontalOrVerticalLayoutGroup::set_spacing(float s) { spacing_ = s; SetDirty(); }
// In the per-axis arrays index 0 is the width and 1 the height, matching the axis argument used
// throughout.
void HorizontalOrVerticalLayoutGroup::set_childForceExpandWidth(bool b) { forceExpand_[0] = b; SetDirty(); }
void HorizontalOrVerticalLayoutGroup::set_childForceExpandHeight(bool b) { forceExpand_[1] = b; SetDirty(); }
void HorizontalOrVerticalLayoutGroup::set_childControlWidth(bool b) { control_[0] = b; SetDirty(); }
void HorizontalOrVerticalLayoutGroup::set_childControlHeight(bool b) { control_[1] = b; SetDirty(); }

// A child whose size the group does not control reports its current size as both minimum and
// preferred, so it cannot be squeezed or stretched.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    if (!control_[axis]) {
        min = At(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their cell grows while they keep their size and are
    // aligned inside it. A flexible value above 1 is kept.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

// Along the group's own direction the children add up; across it the largest one decides. A row
// with padding 10 + 10, spacing 5 and preferred widths 50 and 70 needs 20 + 55 + 75 - 5 = 145.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group's direction: the height of a horizontal group or
    // the width of a vertical one.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float mn, pref, flex;
        GetChildSizes(child, axis, mn, pref, flex);
        if (alongOtherAxis) {
            totalMin = std::max(mn + combinedPadding, totalMin);
            totalPreferred = std::max(pref + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += mn + spacing_;
            totalPreferred += pref + spacing_;
            totalFlexible += flex;
        }
    }
    // The loop adds a gap after every child, so the one after the last is taken off. An empty
    // group added none and keeps just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred at or above minimum, so the division in SetChildrenAlongAxis never has a
    // negative divisor.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children from the totals CalcAlongAxis stored and the size the rectangle has now,
// which may be smaller or larger than those totals.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = axis == 0 ? rt->rect().width : rt->rect().height;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    if (alongOtherAxis) {
        const float inner = size - combinedPadding;
        for (RectTransform* child : rectChildren_) {
            float mn, pref, flex;
            GetChildSizes(child, axis, mn, pref, flex);
            // A flexible child fills the inner space, others stop at their preferred size, and
            // none goes below its minimum. With size 200, inner 180, minimum 20 and preferred 50
            // the result is 180 or 50. The inner max keeps the upper bound from falling below the
            // lower one, which std::clamp requires.
            const float required = std::clamp(inner, mn, std::max(mn, flex > 0 ? size : pref));
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float inCell = (required - At(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexMultiplier = 0;
    // Room beyond the preferred sizes goes to the flexible children in proportion. With 100 to
    // spare and flexible values 1 and 3 the multiplier is 25, so they gain 25 and 75. If nothing
    // is flexible, the whole block is shifted by the alignment instead.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // The stored total already includes the padding and GetStartOffset adds it again, so it is
        // taken out first.
        if (GetTotalFlexibleSize(axis) == 0) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0) flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Between the two totals all children shrink by the same fraction: size 150 with minimum 100
    // and preferred 200 gives 0.5, halfway for each. Below the minimum the factor stays 0 and the
    // children overflow. Equal totals are skipped because they would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : rectChildren_) {
        float mn, pref, flex;
        GetChildSizes(child, axis, mn, pref, flex);
        float childSize = mathf::LerpUnclamped(mn, pref, minMaxLerp) + flex * flexMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned in its cell, which is wider than the child
            // when it is forced to expand.
            const float inCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell);
            // A negative cell must not pull the next child backwards.
            childSize = std::max(childSize, 0.0f);
        }
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    ReadGroupProperties(p);
    Opt(p, "spacing", [&](const nlohmann::json& j) { spacing_ = ToFloat(j); });
    Opt(p, "childForceExpandWidth", [&](const nlohmann::json& j) { forceExpand_[0] = ToBool(j); });
    Opt(p, "childForceExpandHeight", [&](const nlohmann::json& j) { forceExpand_[1] = ToBool(j); });
    Opt(p, "childControlWidth", [&](const nlohmann::json& j) { control_[0] = ToBool(j); });
    Opt(p, "childControlHeight", [&](const nlohmann::json& j) { control_[1] = ToBool(j); });
}

void HorizontalOrVerticalLayoutGroup::WriteProperties(nlohmann::json& p) const {
    WriteGroupProperties(p);
    p["spacing"] = spacing_;
    p["childForceExpandWidth"] = forceExpand_[0];
    p["childForceExpandHeight"] = forceExpand_[1];
    p["childControlWidth"] = control_[0];
    p["childControlHeight"] = control_[1];
}

// The base call gathers the children that CalcAlongAxis loops over, so it has to come first.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
// With isVertical set, axis 1 is the one where children add up, and axis 0 takes the widest child.
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- grid ----

void GridLayoutGroup::set_cellSize(Vector2 s) { cellSize_ = s; SetDirty(); }
void GridLayoutGroup::set_spacing(Vector2 s) { spacing_ = s; SetDirty(); }
void GridLayoutGroup::set_startCorner(Corner c) { startCorner_ = c; SetDirty(); }
void GridLayoutGroup::set_startAxis(Axis a) { startAxis_ = a; SetDirty(); }
void GridLayoutGroup::set_constraint(Constraint c) { constraint_ = c; SetDirty(); }
// At least 1, because the cell counts are divided by it.
void GridLayoutGroup::set_constraintCount(int n) { constraintCount_ = std::max(1, n); SetDirty(); }

namespace {
// Rounds up for non-negative a: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows. No children
// need none.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

// Without a constraint the grid can shrink to one column and prefers a roughly square shape: 7
// children give ceil(2.65) = 3 columns.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float ph = static_cast<float>(padding_.horizontal());
    // Each column is counted with a gap and one gap is taken off: three columns of 100 with
    // spacing 10 need 330 - 10 = 320 plus padding. The -1 leaves flexibility undecided for
    // LayoutUtility.
    SetLayoutInputForAxis(ph + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          ph + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The width read here was set in the horizontal pass of the same rebuild, so the number of
        // rows follows the final width.
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0.0f;
        const float step = cellSize_.x + spacing_.x;
        // The spacing is added to the width because the last cell needs no gap: (320 + 10) / 110
        // gives 3 columns. The small tolerance keeps a rounding error from dropping a column that
        // fits exactly, and a step of zero or less falls back to one column.
        const int perRow =
            step > 0 ? std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) / step)))
                     : 1;
        minRows = CeilDiv(n, perRow);
    }
    const float space = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred are the same, since the row count is already settled.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

// Every child gets the cell size, whatever size it would prefer itself.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : rectChildren_) {
            // Sizes cannot wait for the vertical pass: groups inside the cells read their own
            // width later in this horizontal pass.
            child->set_anchorMin({0, 1});
            child->set_anchorMax({0, 1});
            child->set_sizeDelta(cellSize_);
        }
        return;
    }
    // With no children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (n == 0) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const float width = rt->rect().width, height = rt->rect().height;
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        const float sx = cellSize_.x + spacing_.x, sy = cellSize_.y + spacing_.y;
        // A step of zero or less cannot fill the width, so all children count as fitting in one
        // line.
        countX = sx <= 0 ? n : std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) / sx)));
        countY = sy <= 0 ? n : std::max(1, static_cast<int>(std::floor((height - static_cast<float>(padding_.vertical()) + spacing_.y + 0.001f) / sy)));
    }
    // 1 means starting from the right or from the bottom; LowerLeft is 2 and gives cornerX 0,
    // cornerY 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    // perMain is the number of cells before wrapping. actualX and actualY cut the block down to
    // the cells in use, so that alignment works on those: two children in a grid of five columns
    // are centred as a block of two.
    int perMain, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        // With three cells per line, child 5 lands in column 2, row 1 when rows fill first, and in
        // column 1, row 2 when columns do.
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Positions are still measured from the top-left, so another start corner is reached by
        // mirroring the index: in three columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
    }
}

void GridLayoutGroup::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    ReadGroupProperties(p);
    Opt(p, "cellSize", [&](const nlohmann::json& j) { cellSize_ = ToVec2(j); });
    Opt(p, "spacing", [&](const nlohmann::json& j) { spacing_ = ToVec2(j); });
    Opt(p, "startCorner", [&](const nlohmann::json& j) { startCorner_ = ToEnum<Corner>(j, kCorners); });
    Opt(p, "startAxis", [&](const nlohmann::json& j) { startAxis_ = ToEnum<Axis>(j, kAxes); });
    Opt(p, "constraint", [&](const nlohmann::json& j) { constraint_ = ToEnum<Constraint>(j, kConstraints); });
    // The same lower limit as in set_constraintCount, as this writes the field directly.
    Opt(p, "constraintCount", [&](const nlohmann::json& j) { constraintCount_ = std::max(1, ToInt(j)); });
}

void GridLayoutGroup::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    WriteGroupProperties(p);
    p["cellSize"] = FromVec2(cellSize_);
    p["spacing"] = FromVec2(spacing_);
    p["startCorner"] = FromEnum(startCorner_, kCorners);
    p["startAxis"] = FromEnum(startAxis_, kAxes);
    p["constraint"] = FromEnum(constraint_, kConstraints);
    p["constraintCount"] = constraintCount_;
}

// ---- content size fitter ----

ContentSizeFitter::~ContentSizeFitter() {
    // As with the groups, the raw pointer must leave the shared list even if OnDisable did not
    // run.
    auto& list = uidetail::LayoutControllers();
    list.erase(std::remove(list.begin(), list.end(), static_cast<Behaviour*>(this)), list.end());
}

void ContentSizeFitter::set_horizontalFit(FitMode m) { fit_[0] = m; UiSystem::MarkLayoutChanged(); }
void ContentSizeFitter::set_verticalFit(FitMode m) { fit_[1] = m; UiSystem::MarkLayoutChanged(); }

// Fitters register like groups, so one on an object without any group is still laid out. Their
// children are not watched by signature; only the layout version brings them a new run.
void ContentSizeFitter::OnEnable() {
    UiSystem::Install();
    auto& list = uidetail::LayoutControllers();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    UiSystem::MarkLayoutChanged();
}

void ContentSizeFitter::OnDisable() {
    auto& list = uidetail::LayoutControllers();
    list.erase(std::remove(list.begin(), list.end(), static_cast<Behaviour*>(this)), list.end());
    UiSystem::MarkLayoutChanged();
}

// Takes the size from the elements on its own object, calculated just before in the same axis. A
// group there that prefers 145 gets a rectangle of 145 and then places its children with no
// surplus. Unconstrained leaves the axis untouched.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    const float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                      : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { HandleSelfFittingAlongAxis(0); }
// Runs after the whole horizontal pass, so a height that depends on the width is fitted to the new
// width.
void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

void ContentSizeFitter::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    Opt(p, "horizontalFit", [&](const nlohmann::json& j) { fit_[0] = ToEnum<FitMode>(j, kFits); });
    Opt(p, "verticalFit", [&](const nlohmann::json& j) { fit_[1] = ToEnum<FitMode>(j, kFits); });
}

// Writes the names from the table ReadProperties looks them up in, so both must keep using kFits.
void ContentSizeFitter::WriteProperties(nlohmann::json& p) const {
    p["horizontalFit"] = uijson::FromEnum(fit_[0], kFits);
    p["verticalFit"] = uijson::FromEnum(fit_[1], kFits);
}

}  // namespace engine
