/*
 * Runs the prop buttons: each shows its count or a video icon, and a click uses the prop or, at a
 * count of zero, plays a reward video. OnButtonClick is the shared path, and the tracker and undo
 * buttons override its steps. A finished video adds props and goes through the same path again.
 * The real count lives in GameData; currentCount is a copy that UpdateUI refreshes, also on the
 * prop change event, and the click relies on it.
 */
#include "game/ui/match/Props.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/events/EventID.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "game/cards/TemplateProps.h"
#include "game/data/GameData.h"
#include "game/data/PlayerRecords.h"
#include "game/match/GinGameManager.h"
#include "game/ui/match/CardTracker.h"
#include "game/ui/match/HudReports.h"

namespace gin {

namespace {
constexpr const char* kRewardSource = "AD";
std::string PropName(Prop p) { return std::string(ToString(p)); }
// Null when there is no driver or when the current one is not a GinGameManager, so callers test
// the result.
GinGameManager* Driver() { return dynamic_cast<GinGameManager*>(ITableDriver::Current()); }
}  // namespace

// ---- PropButton --------------------------------------------------------------------------------

int PropButton::CountOf(Prop prop) {
    GameData* data = GameData::Current();
    // Missing game data counts as 0, which shows the video icon rather than a number.
    return data && data->propData ? data->propData->GetPropValue(prop) : 0;
}

void PropButton::Spend(Prop prop) {
    if (GameData* data = GameData::Current(); data && data->propData) data->propData->UseProp(prop);
}

void PropButton::Init() {
    if (engine::Button* b = clickButton.get(); b && !m_Wired) {
        b->onClick.AddListener(engine::Delegate<void()>(this, &PropButton::OnButtonClick));
        m_Wired = true;
    }
}

void PropButton::OnEnable() {
    vantor::EventSystem::S().Register(vantor::EventID::OnPropValueChange, vantor::OnEvent(this, &PropButton::OnPropChanged));
    // Changes made while the button was disabled raised no call here, so the display is brought up
    // to date on enabling.
    UpdateUI();
    hudreport::AdSceneShow(PropName(propType));
}

void PropButton::OnDisable() {
    vantor::EventSystem::S().UnRegister(vantor::EventID::OnPropValueChange, vantor::OnEvent(this, &PropButton::OnPropChanged));
}

void PropButton::OnPropChanged(int, const vantor::EventParams&) { UpdateUI(); }

void PropButton::UpdateUI() {
    currentCount = CountOf(propType);
    if (engine::Text* t = countText.get()) {
        // Example: a count of 2 shows the text 2 and hides the icon; a count of 0 hides the text
        // and shows the icon.
        t->gameObject()->SetActive(currentCount > 0);
        if (currentCount > 0) t->set_text(std::to_string(currentCount));
    }
    if (engine::GameObject* icon = videoIcon.get()) icon->SetActive(currentCount == 0);
}

void PropButton::SetPropType(Prop type) {
    propType = type;
    UpdateUI();
}

void PropButton::OnButtonClick() {
    if (!MayClick()) return;
    // Asked before the count is looked at, so an effect that is free costs neither a prop nor a
    // video.
    if (TakesEffectForFree()) return;
    if (currentCount == 0) WatchVideoToGetProp();
    else if (currentCount > 0) OnPropClick();
}

void PropButton::WatchVideoToGetProp() {
    const std::string name = PropName(propType);
    // Reports the ad click once, then stays quiet on further tries until a rewarded video sets the
    // flag again.
    if (m_AdClickFirst) {
        m_AdClickFirst = false;
        hudreport::AdClick(name);
    }
    // The video may outlast the button, so the callback holds a reference and returns when the
    // button is gone.
    engine::Ref<PropButton> self(this);
    vantor::AdsPlayMgr::S().PlayRewardAdWithGroup(
        name,
        [self, name](bool, double) {
            PropButton* b = self.get();
            if (!b) return;
            b->OnVideoWatchSuccess();
            b->m_AdClickFirst = true;
            hudreport::AdSceneShow(name);
        },
        nullptr, 1);
}

int PropButton::GetVideoRewardCount() const {
    switch (propType) {
        case Prop::prop_undo:
        case Prop::prop_cardtracker: return 2;
        default: return 1;
    }
}

void PropButton::OnVideoWatchSuccess() {
    GameData* data = GameData::Current();
    if (!data) return;
    const int reward = GetVideoRewardCount();
    switch (propType) {
        case Prop::prop_undo: data->AddReverseCount(reward, kRewardSource); break;
        case Prop::prop_cardtracker: data->AddCardTrackerCount(reward, kRewardSource); break;
        case Prop::prop_tip: data->AddTipCount(reward, kRewardSource); break;
    }
    // The addition announced the new count already; spend one of the new props right away.
    UpdateUI();
    // The click branches on currentCount, so the refresh has to come first: a stale 0 would open
    // another video. Example: a tracker button at 0 gets 2, the click spends 1, and 1 is left.
    OnButtonClick();
}

void PropButton::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    // Starts from the present type, so a missing key keeps it; a number outside 0 to 2 is ignored.
    int type = static_cast<int>(propType);
    props::Read(p, "propType", type);
    if (type >= 0 && type <= 2) propType = static_cast<Prop>(type);
    props::ReadRef<engine::Text>(p, "countText", ctx, countText);
    props::ReadRef<engine::GameObject>(p, "videoIcon", ctx, videoIcon);
    props::ReadRef<engine::Button>(p, "clickButton", ctx, clickButton);
}

void PropButton::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(countText);
    map.RemapInPlace(videoIcon);
    map.RemapInPlace(clickButton);
}

// ---- PropTracker -------------------------------------------------------------------------------

bool PropTracker::PaidThisRound() const {
    GinGameManager* gm = Driver();
    const Round* round = gm ? gm->GetRound() : nullptr;
    // The payment is tied to the round by its seed. A round with another seed has to be paid for
    // again, and with no round or no earlier payment the answer is false.
    return round && m_PaidRoundSeed && *m_PaidRoundSeed == round->seed;
}

bool PropTracker::TakesEffectForFree() {
    GinGameManager* gm = Driver();
    auto* tracker = gm ? dynamic_cast<CardTracker*>(gm->m_CardTracker()) : nullptr;
    if (!tracker) return false;
    if (tracker->isVisible()) return true;  // already showing: nothing to do, nothing spent
    // A tracker paid for in this round but hidden since is shown again at no cost.
    if (!PaidThisRound()) return false;
    tracker->SetVisible(true);
    return true;
}

void PropTracker::OnPropClick() {
    GinGameManager* gm = Driver();
    auto* tracker = gm ? dynamic_cast<CardTracker*>(gm->m_CardTracker()) : nullptr;
    // Repeats the free check for calls that do not come through OnButtonClick, so a tracker
    // already showing or paid for is not charged.
    if (!tracker || TakesEffectForFree()) return;
    tracker->SetVisible(true);
    Spend(propType);
    UpdateUI();
    // Remembers the round just paid for, which makes later clicks in it free.
    if (const Round* round = gm->GetRound()) m_PaidRoundSeed = round->seed;
}

// ---- PropUnDo ----------------------------------------------------------------------------------

void PropUnDo::Init() {
    if (engine::Button* b = clickButton.get()) {
        // Clears all click listeners, including ones added elsewhere. The flag must be reset as
        // well, or the base Init would take the button for wired and leave it without a handler.
        b->onClick.RemoveAllListeners();
        m_Wired = false;
    }
    PropButton::Init();
}

void PropUnDo::OnEnable() {
    PropButton::OnEnable();
    vantor::EventSystem::S().Register(vantor::EventID::OnUndoAvailableChange, vantor::OnEvent(this, &PropUnDo::OnUndoAvailable));
    // Sets the state once by hand, since the event reports just later changes.
    UpdateButtonInteractable();
}

void PropUnDo::OnDisable() {
    PropButton::OnDisable();
    vantor::EventSystem::S().UnRegister(vantor::EventID::OnUndoAvailableChange, vantor::OnEvent(this, &PropUnDo::OnUndoAvailable));
}

void PropUnDo::OnPropChanged(int key, const vantor::EventParams& args) {
    PropButton::OnPropChanged(key, args);
    UpdateButtonInteractable();
}

void PropUnDo::OnUndoAvailable(int, const vantor::EventParams&) { UpdateButtonInteractable(); }

void PropUnDo::UpdateButtonInteractable() {
    engine::Button* b = clickButton.get();
    if (!b) return;
    GinGameManager* gm = Driver();
    // Depends on whether an undo is possible, not on the count: with 0 props the button stays
    // usable and leads to the video.
    m_CanUse = gm && gm->CanUndo();
    b->set_interactable(m_CanUse);
    engine::CanvasGroup* cg = b->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!cg) cg = b->gameObject()->AddComponent<engine::CanvasGroup>();
    cg->set_alpha(m_CanUse ? 1.0f : 0.5f);
}

void PropUnDo::OnPropClick() {
    GinGameManager* gm = Driver();
    // The checks run from left to right and the undo itself comes last, so a prop is spent just
    // when the undo has gone through; a refused or failed one costs nothing.
    if (!gm || !gm->CanExecuteUndo(true) || !gm->ExecuteUndo()) return;
    Spend(propType);
    UpdateUI();
    if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound("card-pass");
}

}  // namespace gin
