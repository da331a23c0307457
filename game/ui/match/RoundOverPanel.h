#pragma once
// The settlement screen of a declared round: both players side by side with their scores
// before the round, each hand laid out in its meld and deadwood rows, the layoff of a knock
// round, both deadwoods counted and their point balls flown off, the round's points counted up
// with the win-type bonus, the opponent's emoji; then the panel closes, the match is saved, the
// round-end interstitial is asked for when the rules allow it and the match driver's
// continuation runs (exactly once).
//
// Open arguments: [0] both hands (`std::vector<Hand*>`, the human's first; without them the match
// driver's), [1] the settlement (`RoundSettlementData`), [2] the continuation
// (`std::function<void()>`). A wrong type counts as absent; without a settlement nothing is shown.
//
// Template properties: "playerCardsAreas" (two blocks, the human's first, each {"playerAvatar"
// Image, "playerScore" Text, "meldArea" MeldArea, "deadwoodArea" DeadwoodArea}),
// "m_MyDeadwoodArea", "m_OpponentDeadwoodArea" (optional), "m_TransPlayerAvatar",
// "m_TransOpponentAvatar", "m_TransPlayerAvatarTargetPos", "m_TransOpponentAvatarTargetPos",
// "transScoreBallFlyTargetPos" (objects), "m_TransAddScore" (a RectTransform with a CanvasGroup
// and a child Text), "m_ObjExtraScore" (object), "m_TextExtraScoreNum", "m_TextExtraType" (Texts),
// "emoji" (SkeletonGraphic, optional).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "framework/ui/AbstractPage.h"
#include "game/match/MatchRecords.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

namespace gin {

class DeadwoodArea;
class Hand;
class MeldArea;
class Player;

struct PlayerCardsArea {
    engine::Ref<engine::Image> playerAvatar;
    engine::Ref<engine::Text> playerScore;
    engine::Ref<MeldArea> meldArea;
    engine::Ref<DeadwoodArea> deadwoodArea;
    Player* player = nullptr;  // written at run time
};

class RoundOverPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(RoundOverPanel)
public:
    static constexpr const char* kInterstitialTag = "RoundEnd";
    static constexpr int kInterstitialGroup = 2;
    static constexpr float kScoreLabelTravel = 260.0f;

    RoundOverPanel() = default;
    RoundOverPanel(const RoundOverPanel&) = default;

    engine::Ref<DeadwoodArea> m_MyDeadwoodArea, m_OpponentDeadwoodArea;
    PlayerCardsArea playerCardsAreas[2];
    engine::Ref<engine::GameObject> m_TransPlayerAvatar, m_TransOpponentAvatar;
    engine::Ref<engine::GameObject> m_TransPlayerAvatarTargetPos, m_TransOpponentAvatarTargetPos;
    engine::Ref<engine::GameObject> transScoreBallFlyTargetPos;
    engine::Ref<engine::RectTransform> m_TransAddScore;
    engine::Ref<engine::GameObject> m_ObjExtraScore;
    engine::Ref<engine::Text> m_TextExtraScoreNum, m_TextExtraType;
    engine::Ref<engine::SkeletonGraphic> emoji;

    void OnUIInit() override;
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClose() override;

    // The closing step: runs once, at the end of the sequence.
    void NextGame();
    // Shows one random emoji of the list for `duration` seconds (real time), when emoji are on.
    void ShowBotEmoji(const std::vector<int>& emojiNames, float duration);

    // Read by tests: the sequence's steps as they happen ("layout", "layoff", "balls 1", "score +25",
    // "bonus +25", "merge +50", "travel -260", "emoji bot_10", "close").
    const std::vector<std::string>& steps() const { return m_Steps; }
    int totalScore() const { return m_TotalScore; }
    const PlayerCardsArea* winnerBlock() const { return m_Winner; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine EndRoundAnimation();
    engine::Routine AnimateSettlementPoints();
    engine::Routine AnimateScoreBalls();
    engine::Routine AnimateScoreText();
    void AssignWinnerAndLoserFromSettlementData();
    void ReturnCardsToDeck();
    engine::Text* AddScoreText() const;

    std::vector<Hand*> m_PlayersHand{nullptr, nullptr};
    RoundSettlementData m_SettlementData;
    bool m_HasSettlement = false;
    std::function<void()> OnClosedCB;
    int m_TotalScore = 0;
    int m_WinnerOldScore = 0, m_LoserOldScore = 0;
    PlayerCardsArea* m_Winner = nullptr;
    PlayerCardsArea* m_Loser = nullptr;
    int m_RowsLanded = 0;
    bool m_Finished = false;
    std::vector<std::string> m_Steps;
};

}  // namespace gin
