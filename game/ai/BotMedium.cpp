/*
 * Carries out the computer's turn actions on the real table. Each action takes a new snapshot and
 * builds a new `BotBrain` on it, so between actions the seat itself keeps only `knockMemory` and
 * `score`. The brain answers in plain cards, so a chosen discard is mapped back to the hand's own
 * `Card` before it is thrown.
 */
#include "game/ai/BotMedium.h"

#include "engine/core/GameObject.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/steering/StockSteering.h"

namespace gin {
namespace {

std::vector<PlainCard> Plain(const std::vector<Card*>& cards) {
    std::vector<PlainCard> out;
    out.reserve(cards.size());
    for (const Card* c : cards)
        if (c) out.push_back(c->ToPlain());
    return out;
}

// Gives the first card equal to the plain one, or null without a hand or a match, in which case
// `Discard` throws nothing.
Card* FindCard(Hand* hand, const PlainCard& card) {
    if (!hand) return nullptr;
    for (Card* c : hand->GetCardsFromZone())
        if (c->ToPlain() == card) return c;
    return nullptr;
}

}  // namespace

BotMedium::BotMedium(Deck* deck, DiscardPile* discardPile) : AIPlayer(deck, discardPile) {}

BotTable BotMedium::ReadTable(bool withTakenCard) const {
    BotTable table;
    if (myHand()) table.bot = myHand()->model();
    if (const ITableDriver* driver = ITableDriver::Current())
        if (Hand* human = driver->m_ThisPlayerHand()) table.human = human->model();
    if (discardPile()) table.discardPile = Plain(discardPile()->GetCardsFromZone());
    if (deck())
        for (engine::GameObject* go : deck()->GetCardsFromDeck())
            if (const Card* c = go->GetComponent<Card>()) table.stock.push_back(c->ToPlain());
    // Both fields are set together, so `takenFromStock` stays false whenever there is no taken
    // card, whatever `lastCardIsTakenFromDeck` holds.
    if (withTakenCard && cardOnAction()) {
        table.takenCard = cardOnAction()->ToPlain();
        table.takenFromStock = lastCardIsTakenFromDeck;
    }
    return table;
}

BotSteering BotMedium::ReadTableSteering() {
    BotSteering steering;
    if (IStockSteering* s = IStockSteering::Current()) {
        steering.totalRoundsCount = s->totalRoundsCount();
        if (const IInterferenceSource* m = s->interferenceManager()) {
            // An enabled manager counts as steering only while its game type is `Interference`;
            // the source below is copied either way.
            steering.isInterferenceEnabled =
                m->isInterferenceEnabled() && m->currentGameType() == InterferenceType::Interference;
            steering.interferenceSource = m->currentInterferenceSource();
        }
    }
    return steering;
}

void BotMedium::PassOrTake() {
    const BotTable table = ReadTable(false);
    const BotSteering steering = ReadSteering();
    BotBrain brain(table, steering, Difficulty(), Random());
    const BotPassOrTake answer = brain.PassOrTake();
    // `None` leaves `score` as it was and neither takes nor passes.
    if (answer == BotPassOrTake::None) return;
    score = brain.lastPossibleScore();
    if (answer == BotPassOrTake::Take) TakeCard(discardPile());
    else if (matchDriver) matchDriver->OnPass();
}

ITakeCard* BotMedium::GetPile() {
    const BotTable table = ReadTable(false);
    const BotSteering steering = ReadSteering();
    BotBrain brain(table, steering, Difficulty(), Random());
    if (brain.GetPile() == BotPile::DiscardPile) return discardPile();
    return deck();
}

void BotMedium::Discard() {
    if (!myHand()) return;
    const BotTable table = ReadTable(true);
    const BotSteering steering = ReadSteering();
    BotBrain brain(table, steering, Difficulty(), Random());
    const BotDiscardDecision decision = brain.Discard(knockMemory);
    // Stored ahead of the switch because the declaring cases return from it; further down, a turn
    // that ends in a knock or gin would lose the new level.
    if (const auto level = brain.levelToStore()) AIDifficultySettings::Set(*level);

    switch (decision.declare) {
        case WinType::Knock:
            if (matchDriver) matchDriver->OnKnock(decision.knockScore);
            return;
        case WinType::Gin:
            if (matchDriver) matchDriver->OnGin();
            return;
        case WinType::BigGin:
            if (matchDriver) matchDriver->OnBigGin();
            return;
        default: break;
    }
    // Reached only when nothing was declared, since a declaration leaves the throw to the driver.
    if (!decision.card) return;
    if (Card* card = FindCard(myHand(), *decision.card)) {
        // `ZoomOrDiscardCard` takes no argument, so the card on action must be set first. Until
        // this point it was the drawn card that `ReadTable(true)` reported; setting it before the
        // snapshot would pass the throw off as the draw.
        set_cardOnAction(card);
        ZoomOrDiscardCard();
    }
}

void BotMedium::ResetState() {
    Player::ResetState();
    // Puts every field back to its default, so with a hand `GetCurrentKnockProbability` answers 35
    // until a decision changes it.
    knockMemory = BotKnockMemory{};
}

int BotMedium::GetCurrentKnockProbability() const { return myHand() ? knockMemory.m_CurrentKnockProbability : 0; }

}  // namespace gin
