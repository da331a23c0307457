#include "game/ui/match/WinGameButton.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/res/LanguageTable.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/TemplateProps.h"
#include "game/data/GameData.h"

namespace gin {

void WinGameButton::Init() {
    if (!m_IsInitialized) {
        m_IsInitialized = true;
        if (engine::Button* b = m_Button.get()) b->onClick.AddListener(engine::Delegate<void()>(this, &WinGameButton::OnClick));
    }
    ResetKnockOpportunityCount();
}

void WinGameButton::ShowKnockBtn(bool btnState, int deadwoodPoints, WinType winType, bool isNewKnockOpportunity) {
    // The counters re-check knock availability on every re-lay; the same deadwood again at once
    // is the same opportunity.
    bool counted = false;
    if (isNewKnockOpportunity) {
        const float now = engine::Time::realtimeSinceStartup();
        counted = deadwoodPoints != m_LastDeadwood || now - m_LastCountTime >= kRepeatWindow;
        if (counted) {
            m_LastDeadwood = deadwoodPoints;
            m_LastCountTime = now;
            if (winType == WinType::Knock)
                if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->AddKnockCount();
        }
    }
    m_State = btnState;
    m_StateDeadwood = deadwoodPoints;
    m_IsVisible = btnState;
    gameObject()->SetActive(btnState);
    if (!counted || !btnState) return;
    if (const char* step = FirstRoundStepId(winType); *step != '\0') ReportFirstRoundDiyEvent(step);
    if (OnWinOpportunityShown) OnWinOpportunityShown(winType);
}

const char* WinGameButton::FirstRoundStepId(WinType winType) {
    switch (winType) {
        case WinType::Knock: return "4-0";
        case WinType::Gin: return "3-0";
        case WinType::BigGin: return "5-0";
        default: return "";
    }
}

void WinGameButton::ReportFirstRoundDiyEvent(const std::string& type) {
    ITableDriver* driver = ITableDriver::Current();
    if (!driver || !driver->IsThisGamePlayer() || !driver->CanShowGuide()) return;
    if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->IncrementFirstRoundStep();
    vantor::CustomDataAnalysisTools::Report_diy_event(type, "null");
}

void WinGameButton::SetWinType(WinType winType, int knockScore) {
    std::string text;
    const std::string* sprite = nullptr;
    switch (winType) {
        case WinType::Knock:
            text = vantor::TDLanguageTable::GetFormat("KnockFor", knockScore);
            sprite = &m_KnockSpritePath;
            break;
        case WinType::Gin:
            text = vantor::TDLanguageTable::Get("Gin");
            sprite = &m_KnockSpritePath;
            break;
        case WinType::BigGin:
            text = vantor::TDLanguageTable::Get("BigGin");
            sprite = &m_BigGinSpritePath;
            break;
        default:
            return;
    }
    m_WinType = winType;
    m_KnockScore = knockScore;
    if (engine::Text* t = m_Text.get()) t->set_text(text);
    if (engine::Image* img = m_Image.get(); img && !sprite->empty()) img->SetSpritePath(*sprite);
}

void WinGameButton::ResetKnockOpportunityCount() {
    m_IsVisible = false;
    m_LastDeadwood = -1;
    m_LastCountTime = -999.0f;
}

void WinGameButton::OnClick() {
    if (m_WinType == WinType::Unknown || !OnDeclare) return;
    OnDeclare(m_WinType, m_KnockScore);
}

void WinGameButton::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Button>(p, "m_Button", ctx, m_Button);
    props::ReadRef<engine::Text>(p, "m_Text", ctx, m_Text);
    props::ReadRef<engine::Image>(p, "m_Image", ctx, m_Image);
    props::Read(p, "m_KnockSpritePath", m_KnockSpritePath);
    props::Read(p, "m_BigGinSpritePath", m_BigGinSpritePath);
}

void WinGameButton::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_Button);
    map.RemapInPlace(m_Text);
    map.RemapInPlace(m_Image);
}

}  // namespace gin
