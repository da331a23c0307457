/*
 * Keeps two descriptions of an element's place in step: the anchored position with its anchors,
 * and the local position that Transform code reads. Setters change the first and push it to the
 * local position through ApplyAnchoredPosition; a move from outside arrives in OnPlacementChanged
 * and is converted back. The applying_ flag keeps the first path from triggering the second. Sizes
 * are not cached: rect() asks the parent's rect(), and so on up the chain. EnsureSynced therefore
 * has to run before placement is used, since the parent may have changed unreported. The utility
 * functions at the end build on these rectangles to convert screen points.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
bool Same3(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// True when the anchors differ on either axis, meaning the element's size depends on its parent's.
bool Stretched(Vector2 mn, Vector2 mx) { return mn.x != mx.x || mn.y != mx.y; }
}  // namespace

RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      sizeDelta_(o.sizeDelta_),
      anchored_(o.anchored_) {
    o.EnsureSynced();
    anchored_ = o.anchored_;
    // Remembers the copied position, so that gaining a parent without moving is seen by
    // OnPlacementChanged as re-parenting, not as a deliberate move.
    lastLocal_ = localPosition();
    syncedParentId_ = -1;  // a copy places itself under whatever parent it gets
}

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Example: a parent 200 wide with its pivot in the middle has x = -100. Anchors 0 and 1 with pivot
// 0.5 sample at 0.5, giving offset 0; both anchors at 1 give 100. Without a parent rectangle the
// offset is zero and the anchored position equals the local one.
Vector2 RectTransform::AnchorOffset() const {
    const Rect pr = parentRect();
    const Vector2 ref = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * ref.x, pr.y + pr.height * ref.y};
}

void RectTransform::EnsureSynced() const {
    const int pid = parent() ? parent()->GetInstanceID() : 0;
    if (pid == syncedParentId_) return;
    auto* self = const_cast<RectTransform*>(this);
    // Recorded before applying, so a nested call during the update returns at once.
    self->syncedParentId_ = pid;
    self->ApplyAnchoredPosition();
    UiSystem::MarkLayoutChanged();
}

void RectTransform::ApplyAnchoredPosition() {
    const Vector3 lp = localPosition();
    const Vector2 want = AnchorOffset() + anchored_;
    if (lp.x != want.x || lp.y != want.y) {
        // set_localPosition can lead to OnPlacementChanged, which must not derive anchored_ again
        // from a position that was itself derived from it.
        applying_ = true;
        set_localPosition({want.x, want.y, lp.z});
        applying_ = false;
    }
    lastLocal_ = localPosition();
}

void RectTransform::RectChanged() {
    UiSystem::MarkLayoutChanged();
    for (Transform* c : children()) {
        auto* rc = dynamic_cast<RectTransform*>(c);
        if (!rc) continue;
        rc->EnsureSynced();
        rc->ApplyAnchoredPosition();
        // Only stretched children pass the change on. With equal anchors the size is sizeDelta
        // alone, so the child may move but its own rectangle, and all that hangs on it, stays the
        // same.
        if (Stretched(rc->anchorMin_, rc->anchorMax_)) rc->RectChanged();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureSynced();
    return anchored_;
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::set_anchorMin(Vector2 v) {
    EnsureSynced();
    if (Same(v, anchorMin_)) return;
    anchorMin_ = v;
    ApplyAnchoredPosition();
    RectChanged();
}

void RectTransform::set_anchorMax(Vector2 v) {
    EnsureSynced();
    if (Same(v, anchorMax_)) return;
    anchorMax_ = v;
    ApplyAnchoredPosition();
    RectChanged();
}

void RectTransform::set_pivot(Vector2 v) {
    EnsureSynced();
    if (Same(v, pivot_)) return;
    pivot_ = v;
    // The anchor point is sampled at the pivot, so with stretched anchors a new pivot also changes
    // the local position.
    ApplyAnchoredPosition();
    RectChanged();
}

void RectTransform::set_sizeDelta(Vector2 v) {
    EnsureSynced();
    if (Same(v, sizeDelta_)) return;
    sizeDelta_ = v;
    // The anchor offset does not depend on the element's own size, so the local position needs no
    // update here; only the children do.
    RectChanged();
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    EnsureSynced();
    anchored_ = v;
    ApplyAnchoredPosition();
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
    EnsureSynced();
    anchored_ = {v.x, v.y};
    const Vector2 want = AnchorOffset() + anchored_;
    applying_ = true;
    set_localPosition({want.x, want.y, v.z});
    applying_ = false;
    lastLocal_ = localPosition();
}

// Moves the lower-left corner and leaves the upper-right one in place. Example: size 100, pivot
// 0.5, anchored at 0, so the corners are -50 and 50. Setting -30 gives d = 20, size 80 and
// position 10, hence corners -30 and 50.
void RectTransform::set_offsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    const Vector2 a = anchoredPosition();
    set_sizeDelta(sizeDelta_ - d);
    set_anchoredPosition({a.x + d.x * (1 - pivot_.x), a.y + d.y * (1 - pivot_.y)});
}

void RectTransform::set_offsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    const Vector2 a = anchoredPosition();
    set_sizeDelta(sizeDelta_ + d);
    set_anchoredPosition({a.x + d.x * pivot_.x, a.y + d.y * pivot_.y});
}

// Example: parent width 200, anchors 0 to 1 and sizeDelta -20 give width 180; with pivot 0.5 the
// rectangle starts at -90.
Rect RectTransform::rect() const {
    EnsureSynced();
    const Rect pr = parentRect();
    const Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    auto c = localCorners();
    const Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint(p);
    return c;
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const auto c = localCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const auto c = worldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect pr = parentRect();
    Vector2 sd = sizeDelta_;
    // Solves the size formula of rect() for sizeDelta: size 150 in a parent 200 wide with anchors
    // 0 to 1 needs -50.
    if (i == 0) sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    Vector2 ap = anchoredPosition();
    if (vertical) {
        amin.y = amax.y = anchor;
        sd.y = size;
        // The position is measured from the anchored edge to the pivot, negative when going
        // inwards from the top or right. Inset 10, size 40 and pivot 0.5 give 30 from the bottom,
        // -30 from the top.
        ap.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        amin.x = amax.x = anchor;
        sd.x = size;
        ap.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    set_anchorMin(amin);
    set_anchorMax(amax);
    set_sizeDelta(sd);
    set_anchoredPosition(ap);
}

Matrix4x4 RectTransform::LocalMatrix() const {
    EnsureSynced();
    return Transform::LocalMatrix();
}

void RectTransform::OnPlacementChanged() {
    Transform::OnPlacementChanged();
    UiSystem::MarkDrawChanged();
    if (applying_) return;
    const Vector3 lp = localPosition();
    const int pid = parent() ? parent()->GetInstanceID() : 0;
    if (pid != syncedParentId_ && Same3(lp, lastLocal_)) {
        // Re-parented without keeping the world position, or instantiated: keep the anchoring.
        EnsureSynced();
        return;
    }
    // Moved on purpose (a new local or world position): the anchored position follows.
    syncedParentId_ = pid;
    // AnchorOffset already uses the current parent. With an offset of -100, a move to x = -70
    // stores 30.
    anchored_ = Vector2{lp.x, lp.y} - AnchorOffset();
    lastLocal_ = lp;
}

void RectTransform::OnParentChanged() {
    Transform::OnParentChanged();
    EnsureSynced();
    UiSystem::MarkLayoutChanged();
    // A stretched element takes a new size from its new parent; its children follow.
    RectChanged();
}

void RectTransform::OnTransformChildrenChanged() {
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->EnsureSynced();
    UiSystem::MarkLayoutChanged();
}

void RectTransform::ReadProperties(const nlohmann::json& props, TemplateContext& ctx) {
    using namespace uijson;
    Opt(props, "anchorMin", [&](const nlohmann::json& j) { anchorMin_ = ToVec2(j); });
    Opt(props, "anchorMax", [&](const nlohmann::json& j) { anchorMax_ = ToVec2(j); });
    Opt(props, "pivot", [&](const nlohmann::json& j) { pivot_ = ToVec2(j); });
    Opt(props, "sizeDelta", [&](const nlohmann::json& j) { sizeDelta_ = ToVec2(j); });
    // Anchors and pivot are in place and the parent is settled before the base class reads
    // localPosition, so its conversion to an anchored position uses the new values.
    EnsureSynced();
    Transform::ReadProperties(props, ctx);  // localPosition sets the anchored position
    Opt(props, "anchoredPosition", [&](const nlohmann::json& j) { anchored_ = ToVec2(j); });
    ApplyAnchoredPosition();
    // The fields above were written without their setters, so the children are updated once here.
    RectChanged();
}

void RectTransform::WriteProperties(nlohmann::json& props) const {
    using namespace uijson;
    Transform::WriteProperties(props);
    props["anchorMin"] = FromVec2(anchorMin_);
    props["anchorMax"] = FromVec2(anchorMax_);
    props["pivot"] = FromVec2(pivot_);
    props["sizeDelta"] = FromVec2(sizeDelta_);
    props["anchoredPosition"] = FromVec2(anchoredPosition());
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
    world = {};
    if (!rect) return false;
    Ray ray;
    if (cam) ray = cam->ScreenPointToRay(sp);
    else ray = {{sp.x, sp.y, -1000.0f}, {0, 0, 1}};
    const Vector3 normal = rect->rotation() * Vector3{0, 0, -1};
    const Vector3 point = rect->position();
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    // The sign of the normal cancels out, and a negative t is accepted, so a plane behind the
    // ray's origin also counts as met.
    const float t = Vector3::Dot(point - ray.origin, normal) / denom;
    if (!std::isfinite(t)) return false;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
    local = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
    const Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 sp, const Camera* cam) {
    Vector2 local;
    // A null rect fails here, before it is dereferenced below.
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    const Rect r = rect->rect();
    // Edges count as inside, so that touches on a border land on the element.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* cam) {
    if (!rect) return {};
    const auto c = rect->worldCorners();
    // Every corner is compared because rotation or the camera can put any of them outermost: a
    // square of side 100 turned by 45 degrees gives a box about 141 wide.
    Vector2 mn = WorldToScreenPoint(cam, c[0]), mx = mn;
    for (std::size_t i = 1; i < 4; ++i) {
        const Vector2 p = WorldToScreenPoint(cam, c[i]);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

}  // namespace engine
