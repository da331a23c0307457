#pragma once
// What the framework core asks of the UI framework, which is built on top of it: the UI layer
// installs its services here at start-up, and the core calls them without depending on it.
// Until something is installed each service has a minimal stand-in, said per service.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace vantor {

class UIServices {
public:
    // A short floating message (toast). Stand-in: one information line "[FloatMessage] <text>".
    using FloatMessageFn = std::function<void(const std::string& text)>;
    static void SetFloatMessage(FloatMessageFn show);
    static void ShowFloatMessage(const std::string& text);

    // The screen point (pixels, origin bottom left) at which the UI camera of the panel
    // manager's root shows a world position. Stand-in: none, so screen-region captures
    // between two UI anchors cannot run until the UI framework installs its camera.
    using WorldToScreenFn = std::function<engine::Vector3(engine::Vector3 world)>;
    static void SetUIWorldToScreen(WorldToScreenFn project);
    static std::optional<engine::Vector3> UIWorldToScreen(engine::Vector3 world);

    // The UI camera component itself (for a full render of it). Stand-in: none.
    static void SetUICamera(engine::Component* camera);
    static engine::Component* UICamera();

    // Tests: back to the stand-ins.
    static void Reset();
};

}  // namespace vantor
