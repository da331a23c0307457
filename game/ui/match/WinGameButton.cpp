/*
 * Drives the button with which the player declares a knock, gin or big gin. SetWinType stores the
 * handler that fits the win type, and Click runs it and then hides the button. ShowKnockBtn sets
 * the visibility and decides whether a call is a new opportunity; only a new and visible one
 * reaches the first-round report, the guide and the shown callback. Showing prepares no handler,
 * so SetWinType has to run before a click can declare anything.
 */
#include "game/ui/match/WinGameButton.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/LanguageTable.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/TemplateProps.h"
#include "game/data/DataEnums.h"
#include "game/data/GameData.h"
#include "game/match/GinGameManager.h"
#include "game/ui/match/GamingPanel.h"

namespace gin {

namespace {
// The name goes out with the guide word event. RunGuideStep4 lets only the three named types
// through, so the empty default is not sent.
const char* WinTypeName(WinType w) {
    switch (w) {
        case WinType::Knock: return "Knock";
        case WinType::Gin: return "Gin";
        case WinType::BigGin: return "BigGin";
        default: return "";
    }
}
}  // namespace

void WinGameButton::Init() {
    // Init may run again: the flag keeps a second click listener from being added, while the
    // counting state below is reset on each call.
    if (!m_IsInitialized) {
        if (engine::Button* b = m_GameBtn.get()) b->onClick.AddListener(engine::Delegate<void()>(this, &WinGameButton::Click));
        m_IsInitialized = true;
    }
    m_WasVisible = false;
    m_LastCountTime = -999.0f;
    m_LastDeadwoodPoints = -1;
    m_LastCountedDeadwood = -1;
}

void WinGameButton::ShowKnockBtn(bool btnState, int deadwoodPoints, WinType winType, bool isNewKnockOpportunity) {
    // The counter re-checks on every re-lay of the hand; the same deadwood again at once is the
    // same opportunity.
    const float now = engine::Time::time();
    // Deadwood 7 counted at 10.0 s is ignored at 10.3 s but counts again at 10.6 s, because the
    // window runs from the last counted call and ignored repeats do not extend it. Deadwood 5 at
    // 10.3 s counts at once.
    const bool counts = deadwoodPoints != m_LastCountedDeadwood || now - m_LastCountTime >= kRepeatWindow;
    const bool counted = counts && isNewKnockOpportunity;
    // The tally and the window move on even when btnState is false; the early return further down
    // holds back only the reports, the guide and the callback.
    if (counted) {
        if (winType == WinType::Knock)
            if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->AddKnockCount();
        m_LastCountedDeadwood = deadwoodPoints;
        m_LastCountTime = now;
    }
    m_WasVisible = btnState;
    m_LastDeadwoodPoints = deadwoodPoints;
    gameObject()->SetActive(btnState);
    if (!counted || !btnState) return;
    // The step id is an empty string, not null, for other win types, so its first character can be
    // read without a null check.
    if (const char* step = FirstRoundStepId(winType); *step != '\0') ReportFirstRoundDiyEvent(step);
    RunGuideStep4(winType);
    if (OnWinOpportunityShown) OnWinOpportunityShown(winType);
}

void WinGameButton::RunGuideStep4(WinType winType) {
    const bool gin = winType == WinType::Gin || winType == WinType::BigGin;
    if (!gin && winType != WinType::Knock) return;
    // Gin and big gin share one key, so whichever comes first uses up the showing for both. The
    // key is written only after the guide step check, so an opportunity met during another step
    // leaves it unused.
    if (engine::PlayerPrefs::GetInt(gin ? kGuideGinShowKey : kGuideKnockShowKey, 0) == 1) return;
    GameData* data = GameData::Current();
    if (!data || data->guideStep != static_cast<int>(GuideStepEnum::Step_4_GinOrKnock)) return;
    engine::PlayerPrefs::SetInt(gin ? kGuideGinShowKey : kGuideKnockShowKey, 1);
    // 9 and 11 report the guide shown for gin and knock; ReportGuideWin sends the matching 10 and
    // 12 on the click.
    vantor::CustomDataAnalysisTools::Reprot_c_guide(gin ? 9 : 11);
    vantor::EventSystem::S().Send(vantor::EventID::OnOpenGuideWord,
                                  {GuideStepEnum::Step_4_GinOrKnock, std::string(WinTypeName(winType))});
    vantor::EventSystem::S().Send(vantor::EventID::OnSetGuideHandPos, {GuideStepEnum::Step_4_GinOrKnock});
}

const char* WinGameButton::FirstRoundStepId(WinType winType) {
    switch (winType) {
        case WinType::Knock: return "4-0";
        case WinType::Gin: return "3-0";
        case WinType::BigGin: return "5-0";
        default: return "";
    }
}

// The ids come in pairs: a knock sends "4-0" when the button is offered and "4-1" when it is
// clicked.
void WinGameButton::ReportFirstRoundDiyEvent(const std::string& type) {
    ITableDriver* driver = ITableDriver::Current();
    if (!driver || !driver->IsThisGamePlayer() || !driver->CanShowGuide()) return;
    if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->IncrementFirstRoundStep();
    vantor::CustomDataAnalysisTools::Report_diy_event(type, "null");
}

void WinGameButton::SetWinType(WinType winType, int knockScore) {
    m_WinType = winType;
    std::string text;
    const std::string* sprite = nullptr;
    switch (winType) {
        case WinType::Knock:
            text = vantor::TDLanguageTable::GetFormat("KnockFor", knockScore);
            m_FinishMethod = &WinGameButton::FinishGameByKnock;
            sprite = &m_KnockSprite;
            m_KnockScore = knockScore;
            break;
        case WinType::Gin:
            text = vantor::TDLanguageTable::GetFormat("Gin");
            m_FinishMethod = &WinGameButton::FinishGameByGin;
            sprite = &m_KnockSprite;
            break;
        case WinType::BigGin:
            text = vantor::TDLanguageTable::GetFormat("BigGin");
            m_FinishMethod = &WinGameButton::FinishGameByBigGin;
            sprite = &m_BigGinSprite;
            break;
        default:
            // Leaving here keeps the previous caption, face and handler, and keeps the null sprite
            // pointer from being dereferenced below.
            return;
    }
    SetDesc(text);
    if (engine::Image* img = m_GameBtnSprite.get(); img && !sprite->empty()) img->SetSpritePath(*sprite);
}

void WinGameButton::SetDesc(const std::string& desc) {
    if (engine::Text* t = m_GameBtnTxt.get()) t->set_text(desc);
}

// Afterwards the same deadwood counts as new even inside the repeat window, since the stored -1 no
// longer matches it.
void WinGameButton::ResetKnockOpportunityCount() {
    m_WasVisible = false;
    m_LastCountedDeadwood = -1;
    m_LastCountTime = -999.0f;
}

void WinGameButton::Click() {
    if (m_FinishMethod) (this->*m_FinishMethod)();
    // The last argument is false, so nothing is counted: 999 lands only in m_LastDeadwoodPoints
    // and the repeat window keeps its last counted value.
    ShowKnockBtn(false, 999, WinType::Knock, false);
}

void WinGameButton::ReportGuideWin(WinType winType) {
    auto* panel = dynamic_cast<GamingPanel*>(IGamingPanel::Current());
    if (!panel || !panel->IsGuideShowing()) return;
    vantor::CustomDataAnalysisTools::Reprot_c_guide(winType == WinType::Knock ? 12 : 10);
}

void WinGameButton::Declare(WinType winType, const char* diyId) {
    // Both reports check live state, the open guide and whose turn it is, so they run before the
    // driver is told and can change either.
    ReportGuideWin(winType);
    ReportFirstRoundDiyEvent(diyId);
    // Only the real match driver declares; a stand-in driver of a test has no round.
    if (auto* gm = dynamic_cast<GinGameManager*>(ITableDriver::Current())) {
        switch (winType) {
            case WinType::Knock: gm->OnKnock(m_KnockScore); break;
            case WinType::Gin: gm->OnGin(); break;
            default: gm->OnBigGin(); break;
        }
    }
    if (OnDeclare) OnDeclare(winType, winType == WinType::Knock ? m_KnockScore : 0);
}

void WinGameButton::FinishGameByKnock() { Declare(WinType::Knock, "4-1"); }
void WinGameButton::FinishGameByGin() { Declare(WinType::Gin, "3-1"); }
void WinGameButton::FinishGameByBigGin() { Declare(WinType::BigGin, "5-1"); }

void WinGameButton::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Text>(p, "m_GameBtnTxt", ctx, m_GameBtnTxt);
    props::ReadRef<engine::Button>(p, "m_GameBtn", ctx, m_GameBtn);
    props::ReadRef<engine::Image>(p, "m_GameBtnSprite", ctx, m_GameBtnSprite);
    props::Read(p, "m_KnockSprite", m_KnockSprite);
    props::Read(p, "m_BigGinSprite", m_BigGinSprite);
}

// Only the object references need remapping, as the sprite paths are plain strings. A new
// reference field has to be added both here and in ReadProperties.
void WinGameButton::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_GameBtnTxt);
    map.RemapInPlace(m_GameBtn);
    map.RemapInPlace(m_GameBtnSprite);
}

}  // namespace gin
