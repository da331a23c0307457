/*
 * Links a meld and its card objects in both directions: the meld lists its cards through Refs, and
 * each card holds a shared pointer to the meld. Questions about the rules go through ToPlain to
 * the plain form, and the answer is mapped back to a card object by instance id. Card entries that
 * have become null are skipped by the readers.
 */
#include "game/cards/TableSequence.h"

#include "game/cards/Card.h"

namespace gin {

std::shared_ptr<TableSequence> TableSequence::Create(const std::vector<Card*>& cards, engine::Color color,
                                                     TypeOfSequence type, bool isAIHand) {
    auto seq = std::make_shared<TableSequence>();
    seq->sequenceType = type;
    seq->sequenceColor = color;
    seq->cardsInSequence.reserve(cards.size());
    for (Card* c : cards) seq->cardsInSequence.emplace_back(c);
    // The back links are set after the list is complete. Null entries stay in the list but get no
    // link.
    for (Card* c : cards) {
        if (!c) continue;
        if (!isAIHand) c->SetCardOverlayColor(color);
        c->set_inSequence(seq);
    }
    return seq;
}

void TableSequence::DestroySequence() {
    // Keep the meld alive while its cards let go of it.
    auto self = shared_from_this();
    for (auto& r : cardsInSequence) {
        if (Card* c = r.get()) {
            c->ClearCardOverlayColor();
            // A card that has meanwhile joined another meld keeps that newer link.
            if (c->inSequence().get() == this) c->set_inSequence(nullptr);
        }
    }
}

bool TableSequence::HasThisCardInSequence(const Card* card) const {
    for (auto& r : cardsInSequence)
        if (r.get() == card) return true;
    return false;
}

bool TableSequence::TryFitThisCardToSequence(const Card* card, Card*& sequenceFittedCard) const {
    sequenceFittedCard = nullptr;
    if (!card) return false;
    const CardsSequence plain = ToPlain();
    const PlainCard* fitted = nullptr;
    if (!plain.TryFitThisCardToSequence(card->ToPlain(), fitted) || !fitted) return false;
    // The rules answer with a plain card, so the table card is found by its id; if no live card
    // has it, the fit counts as failed.
    for (auto& r : cardsInSequence)
        if (Card* c = r.get(); c && c->GetInstanceID() == fitted->uid) sequenceFittedCard = c;
    return sequenceFittedCard != nullptr;
}

int TableSequence::GetSequenceDeadwoodScore() const {
    int sum = 0;
    for (auto& r : cardsInSequence)
        if (Card* c = r.get()) sum += c->GetCardPointsValue();
    return sum;
}

CardColor TableSequence::GetSequenceColor() const {
    for (auto& r : cardsInSequence)
        if (Card* c = r.get()) return c->cardColor;
    return CardColor::clubs;
}

CardValue TableSequence::GetSequenceValue() const {
    for (auto& r : cardsInSequence)
        if (Card* c = r.get()) return c->cardValue;
    return CardValue::Ace;
}

std::vector<Card*> TableSequence::GetCardsOfThisSequence() const {
    std::vector<Card*> out;
    for (auto& r : cardsInSequence)
        if (Card* c = r.get()) out.push_back(c);
    return out;
}

// Builds a fresh copy on each call, so changes to it do not reach the meld.
CardsSequence TableSequence::ToPlain() const {
    std::vector<PlainCard> cards;
    for (auto& r : cardsInSequence)
        if (Card* c = r.get()) cards.push_back(c->ToPlain());
    return CardsSequence(cards, sequenceColor, sequenceType);
}

}  // namespace gin
