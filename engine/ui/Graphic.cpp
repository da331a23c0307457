/*
 * Builds UI meshes on demand and tells UiSystem which kind of change took place. Setters and mesh
 * effects only raise a dirty flag; the work happens when mesh() is next read, which has the
 * graphic fill a VertexHelper, lets the enabled modifiers on the same object rewrite it, and
 * caches the result. Colour is written into the vertices and so costs a rebuild, while tint stays
 * outside the mesh. Masks build no geometry here; they report whether they apply and flag draw
 * changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// ---- VertexHelper ----

void VertexHelper::AddTriangle(int a, int b, int c) {
    // Checked against the vertices present now, so a triangle's vertices must be added before it.
    // One bad index drops the whole triangle.
    const int n = currentVertCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Offsets the indices so that the quad can be appended to a helper that already holds
    // vertices. The two triangles share the diagonal from corner 0 to corner 2.
    const int start = currentVertCount();
    for (const auto& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddQuad(Vector2 mn, Vector2 mx, Color color, Vector2 uvMin, Vector2 uvMax) {
    const UIVertex q[4] = {{{mn.x, mn.y, 0}, color, {uvMin.x, uvMin.y}},
                           {{mn.x, mx.y, 0}, color, {uvMin.x, uvMax.y}},
                           {{mx.x, mx.y, 0}, color, {uvMax.x, uvMax.y}},
                           {{mx.x, mn.y, 0}, color, {uvMax.x, uvMin.y}}};
    AddUIVertexQuad(q);
}

UIVertex VertexHelper::GetVertex(int i) const {
    if (i < 0 || i >= currentVertCount()) return {};
    return vertices_[static_cast<std::size_t>(i)];
}

void VertexHelper::SetVertex(int i, const UIVertex& v) {
    if (i < 0 || i >= currentVertCount()) return;
    vertices_[static_cast<std::size_t>(i)] = v;
}

// Vertices shared between triangles are repeated: a quad's 4 vertices come out as 6. A vertex that
// no triangle uses is left out.
std::vector<UIVertex> VertexHelper::GetUIVertexStream() const {
    std::vector<UIVertex> out;
    out.reserve(indices_.size());
    for (int i : indices_) out.push_back(vertices_[static_cast<std::size_t>(i)]);
    return out;
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Stops at the last full triple, so 7 vertices give two triangles and the seventh is dropped.
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        const int start = currentVertCount();
        vertices_.push_back(stream[i]);
        vertices_.push_back(stream[i + 1]);
        vertices_.push_back(stream[i + 2]);
        AddTriangle(start, start + 1, start + 2);
    }
}

// ---- Graphic ----

Graphic::Graphic(const Graphic& o)
    : MonoBehaviour(o), color_(o.color_), tint_(o.tint_), raycastTarget_(o.raycastTarget_) {}

Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Checks every canvas on an object, so a disabled one does not hide an enabled one beside it, then
// climbs to the parent.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::set_color(const Color& c) {
    if (c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::set_tint(const Color& c) {
    if (c == tint_) return;
    // The mesh does not contain the tint, so the cached mesh stays valid and only a repaint is
    // requested.
    tint_ = c;
    UiSystem::MarkPaintChanged();
}

void Graphic::set_raycastTarget(bool r) {
    if (r == raycastTarget_) return;
    raycastTarget_ = r;
    UiSystem::MarkDrawChanged();
}

void Graphic::SetVerticesDirty() {
    meshDirty_ = true;
    UiSystem::MarkPaintChanged();
}

// Differs from SetVerticesDirty in asking for a layout pass as well, since a new preferred size
// can move other elements.
void Graphic::SetLayoutDirty() {
    meshDirty_ = true;
    UiSystem::MarkLayoutChanged();
}

void Graphic::OnEnable() {
    UiSystem::Install();
    meshDirty_ = true;
    UiSystem::MarkLayoutChanged();
}

void Graphic::OnDisable() { UiSystem::MarkLayoutChanged(); }

void Graphic::OnPopulateMesh(VertexHelper& vh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    vh.AddQuad(r.min(), r.max(), color_);
}

// Returns a reference to the cache, whose contents the next rebuild replaces.
const UiMesh& Graphic::mesh() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // The rectangle is compared on each call because a resize does not set meshDirty_. The
    // comparison is exact, so the smallest change rebuilds.
    if (!meshDirty_ && r.x == meshRect_.x && r.y == meshRect_.y && r.width == meshRect_.width &&
        r.height == meshRect_.height)
        return mesh_;
    VertexHelper vh;
    OnPopulateMesh(vh);
    if (gameObject()) {
        for (auto& c : gameObject()->components()) {
            auto* m = dynamic_cast<IMeshModifier*>(c.get());
            if (!m) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // A disabled effect is skipped. A modifier that is not a Behaviour has no enabled
            // state and is applied regardless.
            if (b && !b->isActiveAndEnabled()) continue;
            m->ModifyMesh(vh);
        }
    }
    mesh_.vertices = vh.vertices();
    mesh_.indices = vh.indices();
    meshDirty_ = false;
    meshRect_ = r;
    return mesh_;
}

// Looks at the rectangle only; neither raycastTarget_ nor the mesh is consulted here.
bool Graphic::Raycast(Vector2 sp, const Camera* cam) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, cam);
}

void Graphic::DescribeForDrawList(DrawItem&) const {}

void Graphic::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    Opt(p, "color", [&](const nlohmann::json& j) { color_ = ToColor(j); });
    Opt(p, "raycastTarget", [&](const nlohmann::json& j) { raycastTarget_ = ToBool(j); });
    // The fields above are assigned without their setters, so the mesh has to be marked stale
    // here.
    meshDirty_ = true;
}

void Graphic::WriteProperties(nlohmann::json& p) const {
    p["color"] = uijson::FromColor(color_);
    p["raycastTarget"] = raycastTarget_;
}

// ---- mesh effects ----

Graphic* BaseMeshEffect::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }

// Also runs when the effect is disabled, since the cached mesh still contains its changes until a
// rebuild leaves it out.
void BaseMeshEffect::Changed() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}
void BaseMeshEffect::OnEnable() { Changed(); }
void BaseMeshEffect::OnDisable() { Changed(); }

// Doubles the triangle list: a plain quad becomes 6 stream vertices, then 12. A second Shadow on
// the object copies the first one's output too, giving 24.
void Shadow::ModifyMesh(VertexHelper& vh) {
    const std::vector<UIVertex> original = vh.GetUIVertexStream();
    std::vector<UIVertex> out;
    out.reserve(original.size() * 2);
    for (UIVertex v : original) {
        v.position.x += effectDistance_.x;
        v.position.y += effectDistance_.y;
        Color c = effectColor_;
        // With an effect alpha of 0.5 and a vertex alpha of 0.4 the copy gets 0.2, so the shadow
        // fades with its graphic.
        if (useGraphicAlpha_) c.a *= v.color.a;
        v.color = c;
        out.push_back(v);
    }
    // The originals go after the copies because later triangles are drawn on top.
    out.insert(out.end(), original.begin(), original.end());
    // The helper still holds the input mesh; without clearing it, the graphic would appear twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

void Shadow::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    Opt(p, "effectColor", [&](const nlohmann::json& j) { effectColor_ = ToColor(j); });
    Opt(p, "effectDistance", [&](const nlohmann::json& j) { effectDistance_ = ToVec2(j); });
    Opt(p, "useGraphicAlpha", [&](const nlohmann::json& j) { useGraphicAlpha_ = ToBool(j); });
}

void Shadow::WriteProperties(nlohmann::json& p) const {
    p["effectColor"] = uijson::FromColor(effectColor_);
    p["effectDistance"] = uijson::FromVec2(effectDistance_);
    p["useGraphicAlpha"] = useGraphicAlpha_;
}

// ---- Mask ----

Graphic* Mask::graphic() const { return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr; }
RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// showMaskGraphic_ plays no part here: a mask whose graphic is hidden still counts as enabled.
bool Mask::MaskEnabled() const {
    const Graphic* g = graphic();
    return isActiveAndEnabled() && g && g->isActiveAndEnabled() && rectTransform();
}

void Mask::set_showMaskGraphic(bool s) {
    if (s == showMaskGraphic_) return;
    showMaskGraphic_ = s;
    UiSystem::MarkDrawChanged();
}

void Mask::OnEnable() { UiSystem::Install(); UiSystem::MarkDrawChanged(); }
void Mask::OnDisable() { UiSystem::MarkDrawChanged(); }

void Mask::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    uijson::Opt(p, "showMaskGraphic", [&](const nlohmann::json& j) { showMaskGraphic_ = uijson::ToBool(j); });
}

void Mask::WriteProperties(nlohmann::json& p) const { p["showMaskGraphic"] = showMaskGraphic_; }

}  // namespace engine
