#pragma once
// The hand analysis over card positions alone: the form that takes every list the rules accept
// (cards outside the deck, two cards of one suit and rank, long lists). The functions of the same
// names in MeldSearch.h and DeadwoodRules.h run it for such lists only and compute a hand of one
// deck in its mask form (CardMask.h); both forms give the same results, which the tests hold them
// to, so these entry points exist for the tests and for measuring one form against the other.
#include <span>

#include "game/cards/Arrangement.h"
#include "game/cards/CardData.h"
#include "game/cards/DeadwoodRules.h"
#include "game/cards/MeldSearch.h"

namespace gin::positional {

Arrangement TryStrategy_ColorFirst(std::span<const PlainCard> cards);
Arrangement TryStrategy_ValueFirst(std::span<const PlainCard> cards);
Arrangement TryStrategy_Intelligent(std::span<const PlainCard> cards, bool isBot, bool offerAllSetChoices = false);
MeldSearchResult FindBestSequences(std::span<const PlainCard> cards, bool isBot, const SequencedCardIds& previous);
KnockAnalysis AnalyseKnock(std::span<const PlainCard> cards, int takenFromDiscardPile = -1);

}  // namespace gin::positional
