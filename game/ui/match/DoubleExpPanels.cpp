/*
 * Drives three pieces of interface around a timed activity: an info panel that closes itself after
 * a countdown, a panel that offers more time for a rewarded video, and a banner that slides in and
 * back out. They reach the activity through one static accessor. Closing the info panel, by button
 * or by countdown, ends in OnClose, which restarts the activity's clock and then runs the opener's
 * callback. The banner needs ShowText before MoveShow, because the index chosen there selects the
 * reports and is carried into the delayed hide.
 */
#include "game/ui/match/DoubleExpPanels.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/extensions/CustomExtensions.h"
#include "framework/res/LanguageTable.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "game/cards/TemplateProps.h"
#include "game/ui/match/HudReports.h"

namespace gin {

// Falls back to one shared default object while no activity is registered, so callers can use the
// result without a null check.
IDoubleExpActivity& IDoubleExpActivity::Current() {
    static IDoubleExpActivity none;
    return s_Current ? *s_Current : none;
}

// ---- info panel ----------------------------------------------------------------------------------

void DoubleExpActiviyPanel::OnUIInit() {
    if (engine::Button* b = m_BtnClose.get())
        b->onClick.AddListener(engine::Delegate<void()>(this, &DoubleExpActiviyPanel::OnClickClose));
}

void DoubleExpActiviyPanel::OnPanelOpen(const vantor::UIArgs& args) {
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, {});
    // Cleared first, so a callback left from an earlier opening cannot run when this one passes
    // none.
    m_CloseCB = nullptr;
    if (!args.empty())
        if (auto* cb = std::any_cast<std::function<void()>>(&args[0])) m_CloseCB = *cb;
    if (engine::Text* t = m_TextTime.get())
        t->set_text(vantor::TDLanguageTable::GetFormat("DoubleActivity_Info3", IDoubleExpActivity::Current().freeActivityTime() / 60));
    hudreport::Typed("zephyrun_panel", "panel_show");
    // A countdown left from an earlier opening is stopped, or two would write the same text and
    // the older one would close the panel early.
    if (m_Countdown) StopCoroutine(m_Countdown);
    m_Countdown = StartCoroutine(Countdown());
}

engine::Routine DoubleExpActiviyPanel::Countdown() {
    // Shows 5 down to 1 for a second each, so the panel closes itself about five seconds after
    // opening.
    for (int n = 5; n >= 1; --n) {
        if (engine::Text* t = m_TxtBreakTime.get()) t->set_text(vantor::TDLanguageTable::GetFormat("Text_TimeDown", n));
        co_await engine::WaitForSeconds(1.0f);
    }
    // The handle is dropped before closing because OnClose stops whatever coroutine it still
    // holds, which here would be this one while it is running.
    m_Countdown = {};
    hudreport::Typed("zephyrun_panel", "panel_beidongclose");
    CloseSelfPanel();
}

void DoubleExpActiviyPanel::OnClickClose() {
    CloseSelfPanel();
    hudreport::Typed("zephyrun_panel", "panel_play");
}

void DoubleExpActiviyPanel::OnClose() {
    // A click can close the panel in mid-countdown; left running, the coroutine would later report
    // an automatic close and close the panel again.
    if (m_Countdown) StopCoroutine(m_Countdown);
    m_Countdown = {};
    IDoubleExpActivity& activity = IDoubleExpActivity::Current();
    // With no activity running, neither the stored start time nor the clock is touched.
    if (activity.IsActive()) {
        // The activity's time counts from the moment the player leaves this panel.
        engine::PlayerPrefs::SetString(kStartTimeKey, vantor::CustomExtensions::GetTimeStamp());
        activity.RestartClock();
    }
    // Moved out before the call, so the callback runs once and may reopen this panel with a new
    // one.
    if (auto cb = std::exchange(m_CloseCB, nullptr)) cb();
}

void DoubleExpActiviyPanel::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(p, ctx);
    props::ReadRef<engine::Button>(p, "m_BtnClose", ctx, m_BtnClose);
    props::ReadRef<engine::Text>(p, "m_TextTime", ctx, m_TextTime);
    props::ReadRef<engine::Text>(p, "m_TxtBreakTime", ctx, m_TxtBreakTime);
}

void DoubleExpActiviyPanel::RemapReferences(const engine::ReferenceMap& map) {
    AbstractPanel::RemapReferences(map);
    map.RemapInPlace(m_BtnClose);
    map.RemapInPlace(m_TextTime);
    map.RemapInPlace(m_TxtBreakTime);
}

// ---- advert panel ----------------------------------------------------------------------------------

void DoubleExpActiviyADPanel::OnUIInit() {
    if (engine::Button* b = m_BtnClose.get())
        b->onClick.AddListener(engine::Delegate<void()>(this, &DoubleExpActiviyADPanel::OnClickClose));
    if (engine::Button* b = m_BtnAD.get())
        b->onClick.AddListener(engine::Delegate<void()>(this, &DoubleExpActiviyADPanel::OnClickAD));
}

void DoubleExpActiviyADPanel::OnPanelOpen(const vantor::UIArgs& args) {
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, {});
    if (engine::Text* t = m_TextAd.get())
        t->set_text(vantor::TDLanguageTable::GetFormat("DoubleActivity_Btn", IDoubleExpActivity::Current().adActivityTime() / 60));
    if (!args.empty()) {
        // The source may come as a std::string or as a string literal, which std::any stores as
        // const char*; each needs its own exact cast. With no usable argument _source keeps its
        // earlier value.
        if (auto* s = std::any_cast<std::string>(&args[0])) _source = *s;
        else if (auto* c = std::any_cast<const char*>(&args[0]); c && *c) _source = *c;
    }
    hudreport::Typed("zephyrun_timesup_panel", "show", _source);
    // OnClickAD builds the same tag, so show, click and playback are reported under one scene
    // name: source "home" gives "zephyrun+10m_home".
    hudreport::AdSceneShow("zephyrun+10m_" + _source);
}

void DoubleExpActiviyADPanel::OnClickClose() {
    CloseSelfPanel();
    hudreport::Typed("zephyrun_timesup_panel", "x", _source);
}

void DoubleExpActiviyADPanel::OnClickAD() {
    const std::string tag = "zephyrun+10m_" + _source;
    // Only the first click is counted as an ad click for the tag; the panel's own click event at
    // the end is sent every time.
    if (m_AdClickFirst) {
        m_AdClickFirst = false;
        hudreport::AdClick(tag);
    }
    // The ad may finish after this panel is gone, so the callback holds a Ref. The activity is
    // reached through its accessor and not through the panel, so it is started either way; only
    // the closing depends on the panel.
    engine::Ref<DoubleExpActiviyADPanel> self(this);
    vantor::AdsPlayMgr::S().PlayRewardAdWithGroup(
        tag,
        [self](bool, double) {
            IDoubleExpActivity::Current().TryStartActivityByVideo();
            if (DoubleExpActiviyADPanel* p = self.get()) p->CloseSelfPanel();
        },
        nullptr, 1);
    hudreport::Typed("zephyrun_timesup_panel", "clickad", _source);
}

void DoubleExpActiviyADPanel::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(p, ctx);
    props::ReadRef<engine::Button>(p, "m_BtnAD", ctx, m_BtnAD);
    props::ReadRef<engine::Button>(p, "m_BtnClose", ctx, m_BtnClose);
    props::ReadRef<engine::Text>(p, "m_TextAd", ctx, m_TextAd);
}

void DoubleExpActiviyADPanel::RemapReferences(const engine::ReferenceMap& map) {
    AbstractPanel::RemapReferences(map);
    map.RemapInPlace(m_BtnAD);
    map.RemapInPlace(m_BtnClose);
    map.RemapInPlace(m_TextAd);
}

// ---- banner -------------------------------------------------------------------------------------

void PopActivityShowHide::Awake() {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) return;
    // The position set in the layout is the visible one, and the hidden one lies m_MoveDis above
    // it in y: shown at -100 with a distance of 200, it hides at 100. Both are worked out once, so
    // a later change of the distance has no effect on them.
    m_ShowPos = rt->anchoredPosition();
    m_HidePos = m_ShowPos + engine::Vector2{0, m_MoveDis};
    rt->set_anchoredPosition(m_HidePos);
}

void PopActivityShowHide::OnDestroy() {
    // The callbacks of both capture a raw this, so neither may outlive the banner.
    m_Tween.Kill();
    m_HideCall.Kill();
}

void PopActivityShowHide::ShowText(int index) {
    m_Index = index;
    // An index other than 1 or 2 hides both texts.
    if (engine::GameObject* go = m_ObjText1.get()) go->SetActive(index == 1);
    if (engine::GameObject* go = m_ObjText2.get()) go->SetActive(index == 2);
    if (index != 1) return;
    // A stored duration wins over the activity's free time. The division below drops the
    // remainder, so 630 seconds are shown as 10 minutes.
    const int seconds = engine::PlayerPrefs::GetInt(kDurationKey, IDoubleExpActivity::Current().freeActivityTime());
    if (engine::Text* t = m_TextPopActivityInfoTime.get())
        t->set_text(vantor::TDLanguageTable::GetFormat("DoubleActivity_Info2", seconds / 60));
}

void PopActivityShowHide::MoveShow() {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) return;
    // Restarts from the hidden position, so a show that interrupts a running slide still plays in
    // full.
    m_Tween.Kill();
    rt->set_anchoredPosition(m_HidePos);
    engine::Ref<engine::RectTransform> r(rt);
    // The end handler empties the handle and sets the exact resting place.
    m_Tween = engine::UiTweens::AnchorPos(rt, m_ShowPos, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([this, r] {
        m_Tween = {};
        if (engine::RectTransform* x = r.get()) x->set_anchoredPosition(m_ShowPos);
    });
    // Copied now, so the close report names the text shown here even if ShowText changes m_Index
    // during the 2.5 seconds.
    const int index = m_Index;
    // A hide still pending from an earlier show would pull this banner away too soon.
    m_HideCall.Kill();
    m_HideCall = engine::Tweens::DelayedCall(2.5f, [this, index] { MoveHide(index); }, true);
    hudreport::Typed("zephyrun_panel", m_Index == 1 ? "starttoast_show" : "endtoast_show");
}

void PopActivityShowHide::MoveHide(int index) {
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!rt) return;
    // Stops a show slide that may still be running. The position is not reset as in MoveShow, so
    // the banner leaves from wherever it is.
    m_Tween.Kill();
    engine::Ref<engine::RectTransform> r(rt);
    m_Tween = engine::UiTweens::AnchorPos(rt, m_HidePos, 0.2f).OnComplete([this, r] {
        m_Tween = {};
        if (engine::RectTransform* x = r.get()) x->set_anchoredPosition(m_HidePos);
    });
    hudreport::Typed("zephyrun_panel", index == 1 ? "starttoast_close" : "endtoast_close");
}

void PopActivityShowHide::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::GameObject>(p, "m_ObjText1", ctx, m_ObjText1);
    props::ReadRef<engine::GameObject>(p, "m_ObjText2", ctx, m_ObjText2);
    props::ReadRef<engine::Text>(p, "m_TextPopActivityInfoTime", ctx, m_TextPopActivityInfoTime);
    props::Read(p, "m_MoveDis", m_MoveDis);
}

// The distance is a plain number, so only the three object links need remapping.
void PopActivityShowHide::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_ObjText1);
    map.RemapInPlace(m_ObjText2);
    map.RemapInPlace(m_TextPopActivityInfoTime);
}

}  // namespace gin
