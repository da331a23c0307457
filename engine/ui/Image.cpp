/*
 * Turns sprite and texture settings into meshes for the Graphic cache. An Image draws one quad
 * unless it is a partial fill, which is either a cropped quad or a fan of triangles around a
 * centre. Sliced and Tiled get the same quad as Simple here, and the type is handed on through the
 * draw item. Setters store the value and mark the mesh or layout dirty, so OnPopulateMesh later
 * sees the final state of all fields together. RawImage follows the same path with a texture and a
 * free UV rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
const char* const kImageTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
const char* const kFillMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};

// Maps a point to 0..1 across the rectangle: with x = -50 and width 100, a point at 0 gives 0.5. A
// zero-sized side gives 0 instead of a division by zero.
Vector2 UvOf(Vector2 p, const Rect& r) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0.0f, r.height != 0 ? (p.y - r.y) / r.height : 0.0f};
}

// Where the ray from `c` (inside or on the rectangle) at `angleDeg` leaves the rectangle.
Vector2 BoundaryPoint(Vector2 c, float angleDeg, const Rect& r) {
    const float a = angleDeg * kDeg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    // Takes the nearer of the vertical and horizontal sides the ray is heading for. From (0, 0) in
    // a rectangle of -50..50 by -25..25 at 45 degrees, the distances are about 70.7 and 35.4, so
    // the ray leaves at (25, 25). An axis the ray hardly moves along is skipped, which avoids
    // dividing by nearly zero.
    float t = std::numeric_limits<float>::infinity();
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    else if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    else if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    // Falls back to the centre itself when no side was found or rounding put the centre just
    // outside.
    if (!std::isfinite(t) || t < 0) t = 0;
    return c + d * t;
}

// The part of `r` swept from `lo` to `hi` degrees (counter-clockwise) around `c`, as a fan.
void AddSector(VertexHelper& vh, const Rect& r, Vector2 c, float lo, float hi, Color color) {
    // rel is the angle in degrees counter-clockwise from lo, which orders the rim points whatever
    // lo is.
    struct P { float rel; Vector2 p; };
    std::vector<P> pts;
    pts.push_back({0, BoundaryPoint(c, lo, r)});
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    const float span = hi - lo;
    for (const Vector2& k : corners) {
        const Vector2 d = k - c;
        // A corner that coincides with the centre, as in Radial90, has no direction and is already
        // the fan's hub.
        if (d.sqrMagnitude() < 1e-10f) continue;
        float rel = std::atan2(d.y, d.x) * kRad2Deg - lo;
        // Wraps into 0..360: with lo = 0, a corner at -45 degrees becomes 315.
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360.0f;
        // Corners inside the sweep are needed to keep the rectangle's outline; without them the
        // fan would cut straight across. Those at either end are left out because the boundary
        // points already cover them.
        if (rel > 1e-3f && rel < span - 1e-3f) pts.push_back({rel, k});
    }
    pts.push_back({span, BoundaryPoint(c, hi, r)});
    // The corners were collected in a fixed order, and the fan needs neighbouring rim points next
    // to each other.
    std::sort(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.rel < b.rel; });
    const int centre = vh.currentVertCount();
    vh.AddVert({c.x, c.y, 0}, color, UvOf(c, r));
    for (const P& p : pts) vh.AddVert({p.p.x, p.p.y, 0}, color, UvOf(p.p, r));
    for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
}
}  // namespace

// Forgets the path, so a sprite given as an object is not written out by WriteProperties. A null
// sprite is not "missing": the image still draws a plain coloured quad.
void Image::set_sprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    spriteMissing_ = false;
    spritePath_.clear();
    SetLayoutDirty();
}

bool Image::SetSpritePath(const std::string& path) {
    sprite_ = path.empty() ? nullptr : Resources::LoadSprite(path);
    // The path is kept even when loading fails, so WriteProperties still saves it. An empty path
    // clears the sprite and counts as success.
    spritePath_ = path;
    spriteMissing_ = !path.empty() && !sprite_;
    SetLayoutDirty();
    return !spriteMissing_;
}

void Image::set_type(ImageType t) { type_ = t; SetVerticesDirty(); }
void Image::set_fillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
void Image::set_fillAmount(float f) {
    // NaN would pass through clamp, so non-finite values become 0; this includes positive
    // infinity.
    f = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}
void Image::set_fillOrigin(int o) { fillOrigin_ = o; SetVerticesDirty(); }
void Image::set_fillClockwise(bool c) { fillClockwise_ = c; SetVerticesDirty(); }
void Image::set_preserveAspect(bool p) { preserveAspect_ = p; SetVerticesDirty(); }

float Image::preferredWidth() const { return sprite_ ? static_cast<float>(sprite_->width) : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? static_cast<float>(sprite_->height) : 0.0f; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // Brings both anchors to one point first, so that sizeDelta is the size itself and not an
    // addition to the anchor span.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const Vector2 pivot = rt->pivot();
    const float spriteRatio = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    const float rectRatio = r.width / r.height;
    // Shrinks the side that is too long and shares the spare room by the pivot. A square sprite in
    // a 200 by 100 rectangle becomes 100 wide; a pivot x of 0.5 puts 50 units on its left, a pivot
    // x of 0 none.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) const {
    if (spriteMissing_) return;  // asked for a sprite that is not there: nothing to show
    if (!rectTransform()) return;
    const Rect r = DrawRect();
    const Color c = color();
    // A full fill takes the plain quad too, so the fill code below only handles amounts under 1.
    if (type_ != ImageType::Filled || fillAmount_ >= 1.0f) {
        vh.AddQuad(r.min(), r.max(), c);
        return;
    }
    const float f = fillAmount_;
    if (f <= 0.0f) return;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            const float w = r.width * f;
            // The UVs are cropped along with the quad, so the fill uncovers the sprite instead of
            // squeezing it. At f = 0.25 and width 200, origin 1 covers the right 50 units with u
            // from 0.75 to 1.
            if (fillOrigin_ == 1) vh.AddQuad({r.xMax() - w, r.yMin()}, r.max(), c, {1 - f, 0}, {1, 1});
            else vh.AddQuad(r.min(), {r.xMin() + w, r.yMax()}, c, {0, 0}, {f, 1});
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.height * f;
            // Origin 1 fills down from the top; any other value fills up from the bottom.
            if (fillOrigin_ == 1) vh.AddQuad({r.xMin(), r.yMax() - h}, r.max(), c, {0, 1 - f}, {1, 1});
            else vh.AddQuad(r.min(), {r.xMax(), r.yMin() + h}, c, {0, 0}, {1, f});
            return;
        }
        default: break;
    }
    // Radial fills: a centre, the angle where a clockwise fill starts, and the full sweep.
    Vector2 centre;
    float start = 0, sweep = 360;
    // Brings any origin into 0..3, negatives included: 5 becomes 1 and -1 becomes 3. It indexes
    // the tables below.
    const int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        sweep = 90;
        const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        // Each start angle lies along a side of the rectangle, so the 90 degrees clockwise from it
        // stay inside. The bottom-left corner sweeps from 90 (up) to 0 (right).
        const float starts[4] = {90, 0, -90, 180};
        centre = corners[o];
        start = starts[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        sweep = 180;
        const Vector2 mids[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        const float starts[4] = {180, 90, 0, -90};
        centre = mids[o];
        start = starts[o];
    } else {
        const float starts[4] = {-90, 0, 90, 180};
        centre = r.center();
        start = starts[o];
    }
    // AddSector wants ascending angles, so a clockwise fill ends at start and grows downwards,
    // while the other direction grows up from the far end of the sweep. For Radial90 at origin 0
    // and a third filled, that is 60..90 against 0..30.
    const float amount = sweep * f;
    if (fillClockwise_) AddSector(vh, r, centre, start - amount, start, c);
    else AddSector(vh, r, centre, start - sweep, start - sweep + amount, c);
}

void Image::DescribeForDrawList(DrawItem& item) const {
    item.spriteName = sprite_ ? sprite_->name : std::string();
    item.spriteTexture = sprite_ ? sprite_->texture : std::string();
    item.imageType = type_;
    item.fillMethod = fillMethod_;
    item.fillAmount = fillAmount_;
}

void Image::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Graphic::ReadProperties(p, ctx);
    Opt(p, "sprite", [&](const nlohmann::json& j) {
        if (j.is_null()) set_sprite(nullptr);
        else SetSpritePath(ToString(j));
    });
    Opt(p, "type", [&](const nlohmann::json& j) { type_ = ToEnum<ImageType>(j, kImageTypes); });
    Opt(p, "fillMethod", [&](const nlohmann::json& j) { fillMethod_ = ToEnum<FillMethod>(j, kFillMethods); });
    // Goes through the setter for its clamping; the fields assigned directly rely on the
    // SetVerticesDirty call at the end.
    Opt(p, "fillAmount", [&](const nlohmann::json& j) { set_fillAmount(ToFloat(j)); });
    Opt(p, "fillOrigin", [&](const nlohmann::json& j) { fillOrigin_ = ToInt(j); });
    Opt(p, "fillClockwise", [&](const nlohmann::json& j) { fillClockwise_ = ToBool(j); });
    Opt(p, "preserveAspect", [&](const nlohmann::json& j) { preserveAspect_ = ToBool(j); });
    SetVerticesDirty();
}

void Image::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    Graphic::WriteProperties(p);
    if (!spritePath_.empty()) p["sprite"] = spritePath_;
    p["type"] = FromEnum(type_, kImageTypes);
    p["fillMethod"] = FromEnum(fillMethod_, kFillMethods);
    p["fillAmount"] = fillAmount_;
    p["fillOrigin"] = fillOrigin_;
    p["fillClockwise"] = fillClockwise_;
    p["preserveAspect"] = preserveAspect_;
}

// ---- RawImage ----

void RawImage::set_texture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    SetLayoutDirty();
}

void RawImage::set_uvRect(Rect r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    rt->set_anchorMax(rt->anchorMin());
    // Sizes to the visible part of the texture: 256 pixels wide with a uvRect width of 0.5 gives
    // 128.
    rt->set_sizeDelta({texture_->width * uvRect_.width, texture_->height * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    vh.AddQuad(r.min(), r.max(), color(), uvRect_.min(), uvRect_.max());
}

void RawImage::DescribeForDrawList(DrawItem& item) const { item.textureName = texture_ ? texture_->name : std::string(); }

void RawImage::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    // The base marks the mesh stale, and since it is rebuilt only when next read, the uvRect set
    // below is included.
    Graphic::ReadProperties(p, ctx);
    uijson::Opt(p, "uvRect", [&](const nlohmann::json& j) {
        // Throws before uvRect_ is touched, so a malformed value leaves the old rectangle in
        // place.
        if (!j.is_array() || j.size() != 4) throw std::invalid_argument("uvRect must be [x, y, width, height]");
        uvRect_ = {uijson::ToFloat(j[0]), uijson::ToFloat(j[1]), uijson::ToFloat(j[2]), uijson::ToFloat(j[3])};
    });
}

void RawImage::WriteProperties(nlohmann::json& p) const {
    Graphic::WriteProperties(p);
    p["uvRect"] = {uvRect_.x, uvRect_.y, uvRect_.width, uvRect_.height};
}

}  // namespace engine
