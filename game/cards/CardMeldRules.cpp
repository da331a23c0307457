/*
 * Turns card ids into the plain cards the meld search works on, and its answers back into ids.
 * CheckDeclare and Arrange share ToPlain, which keeps hand order, so an index in the search's
 * answer is also an index into the hand. FitsMeld rebuilds a single meld and asks it about one
 * more card. Nothing is kept between calls.
 */
#include "game/cards/CardMeldRules.h"

#include <algorithm>
#include <array>

#include "game/cards/CardsSequence.h"
#include "game/cards/DeadwoodRules.h"
#include "game/cards/MeldSearch.h"

namespace gin {

namespace {

// The hand as the rules see it; returns the number of cards.
int ToPlain(std::span<const CardId> hand, std::array<PlainCard, kMaxRuleCards>& out) {
    // A hand longer than kMaxRuleCards is cut to its first cards, and slot i of the output always
    // matches hand[i].
    const int n = std::min<int>(static_cast<int>(hand.size()), kMaxRuleCards);
    for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = PlainCardOfId(hand[static_cast<std::size_t>(i)]);
    return n;
}

}  // namespace

const CardMeldRules& CardMeldRules::Instance() {
    static const CardMeldRules rules;
    return rules;
}

DeclareCheck CardMeldRules::CheckDeclare(std::span<const CardId> hand, CardId takenFromPile) const {
    std::array<PlainCard, kMaxRuleCards> cards;
    const int n = ToPlain(hand, cards);
    // Stays -1 when the pile card is not among the cards looked at.
    int taken = -1;
    for (int i = 0; i < n; ++i)
        if (hand[static_cast<std::size_t>(i)] == takenFromPile) taken = i;
    const KnockAnalysis a = AnalyseKnock(std::span<const PlainCard>(cards.data(), static_cast<std::size_t>(n)), taken);
    DeclareCheck out;
    out.winType = a.winType;
    out.knockScore = a.knockScore;
    // The analysis names the discard by index, so 3 becomes hand[3]; an index outside the hand
    // becomes kNoCard.
    out.bestDiscard = a.bestDiscard >= 0 && a.bestDiscard < n ? hand[static_cast<std::size_t>(a.bestDiscard)] : kNoCard;
    out.canWin = a.canWin;
    return out;
}

HandMelds CardMeldRules::Arrange(std::span<const CardId> hand) const {
    std::array<PlainCard, kMaxRuleCards> cards;
    const int n = ToPlain(hand, cards);
    const std::span<const PlainCard> list(cards.data(), static_cast<std::size_t>(n));
    const MeldSearchResult found = FindBestSequences(list, true, {});
    HandMelds out;
    // One bit per melded card id: ids 3 and 5 give 8 + 32 = 40. Ids must therefore lie between 0
    // and 63.
    uint64_t melded = 0;
    for (const CardsSequence& seq : MakeSequences(list, found.chosen)) {
        // Melds past the limit are dropped before their bits are set, so their cards turn up among
        // the loose ones below.
        if (out.meldCount >= kMaxMelds) break;
        Meld& m = out.melds[static_cast<std::size_t>(out.meldCount++)];
        m.type = seq.GetSequenceType();
        for (const PlainCard& c : seq.GetCardsOfThisSequence()) {
            m.cards.push_back(c.cardID);
            melded |= uint64_t{1} << c.cardID;
        }
    }
    std::array<CardId, kMaxHandCards> loose{};
    int looseCount = 0;
    for (int i = 0; i < n && looseCount < kMaxHandCards; ++i)
        if (!(melded & (uint64_t{1} << hand[static_cast<std::size_t>(i)])))
            loose[static_cast<std::size_t>(looseCount++)] = hand[static_cast<std::size_t>(i)];
    // Highest value first; the stable sort leaves cards of equal value in hand order.
    std::stable_sort(loose.begin(), loose.begin() + looseCount, [](CardId a, CardId b) {
        return static_cast<int>(ValueOfId(a)) > static_cast<int>(ValueOfId(b));
    });
    for (int i = 0; i < looseCount; ++i) out.loose.push_back(loose[static_cast<std::size_t>(i)]);
    out.deadwood = out.loose.Points();
    return out;
}

bool CardMeldRules::FitsMeld(const Meld& meld, CardId card) const {
    std::vector<PlainCard> cards;
    cards.reserve(static_cast<std::size_t>(meld.cards.size()));
    for (CardId c : meld.cards) cards.push_back(PlainCardOfId(c));
    const CardsSequence seq(cards, engine::Color(), meld.type);
    // The call demands this output, but only its yes or no is passed on.
    const PlainCard* fitted = nullptr;
    return seq.TryFitThisCardToSequence(PlainCardOfId(card), fitted);
}

}  // namespace gin
