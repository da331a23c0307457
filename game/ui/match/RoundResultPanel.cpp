/*
 * Drives the screen between two rounds and the screen of a drawn round. Opening the result panel
 * unpacks its arguments, fills in both players with the winner's total as it was before the round,
 * and starts a coroutine that flies the points into that total. When the points are in, the
 * coroutine either hands over to the match end or starts the countdown to the next round. The
 * button and the countdown both end in NextGame, and m_NextDone lets whichever comes first win;
 * the coroutines test that flag again after their waits.
 */
#include "game/ui/match/RoundResultPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIDefine.h"
#include "framework/ui/UIProps.h"
#include "game/cards/Hand.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/ui/match/ResultPanelKit.h"
#include "game/ui/match/ResultPanelRules.h"
#include "game/ui/match/ResultPanelServices.h"

namespace gin {

using engine::Tweens;
using engine::WaitForSeconds;

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Gives null when there is no hand or when its owner is not a `Player`, so callers have to test
// the result before using it.
Player* SeatOf(Hand* hand) { return hand ? dynamic_cast<Player*>(hand->playerOfThisHand()) : nullptr; }

}  // namespace

void RoundResultPanel::OnUIInit() {
    if (m_NextGameBtn) {
        m_NextGameBtn->onClick.AddListener([this] {
            // A click counts for nothing once the next step has started or the match end has been
            // handed over, so neither the report nor the step is repeated.
            if (m_NextDone || m_MatchEndDone) return;
            resultkit::ReportRoundResult("zhudongclose");
            NextGame();
        });
    }
    if (m_TxtBreakTime) m_TxtBreakTime->gameObject()->SetActive(false);
    Show(m_TextAddScoreAnimNumTemplate.get(), false);
}

// The base class is opened with an empty argument list, since the arguments are unpacked here. The
// flags and the two test records are reset first, so a panel that is opened again does not start
// out as already finished.
void RoundResultPanel::OnPanelOpen(const vantor::UIArgs& args) {
    AbstractPanel::OnPanelOpen(vantor::UIArgs{});
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, vantor::UIArgs{});
    m_NextDone = m_MatchEndDone = false;
    m_FlownPieces.clear();
    m_CountdownShown.clear();
    GinGameManager& gm = GinGameManager::S();
    if (args.size() >= 5) {
        auto* const* winner = resultkit::Arg<Player*>(args, 0);
        auto* const* loser = resultkit::Arg<Player*>(args, 1);
        const int* score = resultkit::Arg<int>(args, 2);
        const int* type = resultkit::Arg<int>(args, 3);
        // Each lookup yields a pointer that may be null; the lines below then fall back to no
        // player, 0 points or win type -1.
        const int* round = resultkit::Arg<int>(args, 4);
        m_Winner = winner ? *winner : nullptr;
        m_Loser = loser ? *loser : nullptr;
        m_TotalScore = score ? *score : 0;
        m_WinType = type ? *type : -1;
        m_Next = resultkit::ActionArg(args, 5);
        if (m_Winner) {
            // The winner's score is taken to contain this round's points already, so they are
            // subtracted to get the number the animation starts from: a score of 85 after a round
            // worth 25 starts at 60.
            m_WinnerScoreBeforeAdd = m_Winner->GetScore() - m_TotalScore;
            if (m_TextRoundNum) m_TextRoundNum->set_text(resultkit::LangFormat("Text_RoundNum", round ? *round : 0));
            ShowRoundResult();
            const bool over = CheckIfMatchIsOver();
            // When the round decided the match the button is hidden, and PlayScoreAnimation moves
            // on by itself.
            if (m_NextGameBtn) m_NextGameBtn->gameObject()->SetActive(!over);
            resultkit::ReportRoundResult(over ? "gameend_show" : "show");
        }
    }
    // Stands outside the argument check, so the target is written even when no players were
    // passed.
    if (m_TextWinScoreNum) m_TextWinScoreNum->set_text(resultkit::LangFormat("Text_WinScoreNum", gm.bid().pointsToWin));
    resultkit::Sound("RoundAddScore");
}

// Reads the player's own score rather than the number on screen, so the answer is known before the
// points have been counted up. Without a winner the match is not over.
bool RoundResultPanel::CheckIfMatchIsOver() const { return m_Winner && m_Winner->CheckIfPlayerHasEnoughScoreToWinGame(); }

// Clears the four marks before setting one, because a panel opened again may still show the mark
// of the round before.
void RoundResultPanel::ShowRoundResult() {
    for (engine::GameObject* mark : {m_ObjPlayerGin.get(), m_ObjOpponentGin.get(), m_ObjPlayerUNDERCUT.get(),
                                     m_ObjOpponentUNDERCUT.get()})
        Show(mark, false);
    GinGameManager& gm = GinGameManager::S();
    Player* human = SeatOf(gm.ThisPlayerHand());
    Player* opponent = SeatOf(gm.OtherPlayerHand());
    struct Side {
        Player* player;
        engine::Image* avatar;
        engine::Text* score;
        engine::Text* roundScore;
    };
    for (const Side& side : {Side{human, m_PlayerAvatar.get(), m_PlayerScore.get(), m_PlayerRoundScore.get()},
                             Side{opponent, m_OpponentAvatar.get(), m_OpponentScore.get(), m_OpponentRoundScore.get()}}) {
        // A seat without a player keeps whatever its texts and image showed before.
        if (!side.player) continue;
        const bool won = side.player == m_Winner;
        if (side.avatar)
            if (auto sprite = ISeatViews::Current().Avatar(side.player)) side.avatar->set_sprite(sprite);
        // The winner shows the old total next to the round's points, the loser the current total
        // next to 0. With a winner at 85 after 25 points and a loser at 40, that reads 60 and 25
        // against 40 and 0.
        if (side.score) side.score->set_text(std::to_string(won ? m_WinnerScoreBeforeAdd : side.player->GetScore()));
        if (side.roundScore) side.roundScore->set_text(std::to_string(won ? m_TotalScore : 0));
    }
    const bool humanWon = m_Winner && m_Winner == human;
    const auto type = static_cast<WinType>(m_WinType);
    if (type == WinType::Gin || type == WinType::BigGin) Show(humanWon ? m_ObjPlayerGin.get() : m_ObjOpponentGin.get(), true);
    if (type == WinType::Undercut) Show(humanWon ? m_ObjPlayerUNDERCUT.get() : m_ObjOpponentUNDERCUT.get(), true);
    StartCoroutine(PlayScoreAnimation());
}

engine::Routine RoundResultPanel::PlayScoreAnimation() {
    if (m_TotalScore <= 0 || !m_TextAddScoreAnimNumTemplate) co_return;
    co_await WaitForSeconds(0.5f);
    // The button may have been pressed during the wait; NextGame has then run and closed the
    // panel, so the routine ends without touching anything more.
    if (m_NextDone) co_return;
    GinGameManager& gm = GinGameManager::S();
    const bool humanWon = m_Winner && m_Winner == SeatOf(gm.ThisPlayerHand());
    engine::Text* startText = humanWon ? m_PlayerRoundScore.get() : m_OpponentRoundScore.get();
    engine::Text* endText = humanWon ? m_PlayerScore.get() : m_OpponentScore.get();
    if (!startText || !endText || !m_TextAddScoreAnimNumTemplate) co_return;
    // Both ends of the flight are world positions read once, so the pieces of one count share the
    // same path.
    const engine::Vector3 from = startText->transform()->position();
    const engine::Vector3 to = endText->transform()->position();
    int running = m_WinnerScoreBeforeAdd;
    // The shown total grows as a piece sets off, not when it lands: from 60, a piece worth 10
    // turns the text into 70 at the start of its flight.
    for (int worth : RoundScorePieces(m_TotalScore)) {
        engine::GameObject* piece = engine::Instantiate(m_TextAddScoreAnimNumTemplate.get(), transform(), true);
        // The template was hidden in OnUIInit, so its copy has to be switched on.
        piece->SetActive(true);
        auto* text = piece->GetComponentInChildren<engine::Text>(true);
        if (text) text->set_text("+" + std::to_string(worth));
        piece->transform()->set_position(from);
        running += worth;
        if (m_TextAddScoreAnimNumTemplate && endText) endText->set_text(std::to_string(running));
        m_FlownPieces.push_back(worth);
        Tweens::Move(piece->transform(), to, 0.1f).SetEase(engine::Ease::OutQuad);
        if (text) Tweens::Fade(text, 0.0f, 0.1f).SetEase(engine::Ease::InQuad);
        Tweens::Scale(piece->transform(), 1.5f, 0.05f).SetEase(engine::Ease::OutQuad);
        Tweens::Scale(piece->transform(), 1.0f, 0.05f).SetEase(engine::Ease::OutQuad);
        // The piece outlives its 0.1 second flight by 0.03 seconds, so the move and fade can
        // finish before the object goes.
        engine::Object::Destroy(piece, 0.13f);
        co_await WaitForSeconds(0.1f);
        if (m_NextDone) co_return;
    }
    co_await WaitForSeconds(0.3f);
    if (m_NextDone) co_return;
    if (CheckIfMatchIsOver()) {
        // Set before the delayed call is queued, so a click that arrives in between is ignored by
        // the button's handler.
        m_MatchEndDone = true;
        resultkit::ReportRoundResult("gameend_beidongclose");
        // The match end may close this panel: it runs outside this routine.
        engine::Ref<RoundResultPanel> self = this;
        Tweens::DelayedCall(0.0f, [self] {
            if (!self) return;
            self->RunNext();
            // The reference is tested a second time because the step just run may have destroyed
            // the panel, and m_Loser is read from it. Unlike NextGame, this path does not close
            // the panel itself.
            if (self && self->m_Loser) self->m_Loser->LoseGame();
        });
    } else {
        if (m_TxtBreakTime) m_TxtBreakTime->gameObject()->SetActive(true);
        StartCoroutine(Countdown());
    }
}

// Shows 5, 4, 3, 2 and 1, one second apart, and leaves after the fifth wait; 0 is not shown. A
// press of the button during a wait ends the routine at its next check.
engine::Routine RoundResultPanel::Countdown() {
    int seconds = kCountdownSeconds;
    auto show = [this](int s) {
        m_CountdownShown.push_back(s);
        if (m_TxtBreakTime) m_TxtBreakTime->set_text(resultkit::LangFormat("RoundOverTip_2", s));
    };
    show(seconds);
    while (seconds > 0) {
        co_await WaitForSeconds(1.0f);
        if (m_NextDone) co_return;
        --seconds;
        if (seconds > 0) show(seconds);
    }
    if (m_NextDone) co_return;
    resultkit::ReportRoundResult("beidongclose");
    // Closing destroys the panel and its routines: the next round starts outside this routine.
    engine::Ref<RoundResultPanel> self = this;
    Tweens::DelayedCall(0.0f, [self] {
        // The panel may be gone by the time the call runs, which the reference then shows.
        if (self) self->NextGame();
    });
}

// The step is moved into a local and the member cleared before the call. It therefore runs at most
// once, and the callable stays alive even if it destroys this panel; nothing of the panel is
// touched after it returns.
void RoundResultPanel::RunNext() {
    std::function<void()> next = std::move(m_Next);
    m_Next = nullptr;
    if (next) {
        next();
        return;
    }
    // Opened without a next step: the match driver's own.
    if (CheckIfMatchIsOver()) {
        if (m_Winner) m_Winner->WinGame();
    } else {
        GinGameManager::S().StartNewRoundByGMM();
    }
}

// The flag is set before the step runs, so a call made from inside the step returns at once and
// the waiting coroutines stop. The step runs while the panel is still open, and closing comes
// last.
void RoundResultPanel::NextGame() {
    if (m_NextDone) return;
    m_NextDone = true;
    RunNext();
    CloseSelfPanel();
}

// The keys are spelled like the members, but they belong to the template data: renaming one means
// changing the templates too.
void RoundResultPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    using vantor::uiprops::ReadRef;
    ReadRef(props, "m_NextGameBtn", ctx, m_NextGameBtn);
    ReadRef(props, "m_PlayerAvatar", ctx, m_PlayerAvatar);
    ReadRef(props, "m_OpponentAvatar", ctx, m_OpponentAvatar);
    ReadRef(props, "m_PlayerScore", ctx, m_PlayerScore);
    ReadRef(props, "m_OpponentScore", ctx, m_OpponentScore);
    ReadRef(props, "m_PlayerRoundScore", ctx, m_PlayerRoundScore);
    ReadRef(props, "m_OpponentRoundScore", ctx, m_OpponentRoundScore);
    ReadRef(props, "m_TextRoundNum", ctx, m_TextRoundNum);
    ReadRef(props, "m_ObjPlayerGin", ctx, m_ObjPlayerGin);
    ReadRef(props, "m_ObjOpponentGin", ctx, m_ObjOpponentGin);
    ReadRef(props, "m_ObjPlayerUNDERCUT", ctx, m_ObjPlayerUNDERCUT);
    ReadRef(props, "m_ObjOpponentUNDERCUT", ctx, m_ObjOpponentUNDERCUT);
    ReadRef(props, "m_TextAddScoreAnimNumTemplate", ctx, m_TextAddScoreAnimNumTemplate);
    ReadRef(props, "m_TextWinScoreNum", ctx, m_TextWinScoreNum);
    ReadRef(props, "m_TxtBreakTime", ctx, m_TxtBreakTime);
}

// Lists the same references as ReadProperties; a reference added there needs its line here as
// well.
void RoundResultPanel::RemapReferences(const engine::ReferenceMap& map) {
    using vantor::uiprops::Remap;
    Remap(map, m_NextGameBtn);
    Remap(map, m_PlayerAvatar);
    Remap(map, m_OpponentAvatar);
    Remap(map, m_PlayerScore);
    Remap(map, m_OpponentScore);
    Remap(map, m_PlayerRoundScore);
    Remap(map, m_OpponentRoundScore);
    Remap(map, m_TextRoundNum);
    Remap(map, m_ObjPlayerGin);
    Remap(map, m_ObjOpponentGin);
    Remap(map, m_ObjPlayerUNDERCUT);
    Remap(map, m_ObjOpponentUNDERCUT);
    Remap(map, m_TextAddScoreAnimNumTemplate);
    Remap(map, m_TextWinScoreNum);
    Remap(map, m_TxtBreakTime);
}

// ---- TiePanel ----

void TiePanel::OnUIInit() {
    if (m_CloseBtn) m_CloseBtn->onClick.AddListener([this] { OnBtnCloseClicked(); });
}

void TiePanel::OnPanelOpen(const vantor::UIArgs& args) {
    AbstractPanel::OnPanelOpen(args);
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, vantor::UIArgs{});
    m_CloseAction = resultkit::ActionArg(args, 0);
}

// The action is taken out before it runs, so a second click finds none and just asks for the close
// again.
void TiePanel::OnBtnCloseClicked() {
    std::function<void()> action = std::move(m_CloseAction);
    m_CloseAction = nullptr;
    if (action) action();
    CloseSelfPanel();
}

void TiePanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    vantor::uiprops::ReadRef(props, "m_CloseBtn", ctx, m_CloseBtn);
}

void TiePanel::RemapReferences(const engine::ReferenceMap& map) { vantor::uiprops::Remap(map, m_CloseBtn); }

}  // namespace gin
