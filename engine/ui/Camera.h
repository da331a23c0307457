#pragma once
// Cameras: what part of the world the screen shows, and conversions between world, viewport
// (0..1 across the screen, y up) and screen (pixels, origin bottom-left) points.
//
// A camera looks along its transform's forward axis (+z) with +y up; a point's camera depth is
// its distance along that axis. The screen is Screen::width x Screen::height (Application.h),
// so the aspect ratio follows it. The camera's transform scale is ignored.
//
// Camera::main() is the first enabled, active camera tagged "MainCamera". A UI camera is any
// camera that a screen-space canvas names as its worldCamera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public MonoBehaviour {
    ENGINE_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool o);
    // Half the height of the view in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void set_orthographicSize(float s);
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float f);
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float n) { near_ = n; Changed(); }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float f) { far_ = f; Changed(); }
    // Cameras with a larger depth draw later (on top).
    float depth() const { return depth_; }
    void set_depth(float d) { depth_ = d; Changed(); }
    // Layers this camera draws: bit n set draws layer n.
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int m) { cullingMask_ = m; Changed(); }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask_ >> layer) & 1) != 0; }

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Viewport points carry the camera depth in z.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    static Camera* main();
    // Every enabled, active camera, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // Template properties: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane",
    // "farClipPlane", "depth", "cullingMask".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    // World <-> camera space (x right, y up, z forward), scale ignored.
    Vector3 ToCameraSpace(Vector3 world) const;
    Vector3 FromCameraSpace(Vector3 cam) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
};

}  // namespace engine
