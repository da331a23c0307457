#pragma once
// The double-experience activity in the match: what the HUD asks of the running activity
// (`IDoubleExpActivity`; the gameplay shell owns it, and without one the activity never runs),
// the info panel shown the first time it starts, the advert panel that starts it by a rewarded
// advert, and the banner that slides in to announce its start (text 1) or end (text 2).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/ui/AbstractPage.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace gin {

class IDoubleExpActivity {
public:
    virtual ~IDoubleExpActivity() = default;
    static IDoubleExpActivity& Current();
    static void SetCurrent(IDoubleExpActivity* activity) { s_Current = activity; }

    virtual bool IsActive() const { return false; }
    virtual int RemainingSeconds() const { return 0; }
    virtual bool IsFirstDayUser() const { return false; }
    // The remote switch "DoubleExpRankActivityOpen".
    virtual bool IsOpen() const { return false; }
    virtual bool VideoStartUsedToday() const { return false; }
    virtual bool AutoStartUsedToday() const { return false; }
    // Lengths in seconds of an automatic and of an advert-started activity.
    virtual int freeActivityTime() const { return 600; }
    virtual int adActivityTime() const { return 600; }
    // The activity's clock starts again now.
    virtual void RestartClock() {}
    virtual bool TryStartActivityByVideo() { return false; }

private:
    static inline IDoubleExpActivity* s_Current = nullptr;
};

class DoubleExpActiviyPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(DoubleExpActiviyPanel)
public:
    static constexpr const char* kStartTimeKey = "DoubleExpRankActivityStartTime";
    engine::Ref<engine::Button> m_BtnClose;
    engine::Ref<engine::Text> m_TextTime;
    engine::Ref<engine::Text> m_TxtBreakTime;

    void OnUIInit() override;
    // Args: [0] optional callback run when the panel closes.
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClose() override;
    void OnClickClose();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine Countdown();
    std::function<void()> m_CloseCB;
    engine::Coroutine m_Countdown;
};

class DoubleExpActiviyADPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(DoubleExpActiviyADPanel)
public:
    engine::Ref<engine::Button> m_BtnAD;
    engine::Ref<engine::Button> m_BtnClose;
    engine::Ref<engine::Text> m_TextAd;

    void OnUIInit() override;
    // Args: [0] optional source ("zhudong", "beidong"); without one the last source stays.
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClickClose();
    void OnClickAD();
    const std::string& source() const { return _source; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::string _source = "zhudong";
    bool m_AdClickFirst = true;
};

class PopActivityShowHide : public engine::MonoBehaviour {
    ENGINE_COMPONENT(PopActivityShowHide)
public:
    static constexpr const char* kDurationKey = "DoubleExpRankActivityDuration";
    engine::Ref<engine::GameObject> m_ObjText1, m_ObjText2;
    engine::Ref<engine::Text> m_TextPopActivityInfoTime;
    float m_MoveDis = 350.0f;

    void ShowText(int index);
    void MoveShow();
    void MoveHide(int index);
    engine::Vector2 showPos() const { return m_ShowPos; }
    engine::Vector2 hidePos() const { return m_HidePos; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vector2 m_ShowPos{}, m_HidePos{};
    engine::Tween m_Tween;
    engine::Tween m_HideCall;
    int m_Index = 1;
};

}  // namespace gin
