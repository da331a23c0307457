/*
 * Runs a fixed sequence of side effects for a freshly dealt round: reporting, one-time gifts, a
 * guide step, then either the review prompt or the activity check, and last the table panel. The
 * game data is fetched once and may be null, so each step that uses it tests it first. What must
 * happen once is remembered in PlayerPrefs flags, which outlive the round and the match.
 */
#include "game/match/RoundStartEffects.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/Deck.h"
#include "game/cards/TableDriver.h"
#include "game/data/DataEnums.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"

namespace gin {

void RunRoundStartEffects(bool canShowGuide) {
    vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("7");
    GameData* data = GameData::Current();
    if (data && data->reportData) {
        data->reportData->SetCommonData();
        data->reportData->StartRound();
    }

    // The first-time prop gifts, once per installation.
    if (engine::PlayerPrefs::GetInt(Deck::kFirstAddCardTrackerKey, 0) == 0) {
        // A missing key reads as 0, so the branch is open until this 1 is stored; later rounds
        // then skip it.
        engine::PlayerPrefs::SetInt(Deck::kFirstAddCardTrackerKey, 1);
        if (data) data->AddCardTrackerCount(2, "free");
    }
    if (engine::PlayerPrefs::GetInt(Deck::kFirstAddUnDoKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(Deck::kFirstAddUnDoKey, 1);
        if (data) data->AddReverseCount(2, "free");
    }

    // The step is compared as well as the flag, so a player whose guide has moved past the first
    // step gets none of these events.
    if (canShowGuide && data && data->guideStep == static_cast<int>(GuideStepEnum::Step_1_TakeCard10)) {
        auto& bus = vantor::EventSystem::S();
        bus.Send(vantor::EventID::OnOpenGuideWord, {GuideStepEnum::Step_1_TakeCard10});
        bus.Send(vantor::EventID::OnSetGuideHandPos, {GuideStepEnum::Step_1_TakeCard10});
        bus.Send(vantor::EventID::OnHighlightPlayerCards, {CardValue::Five});
        vantor::CustomDataAnalysisTools::Reprot_c_guide(3);
    }

    // Without report data the wins count as 0.
    const int roundWins = data && data->reportData ? data->reportData->WinCount_Rounds : 0;
    if (engine::PlayerPrefs::GetInt(Deck::kReviewPanelKey, 0) == 0 && roundWins >= Deck::kReviewPromptRoundWins) {
        engine::PlayerPrefs::SetInt(Deck::kReviewPanelKey, 1);
        if (Deck::OpenReviewPanelCB) Deck::OpenReviewPanelCB();
    } else if (!vantor::MonoSingleton::isApplicationQuit()) {
        // The prompt and this check exclude each other within one round. The singleton is asked
        // for only while the application is not quitting, and its result may still be null.
        if (GameplayMgr* mgr = GameplayMgr::S()) mgr->CheckDoubleExpRankStart();
    }

    if (IGamingPanel* panel = IGamingPanel::Current()) {
        panel->CheckDoubleExpRankOverADShow();
        panel->CheckDoubleExpRankOverPopHint();
        if (engine::CanvasGroup* cg = panel->m_CgAnimNodeActivity()) cg->set_alpha(1.0f);
        if (engine::GameObject* task = panel->m_BtnTask()) task->SetActive(true);
    }
}

}  // namespace gin
