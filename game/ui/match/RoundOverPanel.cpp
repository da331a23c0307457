/*
 * Plays the end of a round as one long routine and then hands control on. Opening the panel stores
 * the hands, the settlement and the closing callback and starts EndRoundAnimation, which moves the
 * avatars, lays out both hands, works out a layoff, counts the deadwood and animates the score. It
 * ends in NextGame, which returns the cards, closes the panel, saves, and runs the callback
 * directly or through an interstitial. m_Winner and m_Loser point into playerCardsAreas and are
 * set only after the cards have landed, so the deadwood and score steps must follow that point.
 * m_Steps records the stages as they are reached.
 */
#include "game/ui/match/RoundOverPanel.h"

#include <memory>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/media/AnimationState.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/ui/UIProps.h"
#include "game/cards/Card.h"
#include "game/cards/CardsArea.h"
#include "game/cards/Deck.h"
#include "game/cards/Hand.h"
#include "game/data/DataServices.h"
#include "game/data/GameData.h"
#include "game/data/GinGameSaveData.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/ui/match/ResultPanelKit.h"
#include "game/ui/match/ResultPanelRules.h"
#include "game/ui/match/ResultPanelServices.h"

namespace gin {

using engine::Tweens;
using engine::WaitForSeconds;

namespace {

// Waits for a routine, then counts it as done. The counter belongs to the panel, whose routines
// end with it.
engine::Routine RunAndMark(engine::Routine routine, int* done) {
    co_await routine;
    ++*done;
}

}  // namespace

// The score label, the bonus and the emoji start hidden; the score steps switch them on when their
// turn comes.
void RoundOverPanel::OnUIInit() {
    if (m_MyDeadwoodArea) m_MyDeadwoodArea->Init();
    if (m_OpponentDeadwoodArea) m_OpponentDeadwoodArea->Init();
    if (m_TransAddScore) m_TransAddScore->gameObject()->SetActive(false);
    if (m_ObjExtraScore) m_ObjExtraScore->SetActive(false);
    if (emoji) emoji->gameObject()->SetActive(false);
}

void RoundOverPanel::OnPanelOpen(const vantor::UIArgs& args) {
    AbstractPanel::OnPanelOpen(vantor::UIArgs{});
    if (args.empty()) return;
    GinGameManager& gm = GinGameManager::S();
    const auto* hands = resultkit::Arg<std::vector<Hand*>>(args, 0);
    // Argument 0 counts only if it holds exactly two hands; otherwise this player's hand goes
    // first and the other second. The order matters: hand i fills playerCardsAreas[i], and the
    // winner's index later decides which way the score label travels.
    m_PlayersHand = hands && hands->size() == 2 ? *hands : std::vector<Hand*>{gm.ThisPlayerHand(), gm.OtherPlayerHand()};
    const auto* settlement = resultkit::Arg<RoundSettlementData>(args, 1);
    // The settlement is required: without it neither the callback is stored nor the routine
    // started.
    if (!settlement) return;
    // Copied, because the routine reads it over several seconds and must not depend on the
    // argument list living that long.
    m_SettlementData = *settlement;
    m_HasSettlement = true;
    OnClosedCB = resultkit::ActionArg(args, 2);
    m_Finished = false;
    m_Steps.clear();
    StartCoroutine(EndRoundAnimation());
}

void RoundOverPanel::OnClose() {
    // Covers a close that does not come through NextGame. It has to run before the base class
    // closes the panel, while the rows can still be asked for their cards.
    ReturnCardsToDeck();
    AbstractPanel::OnClose();
}

engine::Routine RoundOverPanel::EndRoundAnimation() {
    // OnPanelOpen leaves exactly two entries, but either may be null, hence the hand tests in the
    // loops below.
    Hand* hands[2] = {m_PlayersHand[0], m_PlayersHand[1]};

    // 1. Avatars and the scores before the round; an open bubble follows its avatar.
    m_WinnerOldScore = m_SettlementData.winnerOldScore;
    m_LoserOldScore = m_SettlementData.loserOldScore;
    for (int i = 0; i < 2; ++i) {
        PlayerCardsArea& block = playerCardsAreas[i];
        Hand* hand = hands[i];
        // Cleared first, so that a missing hand cannot leave an earlier player behind for the
        // winner and knocker comparisons to match.
        block.player = nullptr;
        if (!hand) continue;
        block.player = dynamic_cast<Player*>(hand->playerOfThisHand());
        if (block.playerAvatar) {
            if (auto sprite = ISeatViews::Current().Avatar(block.player)) block.playerAvatar->set_sprite(sprite);
        }
        if (block.playerScore) {
            // The null test matters: a block without a player would otherwise equal a settlement
            // without a winner and show a score.
            if (block.player && block.player == m_SettlementData.winner) block.playerScore->set_text(std::to_string(m_WinnerOldScore));
            else if (block.player && block.player == m_SettlementData.loser) block.playerScore->set_text(std::to_string(m_LoserOldScore));
        }
        // Done before the avatars move, so that the bubble already hangs under its avatar and
        // travels with it.
        if (engine::GameObject* bubble = ISeatViews::Current().OpenBubble(!hand->isBot)) {
            engine::GameObject* avatar = hand->isBot ? m_TransOpponentAvatar.get() : m_TransPlayerAvatar.get();
            if (avatar) bubble->transform()->SetParent(avatar->transform(), true);
        }
    }
    co_await WaitForSeconds(0.3f);

    // 2. The avatars move to their places and grow.
    const std::pair<engine::GameObject*, engine::GameObject*> moves[] = {
        {m_TransPlayerAvatar.get(), m_TransPlayerAvatarTargetPos.get()},
        {m_TransOpponentAvatar.get(), m_TransOpponentAvatarTargetPos.get()}};
    for (const auto& [node, target] : moves) {
        if (!node || !target) continue;
        Tweens::Move(node->transform(), target->transform()->position(), 0.5f);
        Tweens::Scale(node->transform(), 1.2f, 0.5f);
    }
    // The moves take 0.5 s, so the cards start about 0.25 s after the avatars have arrived.
    co_await WaitForSeconds(0.75f);

    // 3. Both hands fly into their rows.
    m_RowsLanded = 0;
    // Up to four flights run side by side, melds and deadwood for two hands. Only rows that have
    // an area are counted, so a missing area cannot keep the wait below from ending; with none at
    // all, 0 < 0 is false and it ends at once.
    int started = 0;
    for (int i = 0; i < 2; ++i) {
        Hand* hand = hands[i];
        PlayerCardsArea& block = playerCardsAreas[i];
        if (!hand) continue;
        if (block.meldArea) {
            StartCoroutine(RunAndMark(block.meldArea->AnimateCardsToAreaSimultaneously(hand->GetSequencedCards()),
                                      &m_RowsLanded));
            ++started;
        }
        if (block.deadwoodArea) {
            StartCoroutine(RunAndMark(block.deadwoodArea->AnimateCardsToAreaSimultaneously(hand->GetNotSequencedCards()),
                                      &m_RowsLanded));
            ++started;
        }
    }
    // Recorded when the flights have been started, not when they have landed; the loop after it
    // checks once a frame for the last landing.
    m_Steps.push_back("layout");
    while (m_RowsLanded < started) co_await engine::NextFrame();

    // 4.
    co_await WaitForSeconds(0.5f);

    // 5. Winner and loser; the layoff always goes onto the declaring player's melds.
    AssignWinnerAndLoserFromSettlementData();
    // Only these two win types get a layoff; after a gin or big gin the rows stay as they were
    // dealt out above.
    if (m_SettlementData.winType == WinType::Knock || m_SettlementData.winType == WinType::Undercut) {
        PlayerCardsArea* target = nullptr;
        PlayerCardsArea* knocker = nullptr;
        for (PlayerCardsArea& block : playerCardsAreas) {
            if (block.player && block.player == m_SettlementData.knockTarget) target = &block;
            if (block.player && block.player == m_SettlementData.knocker) knocker = &block;
        }
        // Either pointer stays null when no block holds the settlement's player, and the layoff is
        // then skipped.
        if (target && knocker && knocker->meldArea && target->deadwoodArea) {
            m_Steps.push_back("layoff");
            // Awaited, so that the deadwood is counted only after the layoff has finished.
            co_await knocker->meldArea->CalculateLayoff(target->deadwoodArea.get());
        }
    }

    // 6. Both deadwoods counted into their balls.
    for (PlayerCardsArea* block : {m_Winner, m_Loser})
        if (block && block->deadwoodArea) block->deadwoodArea->CalculateDeadwood();
    co_await WaitForSeconds(0.3f);

    // 7.-9.
    co_await AnimateSettlementPoints();
    co_await WaitForSeconds(1.0f);
    // Closing destroys the panel and its routines: the closing step runs outside this routine.
    engine::Ref<RoundOverPanel> self = this;
    // The reference is tested inside the callback because the panel may already be gone when it
    // runs.
    Tweens::DelayedCall(0.0f, [self] {
        if (self) self->NextGame();
    });
}

void RoundOverPanel::AssignWinnerAndLoserFromSettlementData() {
    // Only the first block is compared: if it does not hold the winner, the second block is taken
    // as the winner without a check. Both pointers are therefore set after this call, and they
    // stay usable as long as the panel itself.
    const bool firstWon = playerCardsAreas[0].player && playerCardsAreas[0].player == m_SettlementData.winner;
    m_Winner = firstWon ? &playerCardsAreas[0] : &playerCardsAreas[1];
    m_Loser = firstWon ? &playerCardsAreas[1] : &playerCardsAreas[0];
    m_TotalScore = m_SettlementData.totalScore;
}

engine::Routine RoundOverPanel::AnimateSettlementPoints() {
    // Read again here, so the label's total does not depend on
    // AssignWinnerAndLoserFromSettlementData having run. The balls come first and are awaited, so
    // the label appears only after they are gone.
    if (m_HasSettlement) m_TotalScore = m_SettlementData.totalScore;
    co_await AnimateScoreBalls();
    co_await AnimateScoreText();
}

engine::Routine RoundOverPanel::AnimateScoreBalls() {
    std::vector<engine::GameObject*> clones;
    for (PlayerCardsArea* block : {m_Winner, m_Loser}) {
        if (!block || !block->deadwoodArea) continue;
        auto* ball = dynamic_cast<engine::Component*>(block->deadwoodArea->GetScoreBall());
        // A row without cards has nothing to add to the score, so its ball does not fly.
        if (!ball || block->deadwoodArea->GetMyCards().empty()) continue;
        // A copy flies, so the counted ball itself stays in its row.
        engine::GameObject* clone = engine::Instantiate(ball->gameObject(), transform(), true);
        clones.push_back(clone);
        if (transScoreBallFlyTargetPos)
            Tweens::Move(clone->transform(), transScoreBallFlyTargetPos->transform()->position(), 0.5f);
        Tweens::Scale(clone->transform(), 1.5f, 0.5f);
        auto* group = clone->GetComponent<engine::CanvasGroup>();
        // The fade needs a CanvasGroup, which the copied ball may not have.
        if (!group) group = clone->AddComponent<engine::CanvasGroup>();
        // The fade runs from 0.45 s to 0.65 s, starting just before the 0.5 s flight ends; the 0.7
        // s wait below outlasts both, so the copies are destroyed only when their tweens are done.
        Tweens::Fade(group, 0.0f, 0.2f).SetDelay(0.45f);
    }
    m_Steps.push_back("balls " + std::to_string(clones.size()));
    // With nothing flying the 0.7 s pause is skipped too.
    if (clones.empty()) co_return;
    co_await WaitForSeconds(0.7f);
    for (engine::GameObject* clone : clones) engine::Object::Destroy(clone);
}

engine::Text* RoundOverPanel::AddScoreText() const {
    if (!m_TransAddScore) return nullptr;
    return m_TransAddScore->gameObject()->GetComponentInChildren<engine::Text>(true);
}

engine::Routine RoundOverPanel::AnimateScoreText() {
    // The win type comes from the game manager, not from the settlement copy, and is read once
    // before the first wait, so the bonus, its text and the emoji agree.
    const WinType type = GinGameManager::S().winType();
    const int bonus = WinTypeBonus(type);
    engine::Text* label = AddScoreText();
    engine::CanvasGroup* group = m_TransAddScore ? m_TransAddScore->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    // The total already contains the bonus, so the label first shows the score without it. For a
    // gin with a total of 40 it reads "+15", the bonus shows "+25", and the merge ends at "+40".
    const std::string first = "+" + std::to_string(m_TotalScore - bonus);
    if (label) label->set_text(first);
    if (m_TransAddScore) {
        // Scaled to zero before it is switched on, so the label does not flash at full size before
        // growing.
        m_TransAddScore->set_localScale({0, 0, 0});
        m_TransAddScore->gameObject()->SetActive(true);
        Tweens::Scale(m_TransAddScore.get(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    m_Steps.push_back("score " + first);
    resultkit::Sound("din");
    co_await WaitForSeconds(0.3f);

    // A missing winner or player counts as a win for the opponent when the emoji is chosen.
    const bool humanWon = m_Winner && m_Winner->player && GinGameManager::S().IsThisGamePlayer(m_Winner->player);
    // Not awaited: the emoji hides itself after 2 s while the score steps go on.
    ShowBotEmoji(SettlementEmojis(type, humanWon), 2.0f);
    // Without a bonus the label already shows the full total, so the merge is skipped.
    if (bonus > 0) {
        if (m_TextExtraScoreNum) m_TextExtraScoreNum->set_text("+" + std::to_string(bonus));
        if (m_TextExtraType) m_TextExtraType->set_text(resultkit::Lang(WinTypeBonusKey(type)));
        if (m_ObjExtraScore) m_ObjExtraScore->SetActive(true);
        m_Steps.push_back("bonus +" + std::to_string(bonus));
        co_await WaitForSeconds(2.0f);

        // 3. The bonus merges into the label.
        const std::string total = "+" + std::to_string(m_TotalScore);
        // Fading out and growing both take 0.2 s, so the text is exchanged at the moment the label
        // is invisible; it then shrinks and fades back in.
        if (group) Tweens::Fade(group, 0.0f, 0.2f);
        if (m_TransAddScore) {
            // The tween's callback works on its own references and tests them, since the label may
            // be gone before the tween completes.
            engine::Ref<engine::RectTransform> rect = m_TransAddScore;
            engine::Ref<engine::Text> text = label;
            engine::Ref<engine::CanvasGroup> fade = group;
            Tweens::Scale(rect.get(), 1.5f, 0.2f).OnComplete([rect, text, fade, total] {
                if (text) text->set_text(total);
                if (rect) Tweens::Scale(rect.get(), 1.0f, 0.2f);
                if (fade) Tweens::Fade(fade.get(), 1.0f, 0.2f);
            });
        }
        resultkit::Sound("din");
        if (m_ObjExtraScore) m_ObjExtraScore->SetActive(false);
        m_Steps.push_back("merge " + total);
    }
    // After a bonus the label needs 0.2 s to grow and 0.2 s to shrink back. Waiting 0.6 s lets
    // that end before the travel starts another scale tween on the same label.
    co_await WaitForSeconds(0.6f);

    // 4. The label travels towards the winner's side and shrinks.
    const float dx = m_Winner == &playerCardsAreas[0] ? -kScoreLabelTravel : kScoreLabelTravel;
    if (m_TransAddScore) {
        // The target is relative to the label's present place: a win for the first block lowers x
        // by kScoreLabelTravel, a win for the second raises it.
        const engine::Vector2 at = m_TransAddScore->anchoredPosition();
        engine::UiTweens::AnchorPos(m_TransAddScore.get(), {at.x + dx, at.y}, 0.5f).SetEase(engine::Ease::OutQuad);
        Tweens::Scale(m_TransAddScore.get(), 0.7f, 0.5f);
    }
    m_Steps.push_back("travel " + std::to_string(static_cast<int>(dx)));
    co_await WaitForSeconds(0.5f);
    resultkit::Sound("dinlinlin");
}

void RoundOverPanel::ShowBotEmoji(const std::vector<int>& emojiNames, float duration) {
    GameData* data = GameData::Current();
    // Missing game data counts as emojis being on; only loaded data with openEmoji off suppresses
    // them.
    if (emojiNames.empty() || (data && !data->openEmoji)) return;
    static std::mt19937 random{std::random_device{}()};
    // The upper bound is inclusive, hence size - 1, which would wrap around for an empty list; the
    // return above rules that out. A gin won by the human picks 10 or 11, so the skin is "bot_10"
    // or "bot_11".
    const int n = emojiNames[std::uniform_int_distribution<std::size_t>(0, emojiNames.size() - 1)(random)];
    const std::string skin = "bot_" + std::to_string(n);
    m_Steps.push_back("emoji " + skin);
    if (!emoji) return;
    emoji->gameObject()->SetActive(true);
    if (auto* skeleton = emoji->skeleton()) skeleton->SetSkin(skin);
    if (auto* state = emoji->animationState()) state->SetAnimation(0, "up", false);
    // The timer is not tied to the routine, so it keeps a reference of its own and tests it when
    // it fires.
    engine::Ref<engine::SkeletonGraphic> graphic = emoji;
    Tweens::DelayedCall(duration, [graphic] {
        if (graphic) graphic->gameObject()->SetActive(false);
    }, true);
}

void RoundOverPanel::ReturnCardsToDeck() {
    // The cards are the table's: they go back to the stock before the panel object goes away.
    Deck* deck = GinGameManager::S().GetDeck();
    if (!deck) return;
    // The deck call takes no list of cards, so this search only decides whether to make it: one
    // card in one of the four rows is enough, and with empty rows the deck is left alone.
    bool any = false;
    for (PlayerCardsArea& block : playerCardsAreas) {
        for (CardsArea* area : {static_cast<CardsArea*>(block.meldArea.get()), static_cast<CardsArea*>(block.deadwoodArea.get())})
            if (area && !area->GetMyCards().empty()) any = true;
    }
    if (any) deck->BackCardsToInitialState();
}

void RoundOverPanel::NextGame() {
    // Lets the closing step run once per opening; OnPanelOpen clears the flag when it starts a new
    // settlement.
    if (m_Finished) return;
    m_Finished = true;
    m_Steps.push_back("close");
    ReturnCardsToDeck();
    CloseSelfPanel();
    GinGameManager& gm = GinGameManager::S();
    const bool matchOver = m_HasSettlement && m_SettlementData.isMatchOver;
    // Comes before the save, so that what is saved is the state after the match was closed.
    if (matchOver) gm.CloseThisGame();
    gm.SaveGameState();
    // Moved into a local so that the advert's callback can hold it without the panel. The member
    // is then set to null because a moved-from std::function has no specified content.
    std::function<void()> next = std::move(OnClosedCB);
    OnClosedCB = nullptr;
    const auto& games = DataServices::S().currentGameNumber;
    // Without a match counter the number is 1, which counts as the first match: at its end, with
    // the remote switch on, there is no advert and the callback runs at once.
    if (RoundEndWantsInterstitial(matchOver, games ? games() : 1, resultkit::FirstGameInterControlOn())) {
        GinGameSaveData* record = GameData::Current() ? GameData::Current()->ginRummySavedGame.get() : nullptr;
        // The callback ignores both values it receives, so the game goes on whatever they report.
        // Without a saved record the round count passed along is 0.
        vantor::AdsPlayMgr::S().PlayInterAdWithGroup(
            kInterstitialTag, [next](bool, double) { if (next) next(); }, record ? record->totalRoundsPlayed : 0,
            kInterstitialGroup);
    } else if (next) {
        next();
    }
}

void RoundOverPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    using vantor::uiprops::ReadRef;
    ReadRef(props, "m_MyDeadwoodArea", ctx, m_MyDeadwoodArea);
    ReadRef(props, "m_OpponentDeadwoodArea", ctx, m_OpponentDeadwoodArea);
    if (const nlohmann::json* blocks = vantor::uiprops::Find(props, "playerCardsAreas"); blocks && blocks->is_array()) {
        // Blocks beyond the second are ignored, and a shorter list leaves the remaining references
        // untouched.
        for (std::size_t i = 0; i < 2 && i < blocks->size(); ++i) {
            const nlohmann::json& b = (*blocks)[i];
            ReadRef(b, "playerAvatar", ctx, playerCardsAreas[i].playerAvatar);
            ReadRef(b, "playerScore", ctx, playerCardsAreas[i].playerScore);
            ReadRef(b, "meldArea", ctx, playerCardsAreas[i].meldArea);
            ReadRef(b, "deadwoodArea", ctx, playerCardsAreas[i].deadwoodArea);
        }
    }
    ReadRef(props, "m_TransPlayerAvatar", ctx, m_TransPlayerAvatar);
    ReadRef(props, "m_TransOpponentAvatar", ctx, m_TransOpponentAvatar);
    ReadRef(props, "m_TransPlayerAvatarTargetPos", ctx, m_TransPlayerAvatarTargetPos);
    ReadRef(props, "m_TransOpponentAvatarTargetPos", ctx, m_TransOpponentAvatarTargetPos);
    ReadRef(props, "transScoreBallFlyTargetPos", ctx, transScoreBallFlyTargetPos);
    ReadRef(props, "m_TransAddScore", ctx, m_TransAddScore);
    ReadRef(props, "m_ObjExtraScore", ctx, m_ObjExtraScore);
    ReadRef(props, "m_TextExtraScoreNum", ctx, m_TextExtraScoreNum);
    ReadRef(props, "m_TextExtraType", ctx, m_TextExtraType);
    ReadRef(props, "emoji", ctx, emoji);
}

// Covers the same references that ReadProperties fills; a new reference has to be added in both
// places, or it is read but not remapped.
void RoundOverPanel::RemapReferences(const engine::ReferenceMap& map) {
    using vantor::uiprops::Remap;
    Remap(map, m_MyDeadwoodArea);
    Remap(map, m_OpponentDeadwoodArea);
    for (PlayerCardsArea& b : playerCardsAreas) {
        Remap(map, b.playerAvatar);
        Remap(map, b.playerScore);
        Remap(map, b.meldArea);
        Remap(map, b.deadwoodArea);
    }
    Remap(map, m_TransPlayerAvatar);
    Remap(map, m_TransOpponentAvatar);
    Remap(map, m_TransPlayerAvatarTargetPos);
    Remap(map, m_TransOpponentAvatarTargetPos);
    Remap(map, transScoreBallFlyTargetPos);
    Remap(map, m_TransAddScore);
    Remap(map, m_ObjExtraScore);
    Remap(map, m_TextExtraScoreNum);
    Remap(map, m_TextExtraType);
    Remap(map, emoji);
}

}  // namespace gin
