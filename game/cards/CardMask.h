#pragma once
// A hand of one deck as a 52-bit mask, the form the hand analysis computes in: bit suit × 13 +
// rank − 1, so each suit is a 13-bit block (Ace lowest) and the runs of a suit are blocks of
// consecutive bits. Melds per suit pattern are precomputed, so the least deadwood of a hand is a
// few table reads and one pass over the ranks held three or four times; nothing allocates.
//
// Lists that are not a hand of one deck (a suit or rank outside the deck, two cards of the same
// suit and rank, more than kMaxMaskedCards cards) do not take this form; the analysis then runs
// over card positions alone (PositionalAnalysis.h).
#include <array>
#include <cstdint>
#include <span>

#include "game/cards/CardData.h"

namespace gin {

using CardMask = uint64_t;

inline constexpr int kDeckCards = 52;
inline constexpr int kSuitCards = 13;
inline constexpr uint32_t kSuitBits = (1u << kSuitCards) - 1;
// The masked form serves lists up to this size: the pass over the ranks held three or four times
// grows with their number, and no hand of the game comes near it.
inline constexpr int kMaxMaskedCards = 16;

constexpr int CardIndex(CardColor suit, CardValue rank) {
    return static_cast<int>(suit) * kSuitCards + static_cast<int>(rank) - 1;
}
constexpr CardMask CardBit(int index) { return CardMask{1} << index; }
// Deadwood points of the card at an index (or of any card of the rank bit `index % 13`).
constexpr int CardPoints(int index) { return GetCardPointsValue(static_cast<CardValue>(index % kSuitCards + 1)); }
// The 13 rank bits of one suit.
constexpr uint32_t SuitPattern(CardMask hand, int suit) {
    return static_cast<uint32_t>(hand >> (suit * kSuitCards)) & kSuitBits;
}

// Every card of one rank: bit 0 of each suit's block, shifted left by the rank's bit.
inline constexpr CardMask kRankColumn = CardMask{1} | CardMask{1} << 13 | CardMask{1} << 26 | CardMask{1} << 39;
// Bits 0 to 10 of each suit: the ranks a run of three can start from.
inline constexpr CardMask kRunStarts =
    CardMask{0x7FF} | CardMask{0x7FF} << 13 | CardMask{0x7FF} << 26 | CardMask{0x7FF} << 39;

// A hand of distinct cards of one deck with the way between its mask and the hand's positions.
struct MaskedHand {
    CardMask mask = 0;
    int count = 0;
    std::array<uint8_t, kMaxMaskedCards> cardAt{};  // card index of position p (first `count` set)
    std::array<int8_t, kDeckCards> positionOf{};     // position of a held card index (others unspecified)
};

// Fills `out` from `cards` in hand order; false when the list does not take the masked form.
bool MaskHand(std::span<const PlainCard> cards, MaskedHand& out);

namespace cardmask {

// Deadwood points of the cards of the mask.
int Points(CardMask hand);
// Most points that disjoint runs and sets inside the mask can cover.
int MeldedPoints(CardMask hand);
// Deadwood points of the cards of one suit pattern, and the most points its runs can cover.
int SuitPoints(uint32_t pattern);
int SuitRunPoints(uint32_t pattern);
// Most points the runs inside the mask can cover (sets left aside).
int RunPoints(CardMask hand);
// Whether disjoint runs and sets inside the mask can cover at least `points` points; cheaper than
// MeldedPoints when the answer shows early.
bool MeldsAtLeast(CardMask hand, int points);
// The least deadwood the cards of the mask allow.
inline int LeastDeadwood(CardMask hand) { return Points(hand) - MeldedPoints(hand); }

// Number of cards in a mask of a few cards. Counting by clearing the lowest bit: the portable build
// has no population-count instruction, and the library routine costs more for these sizes.
constexpr int SmallCount(CardMask m) {
    int n = 0;
    for (; m; m &= m - 1) ++n;
    return n;
}
// Whether a mask holds three cards or more.
constexpr bool HoldsThree(CardMask m) {
    const CardMask two = m & (m - 1);
    return (two & (two - 1)) != 0;
}

// The cards of the mask that lie in a block of three or more consecutive ranks of their suit: the
// cards that can belong to a run at all.
constexpr CardMask RunCapableCards(CardMask hand) {
    const CardMask starts = hand & (hand >> 1) & (hand >> 2) & kRunStarts;
    return starts | starts << 1 | starts << 2;
}
// The cards of the mask that can lie in some meld: in a run of their suit or in a set of their rank.
CardMask MeldableCards(CardMask hand);
// Rank bits held in three or more suits, and in all four.
constexpr uint32_t RanksHeldThrice(CardMask hand) {
    const uint32_t a = SuitPattern(hand, 0), b = SuitPattern(hand, 1), c = SuitPattern(hand, 2),
                   d = SuitPattern(hand, 3);
    return ((a & b) & (c | d)) | ((c & d) & (a | b));
}
constexpr uint32_t RanksHeldFourTimes(CardMask hand) {
    return SuitPattern(hand, 0) & SuitPattern(hand, 1) & SuitPattern(hand, 2) & SuitPattern(hand, 3);
}
// A rank held four times of which some card could also lie in a run.
constexpr bool HasContestedFourOfARank(CardMask hand) {
    const CardMask capable = RunCapableCards(hand);
    uint32_t ranks = 0;
    for (int s = 0; s < 4; ++s) ranks |= SuitPattern(capable, s);
    return (RanksHeldFourTimes(hand) & ranks) != 0;
}

}  // namespace cardmask
}  // namespace gin
