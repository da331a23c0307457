/*
 * Computes an orthographic size, which is half the visible height in world units, and writes it to
 * the camera. Fit supplies the current screen's aspect and width; ComputeSize is pure arithmetic
 * on the settings and touches no camera. ReadProperties only stores values, so they take effect at
 * the next Fit.
 */
#include "framework/core/scene/CameraSizeAdjuster.h"

#include <nlohmann/json.hpp>

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "framework/core/text/Log.h"

namespace vantor {

float CameraSizeAdjuster::ComputeSize(float aspect, float screenWidth) const {
    const float refW = m_ReferenceResolution.x / m_ReferencePixelsPerUnit;
    const float refH = m_ReferenceResolution.y / m_ReferencePixelsPerUnit;
    if (m_MatchMode == MatchMode::Height) {
        float size = refH / 2.0f;
        // With the default settings refW is 10.8 and size is 9.6. An aspect of 0.5 would show only
        // 9.6 units of width, so size becomes 10.8 / (2 * 0.5) = 10.8.
        if (m_NeedFit && 2.0f * size * aspect < refW) size = refW / (2.0f * aspect);
        return size;
    }
    // screenWidth / aspect is the screen height in pixels: 720 wide at aspect 0.5 gives 7.2, which
    // fitting raises to 9.6 with the default settings. The reference width plays no part in this
    // mode.
    float size = screenWidth / (aspect * 2.0f * m_ReferencePixelsPerUnit);
    if (m_NeedFit && 2.0f * size < refH) size = refH / 2.0f;
    return size;
}

void CameraSizeAdjuster::Fit() {
    if (!m_Camera) m_Camera = gameObject()->GetComponent<engine::Camera>();
    engine::Camera* camera = m_Camera.get();
    if (camera == nullptr) {
        Log::w("[CameraSizeAdjuster] no camera on " + gameObject()->name());
        return;
    }
    // Keeps zero out of the divisions here and in ComputeSize; the camera then retains the size it
    // had.
    if (engine::Screen::width <= 0 || engine::Screen::height <= 0 || m_ReferencePixelsPerUnit <= 0) return;
    const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    camera->set_orthographicSize(ComputeSize(aspect, static_cast<float>(engine::Screen::width)));
}

void CameraSizeAdjuster::ReadProperties(const nlohmann::json& p, engine::TemplateContext&) {
    if (auto it = p.find("referenceResolution"); it != p.end() && it->is_array() && it->size() == 2)
        m_ReferenceResolution = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // Any integer other than 0 selects Height; a value that is not an integer is ignored and the
    // current mode stays.
    if (auto it = p.find("matchMode"); it != p.end() && it->is_number_integer())
        m_MatchMode = it->get<int>() == 0 ? MatchMode::Width : MatchMode::Height;
    // A missing key keeps the current value, but a present key of an unconvertible type makes
    // value() throw.
    m_NeedFit = p.value("needFit", m_NeedFit);
    m_ReferencePixelsPerUnit = p.value("referencePixelsPerUnit", m_ReferencePixelsPerUnit);
}

void CameraSizeAdjuster::WriteProperties(nlohmann::json& p) const {
    p["referenceResolution"] = {m_ReferenceResolution.x, m_ReferenceResolution.y};
    p["matchMode"] = static_cast<int>(m_MatchMode);
    p["needFit"] = m_NeedFit;
    p["referencePixelsPerUnit"] = m_ReferencePixelsPerUnit;
}

}  // namespace vantor
