#pragma once
// The card table's HUD panel (UI id 9) and the owner of the table's scene objects for one match.
// When it opens it binds the stock, the discard pile, both hands and deadwood areas, the seat
// widgets, the card tracker and the pass button to the match driver and starts the match: a
// fresh match, a new match after an ended one (scores reset), the next round after an ended
// round, or the saved round. While open it follows the driver's table events (slide-outs, result
// animations, bot emoji, tutorial guide), carries the table's buttons (settings, pass, hint,
// undo, card tracker, emoji wheel, tasks, activity) and shows the double-experience countdown.
// It is the table's `IGamingPanel` while it is enabled. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/AbstractPage.h"
#include "game/cards/TableDriver.h"
#include "game/match/GinRummyGameData.h"
#include "game/rules/Enums.h"
#include "game/ui/match/ResultPanelServices.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

namespace gin {

class CardTracker;
class Deadwood;
class Deck;
class DiscardPile;
class Hand;
class HintButton;
class PlayerUI;
class PopActivityShowHide;
class PropTracker;
class PropUnDo;

class GamingPanel;

// The result panels' view of the seats while the gaming panel is open: the seat widgets' avatars
// and bubbles.
class GamingPanelSeats final : public ISeatViews {
public:
    // The panel whose seats these are (set when it opens: a cloned panel must not keep its
    // original's).
    void Bind(GamingPanel* panel) { m_Panel = panel; }
    std::shared_ptr<engine::Sprite> Avatar(const Player* player) const override;
    engine::GameObject* OpenBubble(bool human) const override;
    // The bubble's text is the key's language text, filled with the argument when there is one.
    void ShowBubble(bool human, const std::string& textKey, const std::string& argument, float seconds) override;

private:
    GamingPanel* m_Panel = nullptr;
};

class GamingPanel : public vantor::AbstractPanel, public IGamingPanel {
    ENGINE_COMPONENT(GamingPanel)
public:
    static constexpr const char* kNeedShowADPanelKey = "DoubleExpRankNeedShowADPanel";
    static constexpr const char* kNeedShowPopHintKey = "DoubleExpRankNeedShowPopHint";
    static constexpr const char* kLifetimeFirstCompletedKey = "DoubleExpRankLifetimeFirstCompleted";
    static constexpr const char* kGuideActivityKey = "GuideDoubleExpRankActivity1";
    static constexpr const char* kRouletteMsgShowKey = "RouletteMsgShow";
    static constexpr float m_DeckOriginX = -163.0f;
    static constexpr float m_PileOriginX = 158.0f;
    static constexpr float m_PropTrackerOriginX = 312.0f;
    static constexpr float m_UndoOriginX = 419.5f;
    static constexpr float m_DeadBgOriginX = -381.7f;
    static constexpr float kOffScreenX = 750.0f;

    // How the panel started the table when it opened.
    enum class TableStart { None, Fresh, ResetScores, NextRound, Continue };

    engine::Ref<engine::Button> m_SettingBtn, m_PassBtn;
    engine::Ref<HintButton> m_TipsBtn;
    engine::Ref<engine::Button> m_UndoBtn;
    engine::Ref<engine::Button> m_AiLevelBtn;
    engine::Ref<engine::Text> m_AiLevelText;
    engine::Ref<engine::RectTransform> m_TransDeadBg;
    engine::Ref<engine::Button> m_BtnTaskRef;
    engine::Ref<engine::Button> m_CheatWinRateBtn, m_CheatConsecutiveWinsBtn, m_CheatConsecutiveLossesBtn;
    engine::Ref<engine::Text> m_CheatWinRateText, m_CheatConsecutiveWinsText, m_CheatConsecutiveLossesText;
    engine::Ref<Hand> m_ThisPlayerHand, m_OtherPlayerHand;
    engine::Ref<Deadwood> m_ThisDeadwoodHand, m_OtherDeadwoodHand;
    engine::Ref<PlayerUI> m_ThisPlayerUI, m_OtherPlayerUI;
    engine::Ref<Deck> m_Deck;
    engine::Ref<DiscardPile> m_DiscardPile;
    engine::Ref<CardTracker> m_CardTracker;
    engine::Ref<PropTracker> m_PropTracker;
    engine::Ref<engine::SkeletonGraphic> m_KnockAnim, m_TieAnim, m_GinAnim, m_BigGinAnim;
    engine::Ref<engine::GameObject> m_ObjGuideWord;
    engine::Ref<engine::Text> m_TextGuideWord;
    engine::Ref<engine::GameObject> m_ObjGuideHand;
    engine::Ref<engine::Transform> m_TransGuideHandPos[4];
    engine::Ref<engine::Button> m_RouletteBtn, m_CloseRouletteBtn;
    engine::Ref<engine::GameObject> m_ObRoulette;
    std::vector<engine::Ref<engine::Button>> m_EmojiBtnList;
    engine::Ref<engine::GameObject> m_RouletteMsg;
    engine::Ref<engine::CanvasGroup> m_CgAnimNodeActivityRef;
    engine::Ref<engine::GameObject> m_ObjActivity;
    engine::Ref<engine::Button> m_BtnActivity;
    engine::Ref<engine::Text> m_TextActivityAD, m_TextActivityTime;
    engine::Ref<engine::RectTransform> m_TransGuideActivity;
    engine::Ref<PopActivityShowHide> m_PopActivityShowHide;

    GameType m_GameType = GameType::Round;
    int m_LastEmojiShowed1 = -1, m_LastEmojiShowed2 = -1;
    std::vector<int> m_Emojis1{3, 14, 15};
    std::vector<int> m_Emojis2{16, 17, 18};

    // IGamingPanel (the stock's deal).
    engine::CanvasGroup* m_CgAnimNodeActivity() const override { return m_CgAnimNodeActivityRef.get(); }
    engine::GameObject* m_BtnTask() const override;
    void CheckDoubleExpRankOverADShow() override;
    void CheckDoubleExpRankOverPopHint() override;

    void Init() {}
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClose() override;
    TableStart lastStart() const { return m_LastStart; }
    int activityTimerId() const { return m_TimerId; }

    bool IsGuideShowing() const;
    void OpenGuideWord(int guideStep, const std::string& msg);
    void SetGuideHandPos(int guideStep);
    void CloseGuide();

    void UpdateActivityShow();
    void UpdateActivityButtonShow();
    void CheckActivityGuideShow();
    void ShowDoubleExpRankADPanel();
    void ShowDoubleExpRankPopHint();

    // The debug controls the scene provides; wired in developer builds only.
    void InitDebugControls();

    // A seat's speech bubble (the match's messages reach the seats through here).
    void ShowSeatBubble(bool human, const std::string& message, float seconds);
    PlayerUI* SeatOf(bool human) const { return (human ? m_ThisPlayerUI : m_OtherPlayerUI).get(); }

    void OnClickSettingBtn();
    void OnClickPassBtn();
    void OnClickRouletteBtn();
    void OnClickCloseRouletteBtn();
    void OnClickEmojiBtn(int n);
    void OnClickTaskBtn();
    void OnClickActivityBtn();
    void OnClickCardTrackerBtn();
    void OnClickBackBtn();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTableEvent(int key, const vantor::EventParams& args);
    void InitTableObjects();
    void WireButtons();
    void StartOrRestore();
    void RefreshRouletteMsg();
    void ShowSeatsAndButtons();
    void HideSeatsAndButtons();
    void SlideOutProps();
    void ApplyHandSide();
    void ShowRoundOverAnim(WinType type, bool show);
    void ShowBotEmoji(const std::vector<int>& list, int& last);
    void ActivityCountdownStep();
    void CancelActivityTimer();

    void RegisterSeatViews();
    void UnregisterSeatViews();

    GamingPanelSeats m_Seats;
    int m_TimerId = -1;
    TableStart m_LastStart = TableStart::None;
    int m_AiLevelSubscription = -1;
};

}  // namespace gin
