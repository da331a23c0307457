#pragma once
// Between two rounds: `RoundResultPanel` shows both players with their match scores, counts the
// winner's round points into the winner's total in flying pieces, marks a gin or undercut and
// shows the match target; then it counts five seconds down to the next round (the next-round
// button starts it at once) or, when the round ended the match, hands over to the match end.
// `TiePanel` closes a round the stock ended and starts the next one from its button.
//
// RoundResultPanel open arguments: [0] winner `Player*`, [1] loser `Player*`, [2] round score,
// [3] win type (int), [4] round number, [5] optional next step (`std::function<void()>`: the next
// round, or the match end when the round ended the match; without it the panel asks the match
// driver). Players are shown and counted only with the first five.
// TiePanel open arguments: [0] the close action.
//
// Template properties of RoundResultPanel: "m_NextGameBtn" (Button), "m_PlayerAvatar",
// "m_OpponentAvatar" (Images), "m_PlayerScore", "m_OpponentScore", "m_PlayerRoundScore",
// "m_OpponentRoundScore", "m_TextRoundNum", "m_TextWinScoreNum", "m_TxtBreakTime" (Texts),
// "m_ObjPlayerGin", "m_ObjOpponentGin", "m_ObjPlayerUNDERCUT", "m_ObjOpponentUNDERCUT",
// "m_TextAddScoreAnimNumTemplate" (objects); of TiePanel: "m_CloseBtn" (Button).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "framework/ui/AbstractPage.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace gin {

class Player;

class RoundResultPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(RoundResultPanel)
public:
    static constexpr int kCountdownSeconds = 5;

    RoundResultPanel() = default;
    RoundResultPanel(const RoundResultPanel&) = default;

    engine::Ref<engine::Button> m_NextGameBtn;
    engine::Ref<engine::Image> m_PlayerAvatar, m_OpponentAvatar;
    engine::Ref<engine::Text> m_PlayerScore, m_OpponentScore;
    engine::Ref<engine::Text> m_PlayerRoundScore, m_OpponentRoundScore;
    engine::Ref<engine::Text> m_TextRoundNum;
    engine::Ref<engine::GameObject> m_ObjPlayerGin, m_ObjOpponentGin;
    engine::Ref<engine::GameObject> m_ObjPlayerUNDERCUT, m_ObjOpponentUNDERCUT;
    engine::Ref<engine::GameObject> m_TextAddScoreAnimNumTemplate;
    engine::Ref<engine::Text> m_TextWinScoreNum;
    engine::Ref<engine::Text> m_TxtBreakTime;

    void OnUIInit() override;
    void OnPanelOpen(const vantor::UIArgs& args) override;

    // The next round now (once), then the panel closes.
    void NextGame();
    bool CheckIfMatchIsOver() const;

    // Read by tests: the worth of each piece flown so far.
    const std::vector<int>& flownPieces() const { return m_FlownPieces; }
    bool matchEndHandedOver() const { return m_MatchEndDone; }
    // The seconds the countdown line has shown, in order.
    const std::vector<int>& countdownShown() const { return m_CountdownShown; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ShowRoundResult();
    engine::Routine PlayScoreAnimation();
    engine::Routine Countdown();
    void RunNext();

    int m_TotalScore = 0;
    Player* m_Winner = nullptr;
    Player* m_Loser = nullptr;
    int m_WinType = -1;
    int m_WinnerScoreBeforeAdd = 0;
    std::function<void()> m_Next;
    bool m_NextDone = false;
    bool m_MatchEndDone = false;
    std::vector<int> m_FlownPieces;
    std::vector<int> m_CountdownShown;
};

class TiePanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(TiePanel)
public:
    TiePanel() = default;
    TiePanel(const TiePanel&) = default;

    engine::Ref<engine::Button> m_CloseBtn;

    void OnUIInit() override;
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnBtnCloseClicked();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::function<void()> m_CloseAction;
};

}  // namespace gin
