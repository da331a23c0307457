/*
 * Shows a logo for a set time, then calls a one-shot listener. Opening takes the listener from the
 * first argument and starts a timer and a two-second slider tween side by side; the timer alone
 * decides when the listener runs, so the slider need not be full by then. Closing reports the
 * loading time to analytics.
 */
#include "game/data/LogoPanel.h"

#include <any>

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/time/Timer.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"
#include "framework/ui/UIProps.h"

namespace gin {

void LogoPanel::OnPanelOpen(const vantor::UIArgs& args) {
    RegisterEvent(vantor::EventID::OnSceneLoaded, vantor::OnEvent(this, &LogoPanel::OnSceneLoaded));
    // The type must match exactly: a bare lambda in the std::any, not wrapped in
    // std::function<void()>, is ignored and the listener held before stays.
    if (!args.empty() && args[0].type() == typeid(std::function<void()>))
        m_Listener = std::any_cast<std::function<void()>>(args[0]);
    // Opening again while a timer is pending replaces it, so the earlier one can't call the
    // listener too soon.
    if (m_TimeID > 0) vantor::Timer::S()->Cancel(m_TimeID);
    const float showTime = s_QuickStart ? 0.0f : m_ShowTime;
    m_TimeID = vantor::Timer::S()->Post2Really([this](int) { OnTimeReach(); }, showTime);
    if (engine::Image* slider = m_Slider.get()) {
        engine::Tweens::To([slider] { return slider->fillAmount(); }, [slider](float f) { slider->set_fillAmount(f); },
                           1.0f, 2.0f)
            .SetTarget(slider);
    }
}

void LogoPanel::OnSceneLoaded(int, const vantor::EventParams&) { loadingSuccess = true; }

void LogoPanel::OnTimeReach() {
    m_TimeID = -1;
    if (!m_Listener) return;
    // Taken out and cleared before the call, so a listener that opens the panel again can store a
    // new one without it being wiped afterwards.
    auto listener = std::move(m_Listener);
    m_Listener = nullptr;
    listener();
}

void LogoPanel::OnClose() {
    vantor::AbstractPanel::OnClose();
    // The cast drops the fraction: 7.9 seconds is reported as 7.
    const int seconds = static_cast<int>(engine::Time::realtimeSinceStartup());
    vantor::DataAnalysisMgr::CustomEventDic("c_loading_end", {{"times", std::to_string(seconds)}});
    vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("2");
}

engine::Routine LogoPanel::Loading() {
    engine::Image* slider = m_Slider.get();
    if (slider) slider->set_fillAmount(0.0f);
    co_await engine::WaitForSeconds(0.5f);
    while (slider && slider->fillAmount() < 1.0f) {
        co_await engine::WaitForSeconds(0.02f);
        slider->set_fillAmount(slider->fillAmount() + 0.02f);
    }
    vantor::EventSystem::S().Send(vantor::EventID::OnLogoPanelFinish);
}

void LogoPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    vantor::AbstractPanel::ReadProperties(props, ctx);
    if (auto it = props.find("showTime"); it != props.end() && it->is_number()) m_ShowTime = it->get<float>();
    vantor::uiprops::ReadRef(props, "slider", ctx, m_Slider);
}

void LogoPanel::RemapReferences(const engine::ReferenceMap& map) {
    vantor::AbstractPanel::RemapReferences(map);
    vantor::uiprops::Remap(map, m_Slider);
}

}  // namespace gin
