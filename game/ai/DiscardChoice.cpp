// The card the computer throws when it does not declare: the steered rounds' own rules first,
// then the level's selector, then fallbacks that always end with a card of the hand. The card
// taken from the discard pile this turn never goes back unless it is the only card.
#include <algorithm>

#include "game/ai/BotBrain.h"

namespace gin {
namespace {

using CardList = BotBrain::CardList;

int SumPoints(const std::vector<PlainCard>& cards) {
    int sum = 0;
    for (const PlainCard& c : cards) sum += c.GetCardPointsValue();
    return sum;
}

// The list comes in by value, so the hand's own list keeps its order. The stable sort leaves cards
// of equal points in the order they were given.
CardList ByPointsAscending(CardList cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [](const PlainCard& a, const PlainCard& b) { return a.GetCardPointsValue() < b.GetCardPointsValue(); });
    return cards;
}

// An empty `card` removes nothing, so callers can pass `m_Table.takenCard` without testing it
// first.
CardList Without(const CardList& cards, const MaybeCard& card) {
    CardList out;
    for (const PlainCard& c : cards)
        if (!card || !(c == *card)) out.push_back(c);
    return out;
}

}  // namespace

// A card drawn from the stock may be thrown straight back; the one taken from the discard pile may
// not. With no taken card, every card passes.
bool BotBrain::IsValidCardToDiscard(const PlainCard& card) const {
    return !m_Table.takenCard || !(card == *m_Table.takenCard) || m_Table.takenFromStock;
}

// False in one case: the list holds a single card and that card is the one barred from going back.
// An empty list gives true, so callers test for emptiness themselves.
bool BotBrain::CheckIfItIsNotLastNotSequencedButDrawFromDiscardPileCard(const CardList& cards) const {
    return !(cards.size() == 1 && !IsValidCardToDiscard(cards.front()));
}

// Draws up to 2n times with repetition, so it can miss even when a valid card exists: with two
// cards, one of them barred, four even draws all miss one time in 16. Callers therefore need a
// further fallback. An empty list makes n zero, and the loop ends before any draw from an empty
// range.
MaybeCard BotBrain::RandomValidPick(const CardList& cards) {
    const int n = static_cast<int>(cards.size());
    for (int attempt = 0; attempt < 2 * n; ++attempt) {
        const PlainCard& c = cards[static_cast<std::size_t>(m_Random.TableRange(0, n))];
        if (IsValidCardToDiscard(c)) return c;
    }
    return std::nullopt;
}

// Calling this is not neutral: it may use up random numbers and, in interference rounds, change
// `m_Level`, which later draw and discard decisions read. The last fallbacks can still return the
// barred card, which is why `GetAndDiscardCard()` checks the result again.
MaybeCard BotBrain::GetWasteCardToDiscard() {
    const MaybeCard& taken = m_Table.takenCard;
    const bool fromStock = m_Table.takenFromStock;
    const bool fromPile = TakenFromDiscardPile();
    auto valid = [&](const MaybeCard& c) { return c && IsValidCardToDiscard(*c); };

    // Narrow-win and close-call rounds never declare gin: the cheapest meld is broken instead.
    if (m_Steering.IsCloseCallFamily()) {
        // With at most one loose card the hand is at or next to gin, so throwing from a meld
        // raises the deadwood again. If no melded card passes `valid`, the rules below decide.
        const WinType w = GetCurrentWinType();
        if (w == WinType::Gin || w == WinType::BigGin)
            if (MaybeCard c = GetCardFromSmallestMeld(); valid(c)) return c;
    }

    // The first rounds, and a computer one card from its configured win, keep what they drew
    // unless a card with no prospects at all is worth more.
    const int round = m_Steering.totalRoundsCount;
    const bool early = round == 1 || round == 2 || round == 4;
    // Returning `taken` throws the card just drawn, so after a stock draw the hand is what it was
    // before the turn. In rounds 1, 2 and 4 that happens without looking at the hand at all.
    if ((early || m_Steering.IsAIOneCardAwayFromTarget()) && taken) {
        if (early && fromStock) return taken;
        // The taken card is neither a candidate nor a possible partner here. If it came from the
        // stock, the dearer of the two goes: a drawn 4-point card stays when the useless card is
        // worth 9, and is thrown when that one is worth 3. If it came from the pile, the useless
        // card goes whatever its points.
        if (MaybeCard u = FindCompletelyUselessCard(m_Table.bot.GetNotSequencedCards(), taken)) {
            if (taken->GetCardPointsValue() < u->GetCardPointsValue()) return u;
            if (!fromStock) return u;
            return taken;
        }
        // With no useless card found, a pile card cannot be returned, so that case goes on to the
        // general choice below.
        if (fromStock) return taken;
    }

    const CardList unmelded = m_Table.bot.GetNotSequencedCards();
    if (!unmelded.empty() && CheckIfItIsNotLastNotSequencedButDrawFromDiscardPileCard(unmelded)) {
        const CardList& list = unmelded;
        if (m_Steering.isInConfiguredRounds) {
            // When the human is to win, a card the human cannot use is thrown at random. If the
            // random pick misses, control drops to `SelectCardByDifficulty()` further down, not to
            // the else branch.
            if (m_Steering.targetWinnerIsPlayer) {
                CardList harmless = list;
                RemoveWorthOpponentCards(harmless);
                if (!harmless.empty() && CheckIfItIsNotLastNotSequencedButDrawFromDiscardPileCard(harmless)) {
                    if (MaybeCard c = RandomValidPick(harmless)) return c;
                } else {
                    // This selector does not leave out the barred card, hence `valid`.
                    // `SelectCardByLowAI()` drops it from its own candidates.
                    if (MaybeCard c = SelectLeastUsefulCardForOpponent(list); valid(c)) return c;
                    if (MaybeCard c = SelectCardByLowAI(list)) return c;
                }
            } else if (MaybeCard c = SelectCardByHighAI(list)) {
                return c;
            }
        } else if (m_Steering.isInterferenceEnabled && m_Steering.roundMemory) {
            // The memory is brought up to date before it is asked for the level.
            m_Steering.roundMemory->UpdateDeadwood();
            const AIDifficultyLevel level = m_Steering.roundMemory->GetInterferenceDiscardAIDifficulty();
            // In close-call rounds the level serves this one pick. In the others it also replaces
            // `m_Level`, so it governs the fallback pick below and the later draw decisions, and
            // it is marked for storing.
            if (!m_Steering.IsCloseCallFamily()) {
                m_Level = AIDifficultySettings::IsValid(level) ? level : AIDifficultySettings::DEFAULT_LEVEL;
                m_LevelToStore = m_Level;
            }
            if (MaybeCard c = SelectCardByDifficultyLevel(level, list)) return c;
        }
        if (MaybeCard c = SelectCardByDifficulty(list)) return c;

        // Fallbacks: a card without prospects for either side, else any unmelded card, else any.
        CardList rest = list;
        RemovePossibleWorthCards(rest);
        // The demands are loosened in steps: first no use to either side, then no use to the
        // human, then any loose card. A list holding just the barred card counts as empty.
        if (rest.empty() || !CheckIfItIsNotLastNotSequencedButDrawFromDiscardPileCard(rest)) {
            rest = fromPile ? Without(unmelded, taken) : unmelded;
            RemoveWorthOpponentCards(rest);
            if (rest.empty() || !CheckIfItIsNotLastNotSequencedButDrawFromDiscardPileCard(rest))
                rest = fromPile ? Without(unmelded, taken) : unmelded;
        }
        // From here melds may be broken.
        if (rest.empty()) rest = fromPile ? Without(BotCards(), taken) : BotCards();
        if (MaybeCard c = RandomValidPick(rest)) return c;
        // Makes up for random draws that all hit the barred card.
        for (const PlainCard& c : rest)
            if (IsValidCardToDiscard(c)) return c;
        if (fromPile)
            if (MaybeCard c = PickFallbackDiscardExcludingTaken(taken)) return c;
        for (const PlainCard& c : rest)
            if (!taken || !(c == *taken)) return c;
        for (const PlainCard& c : BotCards())
            if (!taken || !(c == *taken)) return c;
        if (!rest.empty()) return rest.front();
        return BotCards().empty() ? MaybeCard{} : MaybeCard{BotCards().front()};
    }

    // No usable unmelded card.
    if (taken && fromStock) return taken;
    // Reached when every card is melded or the single loose card is the barred one, so this throw
    // breaks a meld.
    for (const PlainCard& c : BotCards())
        if (IsValidCardToDiscard(c)) return c;
    for (const PlainCard& c : BotCards())
        if (!taken || !(c == *taken)) return c;
    return BotCards().empty() ? MaybeCard{} : MaybeCard{BotCards().front()};
}

// With melds worth 9 and 30 points, the lowest valid card of the 9-point meld is returned; the
// 30-point meld is tried when the first offers no valid card.
MaybeCard BotBrain::GetCardFromSmallestMeld() const {
    std::vector<const CardsSequence*> melds;
    for (const CardsSequence& m : m_Table.bot.GetSequencesList())
        if (!m.cardsInSequence.empty()) melds.push_back(&m);
    if (melds.empty()) return std::nullopt;
    std::stable_sort(melds.begin(), melds.end(), [](const CardsSequence* a, const CardsSequence* b) {
        return SumPoints(a->cardsInSequence) < SumPoints(b->cardsInSequence);
    });
    // The cheapest meld first, then the others by their points; lowest card first in each.
    for (const CardsSequence* m : melds)
        for (const PlainCard& c : ByPointsAscending(m->cardsInSequence))
            if (IsValidCardToDiscard(c)) return c;
    // No melded card may be thrown, so this result is a barred one; the caller has to test it.
    return ByPointsAscending(melds.front()->cardsInSequence).front();
}

// A card is useless when no other candidate is a near partner. Since `excludeCard` is removed
// first, a card whose sole partner is the excluded one counts as useless too. The first such card
// in list order is returned, not the dearest.
MaybeCard BotBrain::FindCompletelyUselessCard(const CardList& notSequencedCards, const MaybeCard& excludeCard) const {
    const CardList candidates = Without(notSequencedCards, excludeCard);
    for (const PlainCard& c : candidates) {
        const bool partnered = std::any_of(candidates.begin(), candidates.end(),
                                           [&](const PlainCard& o) { return !(o == c) && AreNearMeldPartners(c, o); });
        if (!partnered) return c;
    }
    return std::nullopt;
}

void BotBrain::RemoveWorthOpponentCards(CardList& cards) const {
    const OpponentBase base = CacheOpponentBaseAnalysis();
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = cards.size(); i-- > 0;)
        if (GetOpponentUsefulnessScore(cards[i], base) > 0) cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
}

MaybeCard BotBrain::SelectLeastUsefulCardForOpponent(const CardList& singles) const {
    return PickBestDiscardByOpponentAndPoints(singles);
}

// Adds the card to the human's hand and asks whether the human could then declare. An unknown or
// empty human hand gives false, so every card passes.
bool BotBrain::WouldSingleDiscardEnablePlayerWin(const MaybeCard& single) const {
    if (!single || !m_Table.human || m_Table.human->Count() == 0) return false;
    DataList hand = HumanData();
    hand.push_back(single->ToCardData());
    const Analysis a = TutorialFeedingPlanner::AnalyzeHand(hand);
    // With no deadwood or a single piece the human has gin, whatever the points.
    if (a.deadwood.size() < 2) return true;
    int highest = 0;
    for (const CardData& c : a.deadwood)
        highest = std::max(highest, TutorialFeedingPlanner::GetCardPoints(static_cast<int>(c.value)));
    // Loose cards of 9, 6 and 3 points sum to 18; throwing the 9 leaves 9, so the human could
    // knock. With 9, 8 and 5 the rest is 13 and the answer is false.
    return a.deadwoodScore - highest <= 10;
}

MaybeCard BotBrain::PickDiscardFromPairsByPointsFirst(const std::vector<CardPair>& pairs, const CardList& availableSet) const {
    if (pairs.empty() || availableSet.empty()) return std::nullopt;
    CardList highest;
    int points = 0;
    auto consider = [&](const PlainCard& c) {
        if (std::find(availableSet.begin(), availableSet.end(), c) == availableSet.end()) return;
        // A dearer card clears the list and then passes the equality test below, which adds it.
        // Points of 5, 10 and 10 end with both tens listed.
        if (c.GetCardPointsValue() > points) {
            highest.clear();
            points = c.GetCardPointsValue();
        }
        if (c.GetCardPointsValue() == points && std::find(highest.begin(), highest.end(), c) == highest.end())
            highest.push_back(c);
    };
    for (const CardPair& p : pairs) {
        consider(p.card1);
        consider(p.card2);
        if (p.card3) consider(*p.card3);
    }
    if (highest.empty()) return std::nullopt;
    if (highest.size() == 1) return highest.front();
    return SelectLeastUsefulCardForOpponent(highest);
}

}  // namespace gin
