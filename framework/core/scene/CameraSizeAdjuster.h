#pragma once
// Sets an orthographic camera's size once, when the component is created, so that a reference
// resolution fits the screen. Later changes of the screen size are not followed.
//
// Height mode: the reference height fills the screen (size refH / 2); with fitting, a screen
// narrower than the reference widens the view so that the whole reference width stays
// visible. Width mode: the screen's width in reference pixels; with fitting, at least the
// whole reference height stays visible. (refW, refH: the reference resolution divided by the
// pixels per unit.)
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace vantor {

class CameraSizeAdjuster : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CameraSizeAdjuster)
public:
    enum class MatchMode { Width = 0, Height = 1 };

    engine::Vector2 m_ReferenceResolution{1080, 1920};
    MatchMode m_MatchMode = MatchMode::Height;
    bool m_NeedFit = true;
    float m_ReferencePixelsPerUnit = 100.0f;
    // When not set, the camera on the same scene object.
    engine::Ref<engine::Camera> m_Camera;

    // The size for a screen of the given aspect (width / height) and width in pixels.
    float ComputeSize(float aspect, float screenWidth) const;
    // Resolves the camera and sets its size for the current screen.
    void Fit();

    // Template properties: "referenceResolution" ([x, y]), "matchMode" (0 width, 1 height),
    // "needFit", "referencePixelsPerUnit". (The camera is the one on the same object.)
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void Awake() override { Fit(); }
};

}  // namespace vantor
