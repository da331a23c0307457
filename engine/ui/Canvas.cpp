/*
 * Fits root canvases to the screen or to a camera's view, and answers which canvas, sorting order,
 * camera and group settings apply to an object. Enabled canvases sit in a shared list; a
 * registered step, and the changes that affect placement, run PlaceRootCanvases over it. Mode and
 * camera come from the topmost enabled canvas, so nested canvases follow their root. Group alpha,
 * interactability and raycast blocking are not cached but worked out by walking up the parents on
 * each query.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace uidetail {
// The first use both creates the list and registers the placement step, so no canvas can be listed
// without the step being in place. The list is never deleted.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    static auto* v = [] {
        UiSystem::SetStep(UiSystem::Step::CanvasPlacement, [] { PlaceRootCanvases(); });
        return new std::vector<Ref<Canvas>>();
    }();
    return *v;
}

// Returns the first active raycaster on the canvas's own object, or null; a disabled one is passed
// over in favour of the next.
GraphicRaycaster* RaycasterOf(const Canvas* canvas) {
    if (!canvas || !canvas->gameObject()) return nullptr;
    for (auto* r : canvas->gameObject()->GetComponents<GraphicRaycaster>())
        if (r->isActiveAndEnabled()) return r;
    return nullptr;
}

namespace {
bool Same2(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Writes only the properties that differ from the wanted ones, so a pass over a settled canvas
// leaves its transform alone. World-space canvases keep whatever transform they were given.
void Place(Canvas* c) {
    auto* rt = c->rectTransform();
    if (!rt) return;
    RenderMode mode = c->renderMode();
    Camera* cam = c->worldCamera();
    if (mode == RenderMode::WorldSpace) return;
    // Without a camera there is no view to fit, so the canvas is shown as an overlay. Only the
    // local copy of the mode changes; assigning a camera later brings the stored mode back into
    // effect.
    if (mode == RenderMode::ScreenSpaceCamera && !cam) mode = RenderMode::ScreenSpaceOverlay;
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // Overlay layout uses one unit per pixel. With the pivot in the middle, a centre at (w/2, h/2)
    // makes the canvas cover 0..w by 0..h.
    Vector3 position{w / 2, h / 2, 0};
    Quaternion rotation = Quaternion::identity();
    float scale = 1.0f;
    if (mode == RenderMode::ScreenSpaceCamera) {
        const Transform* ct = cam->transform();
        rotation = ct->rotation();
        position = ct->position() + rotation * Vector3{0, 0, c->planeDistance()};
        // The height the camera sees at the plane distance, shared out over the screen's pixels.
        // An orthographic size of 5 on a 1000 pixel high screen gives 10 / 1000 = 0.01 units per
        // pixel, so the canvas fills the view exactly.
        const float viewHeight = cam->orthographic()
                                     ? 2 * cam->orthographicSize()
                                     : 2 * c->planeDistance() * std::tan(cam->fieldOfView() * 0.5f * kDeg2Rad);
        scale = viewHeight / h;
    }
    // Anchors, pivot and size belong to this function in both screen-space modes; values set from
    // elsewhere are replaced at the next pass.
    if (!Same2(rt->anchorMin(), {0, 0})) rt->set_anchorMin({0, 0});
    if (!Same2(rt->anchorMax(), {0, 0})) rt->set_anchorMax({0, 0});
    if (!Same2(rt->pivot(), {0.5f, 0.5f})) rt->set_pivot({0.5f, 0.5f});
    if (!Same2(rt->sizeDelta(), {w, h})) rt->set_sizeDelta({w, h});
    const Vector3 s{scale, scale, scale};
    const Vector3 ls = rt->lossyScale();
    // The tolerance is relative to the wanted scale, because camera canvases can be very small: at
    // 0.01 a fixed 1e-6 would already be a visible share. Rounding in the accumulated scale must
    // not cause a write on every pass.
    if (std::fabs(ls.x - s.x) > 1e-6f * s.x || std::fabs(ls.y - s.y) > 1e-6f * s.y || std::fabs(ls.z - s.z) > 1e-6f * s.z) {
        const Transform* p = rt->parent();
        const Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // The local scale is the wanted world scale divided by the parent's: 1 under a parent
        // scaled by 2 gives 0.5. For a parent scale near zero the value is used undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        rt->set_localScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
    }
    if (!(rt->rotation() == rotation)) rt->set_rotation(rotation);
    // The allowed error grows with the distance from the origin, as float precision drops: about
    // 0.1 at a distance of 1000.
    if (Vector3::Distance(rt->position(), position) > 1e-4f * std::max(1.0f, position.magnitude()))
        rt->set_position(position);
}
}  // namespace

void PlaceRootCanvases() {
    auto& list = EnabledCanvases();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& r) { return !r; }), list.end());
    // Works on a copy, since writing to transforms can run code that enables or disables canvases
    // and so changes the list. Each reference is checked again when its turn comes.
    const auto copy = list;
    for (const auto& r : copy)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) Place(c);
}
}  // namespace uidetail

namespace {
// These texts are the stored form of the mode for both reading and writing, so their order has to
// follow the RenderMode values.
const char* const kRenderModes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};

// The nearest enabled canvas strictly above `go`.
Canvas* CanvasAbove(const GameObject* go) {
    // Starts at the parent, so an object's own canvas is never found. Disabled canvases are
    // skipped and the search goes on above them.
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

// The camera reference is copied as it is and still names the original's camera until
// RemapReferences runs.
Canvas::Canvas(const Canvas& o)
    : MonoBehaviour(o),
      renderMode_(o.renderMode_),
      worldCamera_(o.worldCamera_),
      planeDistance_(o.planeDistance_),
      sortingOrder_(o.sortingOrder_),
      overrideSorting_(o.overrideSorting_),
      pixelPerfect_(o.pixelPerfect_) {}

Canvas::~Canvas() = default;

// Null when the object has a plain Transform; Place then leaves the canvas alone.
RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Depends on which canvases are enabled: disabling the one above turns a nested canvas into a
// root.
bool Canvas::isRootCanvas() const { return !gameObject() || !CanvasAbove(gameObject()); }

// Each step moves strictly upwards, so the loop ends at a canvas with no enabled canvas above it,
// which may be this one.
Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    while (top->gameObject()) {
        Canvas* up = CanvasAbove(top->gameObject());
        if (!up) break;
        top = up;
    }
    return const_cast<Canvas*>(top);
}

// A nested canvas reports its root's mode. Its own stored value is kept and counts once it becomes
// a root itself.
RenderMode Canvas::renderMode() const { return rootCanvas()->renderMode_; }
Camera* Canvas::worldCamera() const { return rootCanvas()->worldCamera_.get(); }

void Canvas::set_renderMode(RenderMode m) {
    renderMode_ = m;
    UiSystem::MarkLayoutChanged();
    // Placed at once, so code that reads the transform right after the call sees the new layout
    // without waiting for the next step.
    if (isActiveAndEnabled()) uidetail::PlaceRootCanvases();
}

void Canvas::set_worldCamera(Camera* c) {
    worldCamera_ = c;
    UiSystem::MarkLayoutChanged();
    if (isActiveAndEnabled()) uidetail::PlaceRootCanvases();
}

void Canvas::set_planeDistance(float d) {
    planeDistance_ = d;
    UiSystem::MarkLayoutChanged();
    if (isActiveAndEnabled()) uidetail::PlaceRootCanvases();
}

// Without the override the order comes from the nearest canvas above, which may inherit in turn.
// Under a root with order 5, a nested canvas storing 9 reports 5, and 9 once overrideSorting is
// set.
int Canvas::sortingOrder() const {
    if (overrideSorting_ || !gameObject()) return sortingOrder_;
    Canvas* up = CanvasAbove(gameObject());
    return up ? up->sortingOrder() : sortingOrder_;
}

void Canvas::set_sortingOrder(int order) { sortingOrder_ = order; UiSystem::MarkDrawChanged(); }
void Canvas::set_overrideSorting(bool o) { overrideSorting_ = o; UiSystem::MarkDrawChanged(); }
void Canvas::set_pixelPerfect(bool p) { pixelPerfect_ = p; UiSystem::MarkDrawChanged(); }

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        // Null when no camera is assigned, the same answer as for an overlay, which matches the
        // fallback in Place.
        case RenderMode::ScreenSpaceCamera: return root->worldCamera_.get();
        // Falls back to the main camera, which can itself be null.
        case RenderMode::WorldSpace: return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

void Canvas::ForceUpdateCanvases() { UiSystem::Refresh(); }

void Canvas::OnEnable() {
    UiSystem::Install();
    auto& list = uidetail::EnabledCanvases();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Canvas>& r) { return !r; }), list.end());
    list.emplace_back(this);
    UiSystem::MarkLayoutChanged();
    uidetail::PlaceRootCanvases();
}

void Canvas::OnDisable() {
    auto& list = uidetail::EnabledCanvases();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<Canvas>& r) { return !r || r.get() == this; }),
               list.end());
    UiSystem::MarkLayoutChanged();
}

void Canvas::OnTransformParentChanged() {
    UiSystem::MarkLayoutChanged();
    // A new parent can turn a root into a nested canvas or back, and its scale enters the local
    // scale, so placement is redone now.
    if (isActiveAndEnabled()) uidetail::PlaceRootCanvases();
}

void Canvas::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Opt(p, "renderMode", [&](const nlohmann::json& j) { renderMode_ = ToEnum<RenderMode>(j, kRenderModes); });
    Opt(p, "worldCamera", [&](const nlohmann::json& j) { worldCamera_ = ctx.Resolve<Camera>(j); });
    Opt(p, "planeDistance", [&](const nlohmann::json& j) { planeDistance_ = ToFloat(j); });
    Opt(p, "sortingOrder", [&](const nlohmann::json& j) { sortingOrder_ = ToInt(j); });
    Opt(p, "overrideSorting", [&](const nlohmann::json& j) { overrideSorting_ = ToBool(j); });
    Opt(p, "pixelPerfect", [&](const nlohmann::json& j) { pixelPerfect_ = ToBool(j); });
}

void Canvas::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    p["renderMode"] = FromEnum(renderMode_, kRenderModes);
    // The key is left out when there is no camera, so no empty reference is stored.
    if (worldCamera_) p["worldCamera"] = MakeRef(this, worldCamera_.get());
    p["planeDistance"] = planeDistance_;
    p["sortingOrder"] = sortingOrder_;
    p["overrideSorting"] = overrideSorting_;
    p["pixelPerfect"] = pixelPerfect_;
}

void Canvas::RemapReferences(const ReferenceMap& map) { map.RemapInPlace(worldCamera_); }

// ---- CanvasGroup ----

void CanvasGroup::Changed(bool interactivity) {
    UiSystem::MarkDrawChanged();
    // Listeners are told only about changes that can alter InteractableAt; alpha and raycast
    // blocking are looked up when needed and just require a redraw.
    if (!interactivity || !gameObject()) return;
    for (auto* l : gameObject()->GetComponentsInChildren<ICanvasGroupListener>(true)) l->OnCanvasGroupChanged();
}

void CanvasGroup::set_alpha(float a) {
    // NaN would pass through the clamp and never equal the stored alpha, so every non-finite
    // value, infinity included, becomes 0.
    a = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f;
    if (a == alpha_) return;
    alpha_ = a;
    Changed(false);
}
void CanvasGroup::set_interactable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    Changed(true);
}
void CanvasGroup::set_blocksRaycasts(bool b) {
    if (b == blocksRaycasts_) return;
    blocksRaycasts_ = b;
    Changed(false);
}
void CanvasGroup::set_ignoreParentGroups(bool i) {
    if (i == ignoreParentGroups_) return;
    ignoreParentGroups_ = i;
    // Cutting off the parent groups can change the interactable result for everything below, so
    // listeners are told here too.
    Changed(true);
}

// A group counts in the upward walks only while active and enabled, so switching it on or off can
// change the answer for its whole subtree.
void CanvasGroup::OnEnable() { UiSystem::Install(); Changed(true); }
void CanvasGroup::OnDisable() { Changed(true); }

namespace {
// Calls f for each active group from `go` up to the root; f returns false to end the walk early. A
// group that ignores its parents ends it as well, but only after the other groups on the same
// object have been visited. A null object has no groups.
template <class F>
void ForEachGroupUp(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!f(g)) return;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

// Alphas multiply: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group ignores its parents.
// Without any group the result is 1.
float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    ForEachGroupUp(go, [&](const CanvasGroup* g) { a *= g->alpha(); return true; });
    return a;
}

// One group that is not interactable decides the result, so the walk stops there.
bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    ForEachGroupUp(go, [&](const CanvasGroup* g) { ok = ok && g->interactable(); return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    ForEachGroupUp(go, [&](const CanvasGroup* g) { ok = ok && g->blocksRaycasts(); return ok; });
    return ok;
}

void CanvasGroup::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    Opt(p, "alpha", [&](const nlohmann::json& j) {
        const float a = ToFloat(j);
        // Same rule as set_alpha, repeated because the field is written directly without notifying
        // listeners.
        alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f;
    });
    Opt(p, "interactable", [&](const nlohmann::json& j) { interactable_ = ToBool(j); });
    Opt(p, "blocksRaycasts", [&](const nlohmann::json& j) { blocksRaycasts_ = ToBool(j); });
    Opt(p, "ignoreParentGroups", [&](const nlohmann::json& j) { ignoreParentGroups_ = ToBool(j); });
}

void CanvasGroup::WriteProperties(nlohmann::json& p) const {
    p["alpha"] = alpha_;
    p["interactable"] = interactable_;
    p["blocksRaycasts"] = blocksRaycasts_;
    p["ignoreParentGroups"] = ignoreParentGroups_;
}

// ---- GraphicRaycaster ----

void GraphicRaycaster::OnEnable() { UiSystem::Install(); UiSystem::MarkDrawChanged(); }
// RaycasterOf passes over disabled raycasters, so its answer for this canvas can change here.
void GraphicRaycaster::OnDisable() { UiSystem::MarkDrawChanged(); }

void GraphicRaycaster::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    uijson::Opt(p, "ignoreReversedGraphics", [&](const nlohmann::json& j) { ignoreReversedGraphics_ = uijson::ToBool(j); });
}

void GraphicRaycaster::WriteProperties(nlohmann::json& p) const { p["ignoreReversedGraphics"] = ignoreReversedGraphics_; }

}  // namespace engine
