#include "framework/core/base/UIServices.h"

#include "framework/core/text/Log.h"

namespace vantor {

namespace {
UIServices::FloatMessageFn& FloatMessageSlot() {
    static UIServices::FloatMessageFn fn;
    return fn;
}
UIServices::WorldToScreenFn& ProjectionSlot() {
    static UIServices::WorldToScreenFn fn;
    return fn;
}
engine::Ref<engine::Component>& CameraSlot() {
    static engine::Ref<engine::Component> camera;
    return camera;
}
}  // namespace

void UIServices::SetUICamera(engine::Component* camera) { CameraSlot() = camera; }
engine::Component* UIServices::UICamera() { return CameraSlot().get(); }

void UIServices::SetFloatMessage(FloatMessageFn show) { FloatMessageSlot() = std::move(show); }

void UIServices::ShowFloatMessage(const std::string& text) {
    if (const auto& fn = FloatMessageSlot()) {
        fn(text);
        return;
    }
    Log::i("[FloatMessage] " + text);
}

void UIServices::SetUIWorldToScreen(WorldToScreenFn project) { ProjectionSlot() = std::move(project); }

std::optional<engine::Vector3> UIServices::UIWorldToScreen(engine::Vector3 world) {
    if (const auto& fn = ProjectionSlot()) return fn(world);
    return std::nullopt;
}

void UIServices::Reset() {
    FloatMessageSlot() = nullptr;
    ProjectionSlot() = nullptr;
    CameraSlot().reset();
}

}  // namespace vantor
