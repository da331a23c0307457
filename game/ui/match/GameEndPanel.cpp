/*
 * Shows the result of a finished match and launches the next one, and also implements a small
 * two-choice dialog. Opening the result panel reads both seats' scores from the match singleton,
 * picks win or lose visuals, then lets the ranking snapshot override which button group is
 * visible, and stores the lost points and the fall flag. The rematch click works from that stored
 * state, so opening has to come first. Continue and rematch both end in one static helper, with
 * empty identities or with the same opponent's. The dialog takes two callbacks from its open
 * arguments and runs at most one of them per opening.
 */
#include "game/ui/match/GameEndPanel.h"

#include "engine/core/GameObject.h"
#include "engine/media/AnimationState.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/text/Log.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/ui/UIDefine.h"
#include "framework/ui/UIProps.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/data/GinGameSaveData.h"
#include "game/data/PlayerRecords.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/ui/match/ResultPanelKit.h"
#include "game/ui/match/ResultPanelRules.h"
#include "game/ui/match/ResultPanelServices.h"

namespace gin {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the component's whole game object, so its children and sibling components go with it.
template <class C>
void ShowOf(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Does nothing when the text carries no Shadow component, so the recolouring after a loss is
// optional per template.
void SetShadow(engine::Text* text, engine::Color color) {
    if (!text) return;
    if (auto* shadow = text->gameObject()->GetComponent<engine::Shadow>()) shadow->set_effectColor(color);
}

// Splits 0xRRGGBB into channels scaled to 0..1 with full alpha: 0xBA6500 gives 186/255, 101/255
// and 0, about 0.73, 0.40 and 0.
engine::Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

void GameEndPanel::OnUIInit() {
    if (m_BtnConfirm) m_BtnConfirm->onClick.AddListener([this] { OnClickConfirm(); });
    if (m_BtnConfirmLoss)
        m_BtnConfirmLoss->onClick.AddListener([this] {
            // m_IsFail is read at click time through the captured panel, so the report carries the
            // value of the latest opening.
            resultkit::ReportRankRematch("clickcontinue", m_IsFail);
            OnClickConfirm();
        });
    if (m_BtnRematch) m_BtnRematch->onClick.AddListener([this] { OnClickRematch(); });
    // The points stay hidden until PlayBadgeAnim reveals them; OnPanelOpen only fills in their
    // text.
    ShowOf(m_TextWScore.get(), false);
    ShowOf(m_TextLScore.get(), false);
}

void GameEndPanel::OnPanelOpen(const vantor::UIArgs& /*args*/) {
    AbstractPanel::OnPanelOpen(vantor::UIArgs{});
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, vantor::UIArgs{});
    GinGameManager& gm = GinGameManager::S();
    Player* human = gm.GetThisPlayer();
    Player* bot = gm.GetOtherPlayer();
    // A missing seat counts as 0 points, so with both seats missing 0 >= 0 shows the win side.
    const int humanScore = human ? human->GetScore() : 0;
    const int botScore = bot ? bot->GetScore() : 0;
    // Equal scores count as the human's win.
    const bool playerWon = humanScore >= botScore;

    // First choice, by score alone. The ranking snapshot further down may still swap the two
    // groups, but it leaves the banner and the effect as set here.
    ShowOf(m_AnimWin.get(), playerWon);
    Show(m_WinFx.get(), playerWon);
    Show(m_WinGroup.get(), playerWon);
    ShowOf(m_AnimLose.get(), !playerWon);
    Show(m_LoseGroup.get(), !playerWon);
    vantor::Log::i("[GameEndPanel] 大局结束，排位系统已在提前结算时更新，此处仅播放动画");

    engine::SkeletonGraphic* banner = playerWon ? m_AnimWin.get() : m_AnimLose.get();
    std::shared_ptr<engine::TrackEntry> appear;
    // The badges wait for the end of "appear". If there is no banner or no animation state, appear
    // stays empty and the else branch plays the badges at once; without it the points would stay
    // hidden.
    if (banner && banner->animationState()) appear = banner->animationState()->SetAnimation(0, "appear", false);
    if (appear) {
        // The completion handler may run after the panel or the banner has gone, so it holds Refs
        // and tests each before use.
        engine::Ref<GameEndPanel> self = this;
        engine::Ref<engine::SkeletonGraphic> graphic = banner;
        appear->Complete.Add(engine::TrackEntry::Callback::Entry::FromCallable([self, graphic, playerWon](engine::TrackEntry*) {
            if (graphic && graphic->animationState()) graphic->animationState()->SetAnimation(0, "idle", true);
            if (self) self->PlayBadgeAnim(playerWon);
        }));
    } else {
        PlayBadgeAnim(playerWon);
    }

    resultkit::Sound(playerWon ? "GameWin" : "GameLose");
    // Without a sprite for the seat the image keeps the one it already has.
    if (m_PlayerHeadIcon)
        if (auto sprite = ISeatViews::Current().Avatar(human)) m_PlayerHeadIcon->set_sprite(sprite);
    if (m_BotHeadIcon)
        if (auto sprite = ISeatViews::Current().Avatar(bot)) m_BotHeadIcon->set_sprite(sprite);
    if (m_TextPlayerScore) m_TextPlayerScore->set_text(std::to_string(humanScore));
    if (m_TextBotScore) m_TextBotScore->set_text(std::to_string(botScore));
    if (m_TextWinScoreNum) m_TextWinScoreNum->set_text(resultkit::LangFormat("Text_WinScoreNum", gm.bid().pointsToWin));

    m_LastLoseScore = 0;
    m_PlayerWonThisMatch = playerWon;
    IResultRanking& ranking = IResultRanking::Current();
    const std::optional<int> snapshot = ranking.SnapshotTier();
    // The win and lose points are looked up at the snapshot tier, not at the current one, and 0
    // stands in for both when there is no snapshot. The current tier is passed as well, so the two
    // can be compared.
    const GameEndRankView view =
        ComputeGameEndRank(playerWon, snapshot, ranking.PlayerTier(), snapshot ? ranking.TierWinScore(*snapshot) : 0,
                           snapshot ? ranking.TierLoseScore(*snapshot) : 0);
    // With a snapshot the groups follow showRematch instead of the winner, so a loss that cost
    // nothing ends with m_WinGroup under the lose banner.
    if (snapshot) {
        Show(m_WinGroup.get(), !view.showRematch);
        Show(m_LoseGroup.get(), view.showRematch);
    }
    if (m_TextWScore) m_TextWScore->set_text(view.playerChange);
    if (m_TextLScore) m_TextLScore->set_text(view.opponentChange);
    m_LastLoseScore = view.lastLoseScore;
    m_IsFail = view.isFail;
    Show(m_TextFall.get(), m_IsFail);

    // Tested after the groups have settled, so a loss shown with m_WinGroup reports no rematch
    // offer. m_IsFail must be set by now too, since placementName() chooses by it.
    if (m_LoseGroup && m_LoseGroup->activeSelf()) {
        resultkit::ReportRankRematch("show", m_IsFail);
        const std::string placement = placementName();
        // The closure owns a copy of the placement string and does not touch the panel, which may
        // be closed before the two seconds are over.
        engine::Tweens::DelayedCall(2.0f, [placement] { resultkit::ReportEvent("s_adscene_show", placement); });
    }
}

void GameEndPanel::PlayBadgeAnim(bool playerWon) {
    // The two badges get opposite skins: after a human win m_AnimM takes "add" and m_AnimA
    // "minus", after a loss the reverse.
    const std::pair<engine::SkeletonGraphic*, bool> badges[] = {{m_AnimM.get(), playerWon}, {m_AnimA.get(), !playerWon}};
    for (const auto& [badge, gained] : badges) {
        if (!badge) continue;
        badge->initialSkinName = gained ? "add" : "minus";
        // The skin name is read while the skeleton is built, so it is set before this forced
        // rebuild. The animation state is fetched afterwards because the rebuild replaces it.
        badge->Initialize(true);
        if (auto* state = badge->animationState()) state->SetAnimation(0, "appear", false);
    }
    engine::Ref<engine::Text> w = m_TextWScore;
    engine::Ref<engine::Text> l = m_TextLScore;
    engine::Tweens::DelayedCall(0.7f, [w, l, playerWon] {
        ShowOf(w.get(), true);
        ShowOf(l.get(), true);
        // Shadows are recoloured after a loss only; a win leaves the colours the texts already
        // have.
        if (!playerWon) {
            SetShadow(w.get(), Hex(0x535353));
            SetShadow(l.get(), Hex(0xBA6500));
        }
    });
}

// Static because it runs from callbacks that can outlive the panel; it reads only singletons and
// its arguments. Without a saved match both counts start at 0.
void GameEndPanel::StartMatch(const GinRummyGameData& identities, bool isNewBot) {
    const int target = GameplayMgr::TargetMatchScore();
    GameData* data = GameData::Current();
    const GinGameSaveData* record = data ? data->ginRummySavedGame.get() : nullptr;
    const Bid bid(record ? record->totalGamesPlayed : 0, record ? record->roundsInCurrentGame : 0, target);
    // The driver sets the dealing phase itself; setting it here first would make it close the
    // finished match a second time.
    GinGameManager::S().StartNewGame(GameType::Round, bid, identities, isNewBot);
}

void GameEndPanel::OnClickConfirm() {
    engine::Ref<GameEndPanel> self = this;
    // The new match starts when the ranking panel calls back, not on the click. It starts even if
    // this panel has gone by then; only the closing depends on self.
    IResultRanking::Current().ShowRankingPanel([self] {
        StartMatch(GinRummyGameData(), true);
        if (self) self->CloseSelfPanel();
    });
}

void GameEndPanel::OnClickRematch() {
    const std::string placement = placementName();
    resultkit::ReportRankRematch("clickrematch", m_IsFail);
    // Reports the advert click once per panel object: OnPanelOpen does not set the flag back, so
    // later clicks skip the event.
    if (m_AdClickFirst) {
        m_AdClickFirst = false;
        resultkit::ReportEvent("o_ad_click", placement);
    }
    GinGameManager& gm = GinGameManager::S();
    // Copied out before the advert, so the new match does not depend on what gm.gameData holds
    // when the callback runs.
    const std::string opponentID = gm.gameData.opponentID;
    const std::string opponentName = gm.gameData.opponentName;
    const int opponentAvatarID = gm.gameData.opponentAvatarID;
    if (GameData* data = GameData::Current(); data && data->rankData) {
        // Only an opponent the rank data knows is marked as in a match and made current again; for
        // another id the rematch still goes ahead with the copied identities.
        if (BotPlayerData* bot = data->rankData->GetCurrentOpponentBot(opponentID)) {
            bot->isInMatch = true;
            data->rankData->SetCurrentOpponentBot(opponentID);
        }
    }
    // Worked out from the values stored at opening and captured by value, so the callback does not
    // need the panel for it. Zero means there is nothing to give back.
    const int restore = RematchRestorePoints(!m_PlayerWonThisMatch, m_LastLoseScore);
    engine::Ref<GameEndPanel> self = this;
    vantor::AdsPlayMgr::S().PlayRewardAdWithGroup(
        placement,
        [self, restore, opponentID, opponentName, opponentAvatarID](bool, double) {
            if (restore > 0) IResultRanking::Current().RestorePlayerScore(restore);
            GinRummyGameData identities;
            identities.opponentID = opponentID;
            identities.opponentName = opponentName;
            identities.opponentAvatarID = opponentAvatarID;
            StartMatch(identities, false);
            if (self) self->CloseSelfPanel();
        },
        nullptr, kRewardGroup);
}

void GameEndPanel::OnClickCancel() {
    // The callback runs while the panel is still open, and it stays set afterwards.
    if (m_CancelCallback) m_CancelCallback();
    CloseSelfPanel();
}

// A reference added to the panel needs a line here and one in RemapReferences, with the key
// spelled as in the template.
void GameEndPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    using vantor::uiprops::ReadRef;
    ReadRef(props, "m_WinGroup", ctx, m_WinGroup);
    ReadRef(props, "m_LoseGroup", ctx, m_LoseGroup);
    ReadRef(props, "m_BtnConfirm", ctx, m_BtnConfirm);
    ReadRef(props, "m_BtnConfirmLoss", ctx, m_BtnConfirmLoss);
    ReadRef(props, "m_BtnRematch", ctx, m_BtnRematch);
    ReadRef(props, "m_TextPlayerScore", ctx, m_TextPlayerScore);
    ReadRef(props, "m_TextBotScore", ctx, m_TextBotScore);
    ReadRef(props, "m_TextWinScoreNum", ctx, m_TextWinScoreNum);
    ReadRef(props, "m_TextWScore", ctx, m_TextWScore);
    ReadRef(props, "m_TextLScore", ctx, m_TextLScore);
    ReadRef(props, "m_TextFall", ctx, m_TextFall);
    ReadRef(props, "m_PlayerHeadIcon", ctx, m_PlayerHeadIcon);
    ReadRef(props, "m_BotHeadIcon", ctx, m_BotHeadIcon);
    ReadRef(props, "m_AnimWin", ctx, m_AnimWin);
    ReadRef(props, "m_AnimLose", ctx, m_AnimLose);
    ReadRef(props, "m_AnimM", ctx, m_AnimM);
    ReadRef(props, "m_AnimA", ctx, m_AnimA);
    ReadRef(props, "m_WinFx", ctx, m_WinFx);
}

void GameEndPanel::RemapReferences(const engine::ReferenceMap& map) {
    using vantor::uiprops::Remap;
    Remap(map, m_WinGroup);
    Remap(map, m_LoseGroup);
    Remap(map, m_BtnConfirm);
    Remap(map, m_BtnConfirmLoss);
    Remap(map, m_BtnRematch);
    Remap(map, m_TextPlayerScore);
    Remap(map, m_TextBotScore);
    Remap(map, m_TextWinScoreNum);
    Remap(map, m_TextWScore);
    Remap(map, m_TextLScore);
    Remap(map, m_TextFall);
    Remap(map, m_PlayerHeadIcon);
    Remap(map, m_BotHeadIcon);
    Remap(map, m_AnimWin);
    Remap(map, m_AnimLose);
    Remap(map, m_AnimM);
    Remap(map, m_AnimA);
    Remap(map, m_WinFx);
}

// ---- ConfirmPanel ----

void ConfirmPanel::OnUIInit() {
    // The close button counts as a cancel, so closing that way runs the cancel action too.
    if (btnClose) btnClose->onClick.AddListener([this] { OnClickCancel(); });
    if (btnCancel) btnCancel->onClick.AddListener([this] { OnClickCancel(); });
    if (btnConfirm) btnConfirm->onClick.AddListener([this] { OnClickConfirm(); });
}

void ConfirmPanel::OnPanelOpen(const vantor::UIArgs& args) {
    AbstractPanel::OnPanelOpen(vantor::UIArgs{});
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, vantor::UIArgs{});
    // Title, message and confirm are needed; the cancel action is optional.
    if (args.size() < 3) {
        CloseSelfPanel();
        return;
    }
    if (txtTitle) txtTitle->set_text(resultkit::StringArg(args, 0));
    if (txtContent) txtContent->set_text(resultkit::StringArg(args, 1));
    confirmCallback = resultkit::ActionArg(args, 2);
    cancelCallback = resultkit::ActionArg(args, 3);
}

void ConfirmPanel::OnClickConfirm() {
    // The action is moved out and both members are emptied before it runs. A second click, or one
    // made from inside the action, then finds nothing to call, and callbacks the action may set
    // are not wiped afterwards.
    std::function<void()> action = std::move(confirmCallback);
    confirmCallback = cancelCallback = nullptr;
    if (action) action();
    CloseSelfPanel();
}

void ConfirmPanel::OnClickCancel() {
    // Same order as in OnClickConfirm: take the action, drop both callbacks, run it, then close.
    // With no cancel action the dialog just closes.
    std::function<void()> action = std::move(cancelCallback);
    confirmCallback = cancelCallback = nullptr;
    if (action) action();
    CloseSelfPanel();
}

void ConfirmPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    using vantor::uiprops::ReadRef;
    ReadRef(props, "btnConfirm", ctx, btnConfirm);
    ReadRef(props, "btnCancel", ctx, btnCancel);
    ReadRef(props, "btnClose", ctx, btnClose);
    ReadRef(props, "txtTitle", ctx, txtTitle);
    ReadRef(props, "txtContent", ctx, txtContent);
}

void ConfirmPanel::RemapReferences(const engine::ReferenceMap& map) {
    using vantor::uiprops::Remap;
    Remap(map, btnConfirm);
    Remap(map, btnCancel);
    Remap(map, btnClose);
    Remap(map, txtTitle);
    Remap(map, txtContent);
}

}  // namespace gin
