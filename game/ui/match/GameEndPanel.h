#pragma once
// The match result screen: a win or lose banner, both final scores and the match target, and
// the ranking points the match earned or cost at the tier the player had before it. After a
// win, and after a loss that cost nothing, it offers only to continue (the ranking panel, then a
// new match against a new opponent); after a loss that cost points it also offers a rematch
// against the same opponent behind a rewarded advert, which gives exactly the lost points back.
// No open arguments.
//
// Template properties: "m_WinGroup", "m_LoseGroup", "m_TextFall", "m_WinFx" (objects),
// "m_BtnConfirm", "m_BtnConfirmLoss", "m_BtnRematch" (Buttons), "m_TextPlayerScore",
// "m_TextBotScore", "m_TextWinScoreNum", "m_TextWScore", "m_TextLScore" (Texts),
// "m_PlayerHeadIcon", "m_BotHeadIcon" (Images), "m_AnimWin", "m_AnimLose", "m_AnimM", "m_AnimA"
// (SkeletonGraphics, optional).
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/ui/AbstractPage.h"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace gin {

struct GinRummyGameData;

class GameEndPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(GameEndPanel)
public:
    static constexpr int kRewardGroup = 1;

    GameEndPanel() = default;
    GameEndPanel(const GameEndPanel&) = default;

    engine::Ref<engine::GameObject> m_WinGroup, m_LoseGroup;
    engine::Ref<engine::Button> m_BtnConfirm, m_BtnConfirmLoss, m_BtnRematch;
    engine::Ref<engine::Text> m_TextPlayerScore, m_TextBotScore, m_TextWinScoreNum;
    engine::Ref<engine::Text> m_TextWScore, m_TextLScore;
    engine::Ref<engine::GameObject> m_TextFall;
    engine::Ref<engine::Image> m_PlayerHeadIcon, m_BotHeadIcon;
    engine::Ref<engine::SkeletonGraphic> m_AnimWin, m_AnimLose, m_AnimM, m_AnimA;
    engine::Ref<engine::GameObject> m_WinFx;
    std::function<void()> m_CancelCallback;

    void OnUIInit() override;
    void OnPanelOpen(const vantor::UIArgs& args) override;

    void OnClickConfirm();
    void OnClickRematch();
    void OnClickCancel();
    void PlayBadgeAnim(bool playerWon);

    // The advert placement: "rank_rematch_fall" after a lost tier, else "rank_rematch_nofall".
    std::string placementName() const { return m_IsFail ? m_AdSceneNameFail : m_AdSceneNameNoFail; }
    int lastLoseScore() const { return m_LastLoseScore; }
    bool playerWonThisMatch() const { return m_PlayerWonThisMatch; }
    bool isFail() const { return m_IsFail; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    // A new match: the current target, the saved match's counts, the given identities.
    static void StartMatch(const GinRummyGameData& identities, bool isNewBot);

    int m_LastLoseScore = 0;
    bool m_PlayerWonThisMatch = false;
    bool m_AdClickFirst = true;
    std::string m_AdSceneNameFail = "rank_rematch_fall";
    std::string m_AdSceneNameNoFail = "rank_rematch_nofall";
    bool m_IsFail = false;
};

// A confirmation dialog. Open arguments: [0] title, [1] message (a non-string shows as empty),
// [2] confirm action, [3] optional cancel action (a non-callback counts as none). With fewer than
// three arguments it closes at once.
// Template properties: "btnConfirm", "btnCancel", "btnClose" (Buttons), "txtTitle", "txtContent"
// (Texts).
class ConfirmPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(ConfirmPanel)
public:
    ConfirmPanel() = default;
    ConfirmPanel(const ConfirmPanel&) = default;

    engine::Ref<engine::Button> btnConfirm, btnCancel, btnClose;
    engine::Ref<engine::Text> txtTitle, txtContent;

    void OnUIInit() override;
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClickConfirm();
    void OnClickCancel();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::function<void()> cancelCallback;
    std::function<void()> confirmCallback;
};

}  // namespace gin
