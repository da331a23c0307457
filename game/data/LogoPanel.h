#pragma once
// The logo panel shown while the start process runs. It reports once, `m_ShowTime` seconds of
// unscaled time after it opened, through the callback it was opened with (the game manager's
// logo condition of the hand-over); the slider fills over two seconds meanwhile. Closing it
// reports the loading end with the whole seconds since the application started.
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "framework/core/events/EventSystem.h"
#include "framework/ui/AbstractPage.h"

namespace engine {
class Image;
}

namespace gin {

class LogoPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(LogoPanel)
public:
    LogoPanel() = default;
    LogoPanel(const LogoPanel& o) : vantor::AbstractPanel(o), m_ShowTime(o.m_ShowTime), m_Slider(o.m_Slider) {}

    // The start-up benchmark's switch: no display time, the table opens at once, frames unpaced.
    static inline bool s_QuickStart = false;

    float m_ShowTime = 1.0f;
    engine::Ref<engine::Image> m_Slider;
    std::function<void()> m_Listener;
    int m_TimeID = -1;
    bool loadingSuccess = false;

    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClose() override;
    void OnTimeReach();
    void OnSceneLoaded(int key, const vantor::EventParams& args);
    // The slider's stepwise fill (nothing starts it); sends OnLogoPanelFinish when full.
    engine::Routine Loading();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace gin
