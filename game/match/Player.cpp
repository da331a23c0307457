/*
 * Runs one seat's side of a gin match: it picks automatic moves, carries out draws and throws on
 * the table, and mirrors name, score and timer to a seat widget. A move goes first to
 * GinGameManager, whose round value may refuse it, and only then do cards move. Draws pass through
 * TakeCard and throws through CompleteDiscard; both clear m_PhaseSwitched, start a delayed phase
 * change and hook FinishMove to the card. Whichever of the delay and FinishMove comes first calls
 * OnFinishMoveCB, so a move advances the phase once.
 */
#include "game/match/Player.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "engine/base/PlatformLog.h"
#include "framework/core/text/Log.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchPanels.h"
#include "game/match/MatchSteering.h"
#include "game/rules/Constants.h"
#include "game/rules/SeatPolicy.h"

namespace gin {

Player::Player(Deck* deck, DiscardPile* discardPile) : m_Deck(deck), m_DiscardPile(discardPile) {}

// The delayed call captures this, so it must not outlive the player.
Player::~Player() { m_AdvanceTween.Kill(); }

void Player::set_name(std::string name) {
    m_Name = std::move(name);
    // The argument has been moved from by now, so the widget gets m_Name.
    if (ISeatWidget* ui = playerUI()) ui->RefreshPlayerName(m_Name);
}

void Player::InitPlayerUI() { BindSeatWidget("PlayerUI", true); }

void Player::BindSeatWidget(const char* objectName, bool registerEndingAction) {
    m_WidgetObject = nullptr;
    m_Widget = nullptr;
    engine::GameObject* go = engine::GameObject::Find(objectName);
    ISeatWidget* widget = go ? go->GetComponent<ISeatWidget>() : nullptr;
    // A missing object, a missing component and a widget that is no engine::Object all give null
    // here. Both members then stay null and the seat works without a widget.
    auto* owner = dynamic_cast<engine::Object*>(widget);
    if (!owner) return;
    m_WidgetObject = owner;
    m_Widget = widget;
    // The widget may outlive this player and still hold the callback. The weak pointer lets the
    // callback see that the player is gone before it touches this.
    std::weak_ptr<int> alive = m_Alive;
    widget->ResetUI([this, alive] {
        if (!alive.expired()) PerformAction();
    });
    if (registerEndingAction) widget->RegisterTimerIsEndingAction([] { GinGameManager::S().ShakeValidDeck(); });
}

// m_Widget is a bare interface pointer, so it is handed out only while m_WidgetObject still tests
// true. Go through this method and check for null instead of reading m_Widget directly.
ISeatWidget* Player::playerUI() const { return m_WidgetObject ? m_Widget : nullptr; }

void Player::StartTimer() {
    if (ISeatWidget* ui = playerUI()) ui->StartTimer();
}

void Player::StopTimer() {
    if (ISeatWidget* ui = playerUI()) ui->StopTimer();
}

bool Player::TimeIsOver() const {
    const ISeatWidget* ui = playerUI();
    return ui && ui->TimeIsOver();
}

void Player::SetCurrentTurn(bool isCurrentTurn) {
    if (ISeatWidget* ui = playerUI()) ui->SetCurrentTurn(isCurrentTurn);
}

void Player::SetPlayerAvatar(int avatarID) {
    if (ISeatWidget* ui = playerUI()) ui->RefreshAvatar(avatarID);
}

const Round* Player::round() const { return GinGameManager::S().GetRound(); }

// A card just taken from the discard pile may not be thrown straight back. After such a take
// m_CardOnAction is that card and the flag is false, so it alone is refused; after a stock draw
// every card passes.
bool Player::IsValidCardToDiscard(const Card* card) const {
    return card != m_CardOnAction || lastCardIsTakenFromDeck;
}

void Player::RestoreCardColor() {
    if (m_CardOnAction && !IsAIPlayer()) m_CardOnAction->NormalColorCard();
}

// Puts back a draw that already happened. The card and its source are set together because
// IsValidCardToDiscard reads both, and m_PhaseSwitched is true so that the restored draw does not
// advance the phase again.
void Player::RestoreCardOnAction(Card* card, bool fromDeck) {
    m_CardOnAction = card;
    lastCardIsTakenFromDeck = fromDeck;
    m_InAction = false;
    m_PhaseSwitched = true;
    vantor::EventSystem::S().Send(vantor::EventID::OnUndoAvailableChange, {false});
}

void Player::UnlockHand() {
    if (m_MyHand) m_MyHand->UnlockZone();
}

// The widget's score takes precedence; m_Score answers only when there is no widget. AddScore and
// ResetScore therefore update both.
int Player::GetScore() const {
    const ISeatWidget* ui = playerUI();
    return ui ? ui->GetScore() : m_Score;
}

void Player::AddScore(int score, bool showNow) {
    m_Score += score;
    if (ISeatWidget* ui = playerUI()) ui->AddScore(score, showNow);
}

void Player::ResetScore() {
    m_Score = 0;
    if (ISeatWidget* ui = playerUI()) ui->ResetScore();
}

// A Quick game is decided by any won round. Otherwise reaching the target is enough: with
// pointsToWin at 100, a score of 100 wins and 99 does not.
bool Player::CheckIfPlayerHasEnoughScoreToWinGame() const {
    const GinGameManager& gm = GinGameManager::S();
    if (gm.gameType() == GameType::Quick) return true;
    return GetScore() >= gm.bid().pointsToWin;
}

void Player::WinGame() {
    GinGameManager& gm = GinGameManager::S();
    if (!IsAIPlayer() || gm.IsGameWithBot()) GinPlayerManager::S().WinGame();
}

void Player::ResetState() {
    if (ISeatWidget* ui = playerUI()) ui->RefreshScoreText();
}

// The pending delayed call is killed first, so a move from before the reset cannot advance the
// phase afterwards. m_PhaseSwitched set to true means that no move is waiting to advance it.
void Player::ResetMoveState() {
    m_AdvanceTween.Kill();
    m_CardOnAction = nullptr;
    m_InAction = false;
    m_PhaseSwitched = true;
    zoomedCard = nullptr;
    lastCardIsTakenFromDeck = false;
}

// Returns an empty action when there is no round or another seat is to move, so callers need to
// cope with a choice that names no move.
RoundAction Player::GreedyChoice() const {
    const Round* r = round();
    if (!r || r->current != seatIndex()) return {};
    GreedyPolicy policy;
    return policy.Choose(*r, seatIndex());
}

// ---- the turn operations --------------------------------------------------------------------------

void Player::PerformAction() {
    GinGameManager& gm = GinGameManager::S();
    if (m_InAction || gm.IsGameEnded()) return;
    std::function<void()> action = gm.GetCurrentTurnProperAction(this);
    // Outside a turn phase (a round just ended) there is nothing to do: the hand stays usable.
    if (!action) return;
    // Locked only once an action is certain, and before the delay, so the hand cannot be used
    // while the automatic move waits. FinishMove unlocks it when a move completes.
    if (m_MyHand) m_MyHand->LockZone();
    gm.RunSeatActionAfter(Constants::AUTOTURN_DELAY, std::move(action));
}

void Player::PassOrTake() {
    const RoundAction choice = GreedyChoice();
    if (choice.kind == RoundActionKind::TakeUpCard) TakeDiscardPile();
    else GinGameManager::S().OnPass();
}

ITakeCard* Player::GetPile() {
    const RoundAction choice = GreedyChoice();
    // DrawPile means the discard pile here; any other choice, the empty one included, falls back
    // to the deck.
    if (choice.kind == RoundActionKind::DrawPile) return m_DiscardPile;
    return m_Deck;
}

void Player::Discard() {
    const RoundAction choice = GreedyChoice();
    GinGameManager& gm = GinGameManager::S();
    switch (choice.kind) {
        case RoundActionKind::Knock: gm.OnKnock(round() ? round()->check.knockScore : 0); return;
        case RoundActionKind::Gin: gm.OnGin(); return;
        case RoundActionKind::BigGin: gm.OnBigGin(); return;
        case RoundActionKind::Discard: Discard(static_cast<int>(choice.card)); return;
        default: return;
    }
}

// ---- draws ------------------------------------------------------------------------------------------

Card* Player::TakeStockPile() { return TakeCard(m_Deck); }
Card* Player::TakeDiscardPile() { return TakeCard(m_DiscardPile); }

Card* Player::TakeCard(ITakeCard* pile) {
    if (m_InAction) {
        vantor::Log::w("[Player] " + m_Name + " 正在执行动作，忽略重复的 TakeCard 调用");
        return nullptr;
    }
    if (!pile || !m_MyHand) return nullptr;
    GinGameManager& gm = GinGameManager::S();
    const bool fromStock = m_Deck != nullptr && pile == static_cast<ITakeCard*>(m_Deck);
    // Read before the draw is applied, so that it describes the phase in which the card was taken.
    const bool wasOffer = gm.gamePhase() == GamePhase::PassTakeDiscard;
    // The round value decides first: whether this draw is allowed now and which card it yields.
    const int cardID = gm.ApplySeatDraw(this, fromStock);
    // A negative ID is a refusal, except for kTableDecidesDraw, which leaves the choice of card to
    // the pile itself. A refusal returns before any card or move state changes.
    if (cardID < 0 && cardID != GinGameManager::kTableDecidesDraw) return nullptr;
    if (!IsAIPlayer()) gm.CheckGuidesOnTake();

    lastCardIsTakenFromDeck = fromStock;
    Card* card = nullptr;
    if (cardID == GinGameManager::kTableDecidesDraw) card = pile->TakeCard(m_MyHand);
    else if (fromStock) card = m_Deck->TakeChosenCard(m_MyHand, cardID);
    else card = m_DiscardPile->TakeCard(m_MyHand);
    if (!card) {
        if (cardID != GinGameManager::kTableDecidesDraw) vantor::Log::e("[Player] the table has no card {0} to draw", cardID);
        return nullptr;
    }
    set_cardOnAction(card);
    if (!IsAIPlayer()) {
        if (fromStock) gm.RecordTakeCardFromDeck();
        else gm.RecordTakeCardFromPile();
    }
    m_PhaseSwitched = false;
    // Taking a discard outside the opening offer sends the event about six times in ten: a roll of
    // 0.59 sends it, 0.6 does not.
    if (!fromStock && !wasOffer && engine::Random::Range(0.0f, 1.0f) < 0.6f)
        vantor::EventSystem::S().Send(IsAIPlayer() ? vantor::EventID::OnBotPickOpponentCard
                                                   : vantor::EventID::OnPlayerPickOpponentCard,
                                      {});
    // Marks the card the human may not throw back this turn; RestoreCardColor undoes it before the
    // next throw.
    if (!fromStock && !IsAIPlayer()) card->DisableColorCard();
    AdvanceAfterDelay();
    card->RegisterAction(Draggable::Action(this, &Player::FinishMove));
    return card;
}

// Advances the phase after a fixed delay even if the card has not finished moving. Killing the
// earlier call keeps a single one pending, and the m_PhaseSwitched test makes it do nothing if
// FinishMove got there first.
void Player::AdvanceAfterDelay() {
    m_AdvanceTween.Kill();
    m_AdvanceTween = engine::Tweens::DelayedCall(kPhaseAdvanceDelay, [this] {
        if (m_PhaseSwitched) return;
        m_PhaseSwitched = true;
        if (OnFinishMoveCB) OnFinishMoveCB();
        GinGameManager::S().SaveGameState();
    });
}

// ---- discards ---------------------------------------------------------------------------------------

void Player::Discard(Card* card) {
    if (m_InAction) {
        vantor::Log::w("[Player] " + m_Name + " 正在执行动作，忽略重复的 Discard 调用");
        return;
    }
    if (!card || !IsValidCardToDiscard(card)) return;
    // Must come before CompleteDiscard, which puts the thrown card in m_CardOnAction and so loses
    // the drawn card whose colour needs restoring.
    RestoreCardColor();
    CompleteDiscard(card, false, false);
}

void Player::Discard(int cardID) {
    if (m_InAction || !m_MyHand) return;
    RestoreCardColor();
    if (Card* card = m_MyHand->GetCardFromHand(cardID)) CompleteDiscard(card, false, false);
}

void Player::DiscardZoomedCard() {
    Card* card = zoomedCard;
    if (!card || !card->isCardZoomed()) return;
    Discard(card);
    zoomedCard = nullptr;
}

void Player::DiscardDeclaredCard(Card* card) {
    if (!card) return;
    RestoreCardColor();
    if (!card->isReversed()) card->SetReverse(true);
    // Set before the throw so that the card keeps its reversed state through the flight to the
    // pile.
    card->SetForceKeepReversed(true);
    CompleteDiscard(card, false, true);
}

void Player::DiscardSelectedCard() {
    if (!m_CardOnAction) {
        vantor::Log::e("Can't discard from empty hand");
        return;
    }
    CompleteDiscard(m_CardOnAction, false, false);
}

void Player::RegisterNewCardMove(Card* card) {
    if (!card) return;
    RestoreCardColor();
    // The card was dropped by hand, so viaDrop is true and CompleteDiscard neither hands it to the
    // pile nor animates it.
    CompleteDiscard(card, true, false);
}

// Common end of every throw. With viaDrop the card is already placed; with declared the round
// value is not asked, so the throw cannot be refused here.
void Player::CompleteDiscard(Card* card, bool viaDrop, bool declared) {
    GinGameManager& gm = GinGameManager::S();
    // The round value takes the throw first; a throw it refuses leaves the table as it was.
    if (!declared && !gm.ApplySeatDiscard(this, card->cardID())) return;
    set_cardOnAction(card);
    if (!IsAIPlayer()) {
        gm.CheckGuide4Finish();
        gm.RecordDiscardCard(card);
        // The neutral steering layer answers 0, so these first-round reports are sent only when a
        // registered layer counts rounds.
        if (IMatchSteering::Current().totalRoundsCount() == 1) {
            if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->IncrementFirstRoundStep();
            vantor::CustomDataAnalysisTools::Report_diy_event("2", card->GetCardNameForTracking());
        }
    }
    m_PhaseSwitched = false;
    if (m_MyHand) m_MyHand->LockZone();
    card->RegisterAction(Draggable::Action(this, &Player::FinishMove));
    card->RegisterAction(Draggable::Action(this, &Player::OnCardDiscarded));
    if (!viaDrop && m_DiscardPile) {
        // Stops any tween still running on the card, which would otherwise compete with the flight
        // to the pile.
        engine::Tweens::Kill(card->transform());
        m_DiscardPile->OnDrop(card);
        card->MoveCard(kThrowFlightTime, true, false);
    }
    AdvanceAfterDelay();
    zoomedCard = nullptr;
    if (!vantor::MonoSingleton::isApplicationQuit())
        if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound("card-pass");
    if (m_MyHand) {
        ++m_MyHand->discardedCardCount;
        if (!IsAIPlayer()) {
            if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->AddPlayValue(1);
            gm.CheckGuide2Finish();
        }
    }
}

// Closes a move. If the delayed call has already advanced the phase, the callback is skipped, but
// the actions are still unregistered and the hand, deck and pile unlocked.
void Player::FinishMove() {
    if (m_CardOnAction) {
        m_CardOnAction->UnregisterAction(Draggable::Action(this, &Player::FinishMove));
        m_CardOnAction->UnregisterAction(Draggable::Action(this, &Player::OnCardDiscarded));
    }
    if (!m_PhaseSwitched) {
        m_PhaseSwitched = true;
        if (OnFinishMoveCB) OnFinishMoveCB();
    }
    UnlockHand();
    if (m_Deck) {
        m_Deck->UnlockHand();
        m_Deck->RefreshCardsCountText();
    }
    if (m_DiscardPile) m_DiscardPile->UnlockHand();
    m_InAction = false;
    vantor::EventSystem::S().Send(vantor::EventID::OnUndoAvailableChange, {false});
}

void Player::OnCardDiscarded() {
    if (m_MyHand) {
        m_MyHand->ReorderChildren();
        m_MyHand->AutomaticFindSequences();
    }
    SendHandToSteering(m_CardOnAction);
}

// Sends the hand in zone order, without leaveOut. If the thrown card is still in the zone, 11
// cards there are reported as 10; passing null reports them all.
void Player::SendHandToSteering(const Card* leaveOut) const {
    if (!m_MyHand || !IMatchSteering::IsRegistered()) return;
    std::vector<CardData> cards;
    for (Card* c : m_MyHand->GetCardsFromZone())
        if (c != leaveOut) cards.push_back(c->ToCardData());
    if (IsAIPlayer()) IMatchSteering::Current().UpdateAIHand(cards);
    else IMatchSteering::Current().UpdatePlayerHand(cards);
}

}  // namespace gin
