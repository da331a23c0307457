/*
 * Keeps the view settings of a camera and converts points between world, viewport and screen
 * space. World points pass through camera space, where z is the depth, and screen conversions are
 * built on the viewport ones, so both directions share the same half-height formula. Enabled
 * cameras register in one shared list, whose order decides which one main() returns. Setters
 * report a layout change, because canvases are placed from these values.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Allocated once and never deleted, so the list is still there for cameras that go away during
// program exit.
std::vector<Ref<Camera>>& Enabled() {
    static auto* v = new std::vector<Ref<Camera>>();
    return *v;
}
}  // namespace

// Copies the settings only; the copy joins the enabled list through its own OnEnable.
Camera::Camera(const Camera& o)
    : MonoBehaviour(o),
      orthographic_(o.orthographic_),
      orthographicSize_(o.orthographicSize_),
      fieldOfView_(o.fieldOfView_),
      near_(o.near_),
      far_(o.far_),
      depth_(o.depth_),
      cullingMask_(o.cullingMask_) {}

Camera::~Camera() = default;

void Camera::Changed() { UiSystem::MarkLayoutChanged(); }

void Camera::set_orthographic(bool o) { orthographic_ = o; Changed(); }
void Camera::set_orthographicSize(float s) { orthographicSize_ = s; Changed(); }
// The limits keep the tangent of the half angle above zero and finite; at 180 degrees it would
// blow up.
void Camera::set_fieldOfView(float f) { fieldOfView_ = std::clamp(f, 1e-3f, 179.0f); Changed(); }

void Camera::OnEnable() {
    UiSystem::Install();
    auto& v = Enabled();
    // Dead references are swept out first, then the camera goes to the end, so disabling and
    // enabling one moves it behind the others in the search of main().
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<Camera>& r) { return !r; }), v.end());
    v.emplace_back(this);
    Changed();
}

void Camera::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<Camera>& r) { return !r || r.get() == this; }), v.end());
    Changed();
}

Camera* Camera::main() {
    for (auto& r : Enabled())
        if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (auto& r : Enabled())
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// At least 1, so that aspect() and ScreenToViewportPoint never divide by zero.
int Camera::pixelWidth() const { return std::max(1, Screen::width); }
int Camera::pixelHeight() const { return std::max(1, Screen::height); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// Undoes the position first and the rotation second, the exact reverse of FromCameraSpace.
Vector3 Camera::ToCameraSpace(Vector3 world) const {
    const Transform* t = transform();
    if (!t) return world;
    return t->rotation().inverse() * (world - t->position());
}

Vector3 Camera::FromCameraSpace(Vector3 cam) const {
    const Transform* t = transform();
    if (!t) return cam;
    return t->position() + t->rotation() * cam;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = ToCameraSpace(world);
    float halfH;
    if (orthographic_) {
        halfH = orthographicSize_;
    } else {
        // A point in the camera's own plane gets a tiny depth to avoid a division by zero.
        // Negative depths are kept: a point behind the camera comes out mirrored through the
        // centre, so callers must check the returned z.
        const float depth = std::fabs(c.z) < 1e-6f ? 1e-6f : c.z;
        halfH = depth * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    }
    const float halfW = halfH * aspect();
    // A view without height has no scale to divide by, so the point is reported at the centre.
    // Otherwise, with an orthographic size of 5, a camera-space y of 2.5 gives 0.5 + 2.5 / 10 =
    // 0.75.
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, c.z};
    return {0.5f + c.x / (2 * halfW), 0.5f + c.y / (2 * halfH), c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // v.z is the depth to place the point at. In perspective the view shrinks with it, so z = 0
    // gives the camera position for every x and y.
    const float halfH = orthographic_ ? orthographicSize_ : v.z * std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    const float halfW = halfH * aspect();
    return FromCameraSpace({(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 v) const {
    const Transform* t = transform();
    const Vector3 forward = t ? t->rotation() * Vector3::forward() : Vector3::forward();
    // Orthographic rays are parallel and start on the near plane; perspective rays start at the
    // camera position and fan out.
    if (orthographic_) return {ViewportToWorldPoint({v.x, v.y, near_}), forward};
    const Vector3 origin = t ? t->position() : Vector3{};
    // Depth 1 is only a helper: any positive depth lies on the same line, and the result is
    // normalized.
    const Vector3 dir = (ViewportToWorldPoint({v.x, v.y, 1.0f}) - origin).normalized();
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    const Vector3 v = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

// Writes the fields directly instead of through the setters, so the field of view clamp is
// repeated here. The keys must stay the same as in WriteProperties.
void Camera::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    using namespace uijson;
    Opt(p, "orthographic", [&](const nlohmann::json& j) { orthographic_ = ToBool(j); });
    Opt(p, "orthographicSize", [&](const nlohmann::json& j) { orthographicSize_ = ToFloat(j); });
    Opt(p, "fieldOfView", [&](const nlohmann::json& j) { fieldOfView_ = std::clamp(ToFloat(j), 1e-3f, 179.0f); });
    Opt(p, "nearClipPlane", [&](const nlohmann::json& j) { near_ = ToFloat(j); });
    Opt(p, "farClipPlane", [&](const nlohmann::json& j) { far_ = ToFloat(j); });
    Opt(p, "depth", [&](const nlohmann::json& j) { depth_ = ToFloat(j); });
    Opt(p, "cullingMask", [&](const nlohmann::json& j) { cullingMask_ = ToInt(j); });
}

void Camera::WriteProperties(nlohmann::json& p) const {
    p["orthographic"] = orthographic_;
    p["orthographicSize"] = orthographicSize_;
    p["fieldOfView"] = fieldOfView_;
    p["nearClipPlane"] = near_;
    p["farClipPlane"] = far_;
    p["depth"] = depth_;
    p["cullingMask"] = cullingMask_;
}

}  // namespace engine
