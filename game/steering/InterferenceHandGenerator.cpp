// The pattern hand generator: opening hands built to a recipe of the card-configuration table (up
// to four named patterns, a number of single cards and a minimum point total of those singles).
// Every pattern and single is placed so that it forms no meld or near-meld with the rest of the
// hand beyond what the recipe names.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/base/PlatformLog.h"
#include "engine/base/Random.h"
#include "framework/core/random/RandomHelper.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/UserValueJudgeUtil.h"
#include "game/steering/GameInterferenceManager.h"

namespace gin {
namespace {

using CardList = GameInterferenceManager::CardList;
// Builds ten-card opening hands from recipe rows and chooses the row to use. SelectDifficulty
// draws a level, SelectConfigFromDifficulty draws a row of that level, and GenerateHandFromConfig
// turns it into cards, patterns first and singles after. A fresh GenerationContext per attempt
// records what has been placed; the builders test against it before recording their own cards. The
// caller's usedCards changes when a whole hand succeeds, so a later hand built with the same set
// repeats no card. Random placement can fail, so tries are bounded and failure comes back as an
// empty list or no value.
constexpr int kPatternTries = 100;
// A budget for one whole call, not for one card: rejected draws use it up as well.
constexpr int kSingleDraws = 5000;

// The upper bound is excluded, so Uniform(1, 14) covers ranks 1 to 13.
int Uniform(int min, int maxExclusive) { return engine::Random::Range(min, maxExclusive); }

CardColor RandomSuit() { return static_cast<CardColor>(Uniform(0, 4)); }

// The four suits sorted by a fresh engine float each.
std::array<CardColor, 4> RandomSuitOrder() {
    std::array<std::pair<float, CardColor>, 4> keyed;
    for (int s = 0; s < 4; ++s) keyed[static_cast<std::size_t>(s)] = {engine::Random::value(), static_cast<CardColor>(s)};
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::array<CardColor, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = keyed[i].second;
    return out;
}

int Points(int rank) { return std::min(rank, 10); }

// A pattern of one rank in `suitCount` suits (all four for four of a kind).
CardList RankPattern(GenerationContext& context, int suitCount) {
    // All suits are checked before the first card is recorded, so a rejected attempt leaves the
    // context unchanged and the next one starts from the same state.
    for (int attempt = 0; attempt < kPatternTries; ++attempt) {
        const int rank = Uniform(1, 14);
        if (context.usedKindValues.test(static_cast<std::size_t>(rank)) || context.HasAnyOfValue(rank)) continue;
        std::array<CardColor, 4> suits = {CardColor::clubs, CardColor::diamonds, CardColor::hearts, CardColor::spades};
        // Four of a kind uses all suits, so shuffling them would just consume random numbers.
        if (suitCount < 4) suits = RandomSuitOrder();
        bool fits = true;
        for (int i = 0; i < suitCount && fits; ++i) {
            const CardColor suit = suits[static_cast<std::size_t>(i)];
            fits = !context.usedCards.Contains(CardData(suit, static_cast<CardValue>(rank))) &&
                   !context.WouldFormSameSuitAdjacency(suit, rank, 2);
        }
        if (!fits) continue;
        CardList cards;
        for (int i = 0; i < suitCount; ++i) {
            const CardColor suit = suits[static_cast<std::size_t>(i)];
            cards.emplace_back(suit, static_cast<CardValue>(rank));
            context.RecordCard(suit, rank);
        }
        // Closes the rank for later patterns and singles, which would otherwise turn a pair into
        // three of a kind.
        context.usedKindValues.set(static_cast<std::size_t>(rank));
        return cards;
    }
    // An empty list is not an error to GenerateHandFromConfig: the pattern is left out and extra
    // singles fill the gap.
    return {};
}

// A run of `length` cards of one suit (two: a same-suit pair).
CardList RunPattern(GenerationContext& context, int length) {
    for (int attempt = 0; attempt < kPatternTries; ++attempt) {
        const CardColor suit = RandomSuit();
        const int low = Uniform(1, 14 - length);
        const int high = low + length - 1;
        // The run must keep clear of suit cards within two ranks of either end. Next to a held 5
        // to 7, a run starting at 8 would join it and one starting at 9 would be a single card
        // short of joining, so both are refused.
        if (context.WouldConnectSequence(suit, low, length) || context.WouldFormSameSuitAdjacencyRange(suit, low, high, 2))
            continue;
        bool fits = true;
        for (int rank = low; rank <= high && fits; ++rank)
            fits = !context.usedCards.Contains(CardData(suit, static_cast<CardValue>(rank))) &&
                   !context.HasAnyOfValue(rank) && !context.WouldMakeThreeOfKind(rank);
        if (!fits) continue;
        CardList cards;
        for (int rank = low; rank <= high; ++rank) {
            cards.emplace_back(suit, static_cast<CardValue>(rank));
            context.RecordCard(suit, rank);
        }
        // Recorded as a range as well as single cards, because WouldConnectSequence looks at
        // ranges alone.
        context.RecordSequence(suit, low, length);
        return cards;
    }
    return {};
}

}  // namespace

// The match is exact, including case. None and Single are recognised names, yet
// GenerateCardsByPatternType makes no cards for them.
std::optional<BasicCardPattern> ParseBasicCardPattern(std::string_view name) {
    static constexpr std::pair<std::string_view, BasicCardPattern> kNames[] = {
        {"None", BasicCardPattern::None},
        {"Single", BasicCardPattern::Single},
        {"SameSuitPair", BasicCardPattern::SameSuitPair},
        {"Pair", BasicCardPattern::Pair},
        {"HalfSameHalfPair", BasicCardPattern::HalfSameHalfPair},
        {"ThreeSequence", BasicCardPattern::ThreeSequence},
        {"ThreeOfKind", BasicCardPattern::ThreeOfKind},
        {"FourSequence", BasicCardPattern::FourSequence},
        {"FourOfKind", BasicCardPattern::FourOfKind},
        {"FiveSequence", BasicCardPattern::FiveSequence},
        {"SixSequence", BasicCardPattern::SixSequence},
    };
    for (const auto& [text, pattern] : kNames)
        if (text == name) return pattern;
    return std::nullopt;
}

// ---- generation context ----------------------------------------------------------------------------

GenerationContext::GenerationContext(const CardKeySet* existingUsedCards) {
    // Just the set of taken cards is copied. Ranks and suits per value stay empty, so cards dealt
    // earlier block duplicates but do not count as neighbours or pairs of the new hand.
    if (existingUsedCards) usedCards = *existingUsedCards;
}

void GenerationContext::RecordCard(CardColor color, int value) {
    // A card already in the set changes nothing; counting it again would inflate the rank counts.
    if (!usedCards.Add(CardData(color, static_cast<CardValue>(value)))) return;
    usedValuesByColor[static_cast<std::size_t>(color)].set(static_cast<std::size_t>(value));
    ++valueCounts[static_cast<std::size_t>(value)];
}

void GenerationContext::RecordSequence(CardColor color, int startValue, int length) {
    sequenceRanges[static_cast<std::size_t>(color)].emplace_back(startValue, startValue + length - 1);
}

bool GenerationContext::WouldFormSameSuitAdjacency(CardColor color, int value, int maxGap) const {
    return WouldFormSameSuitAdjacencyRange(color, value, value, maxGap);
}

bool GenerationContext::WouldFormSameSuitAdjacencyRange(CardColor color, int startValue, int endValue, int maxGap) const {
    const std::bitset<14>& ranks = usedValuesByColor[static_cast<std::size_t>(color)];
    // Looks at maxGap ranks on both sides: a gap of 2 around a run of 5 to 7 covers 3 to 9.
    // Clamping to 1 and 13 matters because the bitset has indexes 0 to 13 and test throws beyond
    // them.
    for (int u = std::max(1, startValue - maxGap); u <= std::min(13, endValue + maxGap); ++u)
        if (ranks.test(static_cast<std::size_t>(u))) return true;
    return false;
}

bool GenerationContext::WouldConnectSequence(CardColor color, int startValue, int length) const {
    const int end = startValue + length - 1;
    const auto& ranges = sequenceRanges[static_cast<std::size_t>(color)];
    // True for ranges that overlap or touch. Against a recorded 5 to 7, a single 4 or 8 connects
    // and a 3 or 9 does not.
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const std::pair<int, int>& r) { return end >= r.first - 1 && startValue <= r.second + 1; });
}

// ---- difficulty and row choice ---------------------------------------------------------------------

int GameInterferenceManager::SelectDifficulty(bool isInterference, bool shouldWin, bool isForAI) {
    if (isInterference) {
        if (shouldWin) return SelectByWeight(isForAI ? interferenceAIWinHandWeights : interferencePlayerWinPlayerHandWeights);
        return SelectByWeight(isForAI ? interferenceAILoseHandWeights : interferencePlayerLosePlayerHandWeights);
    }
    const UserValueType userType = UserValueJudgeUtil::StoredUserValueType();
    const ClientRemoteConfigMgr& remote = ClientRemoteConfigMgr::S();
    std::shared_ptr<RandomRoundCardConfig> cards;
    if (userType == UserValueType::High || userType == UserValueType::Middle || userType == UserValueType::Low) {
        if (auto uv = remote.GetMatchedUserValueGameConfig()) {
            const std::shared_ptr<RateGameConfig>& entry =
                userType == UserValueType::High ? uv->hv : userType == UserValueType::Middle ? uv->mv : uv->lv;
            if (entry) cards = entry->cards;
        }
    }
    // Reached when the user tier gave no cards. If cards exist but lack weights for this seat, the
    // built-in weights below are used without another remote lookup.
    if (!cards)
        if (auto ab = remote.GetMatchedRoundWinRateABConfig()) cards = ab->cards;
    if (cards) {
        if (const std::shared_ptr<DifficultyWeights>& w = isForAI ? cards->a_w : cards->p_w) {
            const int values[] = {w->d_1, w->d_2, w->d_3, w->d_4, w->d_5, w->d_6};
            WeightMap map;
            bool negative = false;
            for (int k = 1; k <= 6; ++k) {
                // One negative weight rejects the whole remote set, while a zero merely leaves its
                // level out. Weights 0, 3, 1, 0, 0, 0 are usable and offer levels 2 and 3.
                negative |= values[k - 1] < 0;
                if (values[k - 1] > 0) map.Set(k, values[k - 1]);
            }
            if (!negative && !map.empty()) return SelectByWeight(map);
            engine::PlatformLog::Warning(std::string("[GameInterferenceManager] unusable remote deal weights for the ") +
                                         (isForAI ? "computer" : "player") + ", default used");
        }
    }
    return SelectByWeight(isForAI ? nonInterferenceDifficultyAiWeights : nonInterferenceDifficultyWeights);
}

std::shared_ptr<const GameInterferenceManager::CardConfigRow> GameInterferenceManager::SelectConfigFromDifficulty(
    int difficulty, const std::unordered_set<int>* excludeConfigIds) {
    std::vector<std::shared_ptr<const CardConfigRow>> candidates;
    for (const auto& row : TDGinRummyCardConfigTable::Snapshot()->list) {
        if (row->difficulty() != difficulty) continue;
        if (excludeConfigIds && excludeConfigIds->contains(row->id())) continue;
        candidates.push_back(row);
    }
    if (candidates.empty()) return nullptr;
    int total = 0;
    for (const auto& row : candidates) total += row->weight();
    // Picks by running total: with weights 2 and 3, r of 0 or 1 selects the first row and 2 to 4
    // the second. A row of weight 0 adds nothing to the total and is passed over.
    const int r = vantor::RandomHelper::Range(0, total);
    int sum = 0;
    for (const auto& row : candidates) {
        sum += row->weight();
        if (sum > r) return row;
    }
    // Reached when all weights are 0, since no running total then exceeds r; the first row in
    // table order is used.
    return candidates.front();
}

// ---- building a hand -------------------------------------------------------------------------------

std::optional<CardList> GameInterferenceManager::GenerateHandFromConfig(const CardConfigRow& config, CardKeySet& usedCards) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        CardList hand, singles;
        // Each attempt starts from a copy of the taken cards, so the leftovers of a failed attempt
        // do not narrow the next one.
        GenerationContext context(&usedCards);
        for (const std::string* list : {&config.cardListA(), &config.cardListB(), &config.cardListC(), &config.cardListD()}) {
            if (list->empty() || *list == "None") continue;
            if (std::optional<CardList> cards = GenerateCardsByPatternType(*list, context))
                hand.insert(hand.end(), cards->begin(), cards->end());
        }
        // singleCard() is the number of singles and count() their minimum point total. If they
        // cannot be placed, the patterns are discarded too and a new attempt starts.
        std::optional<CardList> first = GenerateSingleCards(config.singleCard(), context, config.count());
        if (!first) continue;
        singles.insert(singles.end(), first->begin(), first->end());
        hand.insert(hand.end(), first->begin(), first->end());
        // Fills the gap left by patterns that found no place. If a recipe of 3 + 2 + 5 cards loses
        // its three of a kind, 7 cards are there and 3 more singles are drawn, without a point
        // minimum.
        for (int topUp = 0; topUp < 3 && hand.size() < 10; ++topUp) {
            std::optional<CardList> extra = GenerateSingleCards(10 - static_cast<int>(hand.size()), context, 0);
            if (!extra) break;
            singles.insert(singles.end(), extra->begin(), extra->end());
            hand.insert(hand.end(), extra->begin(), extra->end());
        }
        // Just short hands are rejected, so a recipe must not name more than ten cards in total.
        if (hand.size() < 10) continue;
        if (config.count() > 0 && CalculateSingleCardsMeldSum(singles) < config.count()) continue;
        for (const CardData& c : context.usedCards.cards()) usedCards.Add(c);
        return hand;
    }
    return std::nullopt;
}

// No value means the name yields no cards by definition; a builder that ran out of tries returns
// an empty list instead. The caller adds nothing in both cases.
std::optional<CardList> GameInterferenceManager::GenerateCardsByPatternType(std::string_view patternType,
                                                                            GenerationContext& context) {
    const std::optional<BasicCardPattern> pattern = ParseBasicCardPattern(patternType);
    if (!pattern) return std::nullopt;
    switch (*pattern) {
        case BasicCardPattern::SameSuitPair: return GenerateSameSuitPair(context);
        case BasicCardPattern::Pair: return GeneratePair(context);
        case BasicCardPattern::HalfSameHalfPair: return GenerateHalfSameHalfPair(context);
        case BasicCardPattern::ThreeSequence: return Generate3Sequence(context);
        case BasicCardPattern::ThreeOfKind: return Generate3OfKind(context);
        case BasicCardPattern::FourSequence: return Generate4Sequence(context);
        case BasicCardPattern::FourOfKind: return Generate4OfKind(context);
        case BasicCardPattern::FiveSequence: return Generate5Sequence(context);
        case BasicCardPattern::SixSequence: return Generate6Sequence(context);
        case BasicCardPattern::None:
        case BasicCardPattern::Single: return std::nullopt;
    }
    return std::nullopt;
}

// All or nothing: either exactly count singles or no value. Cards recorded before a failure stay
// in the context, so after one the context holds ranks that are in no hand.
std::optional<CardList> GameInterferenceManager::GenerateSingleCards(int count, GenerationContext& context,
                                                                     int minTotalValue) {
    CardList singles;
    std::bitset<14> drawnRanks;
    int floor = 2;
    // The floor is two below the average needed. For 5 singles and 40 points it is 8 - 2 = 6, so
    // the raised draws use ranks 6 to 13.
    if (count > 0 && minTotalValue > 0)
        floor = static_cast<int>(std::ceil(static_cast<double>(minTotalValue) / count)) - 2;
    for (int draw = 0; draw < kSingleDraws && static_cast<int>(singles.size()) < count; ++draw) {
        const CardColor suit = RandomSuit();
        int rank;
        // Four fifths of the singles come from the raised range, so of 5 the first 4 do and the
        // last may have any rank. The lower end is kept between 4 and 13.
        if (minTotalValue > 0 && count * 0.8 > static_cast<double>(singles.size())) {
            const int low = std::max(4, floor);
            rank = low > 13 ? 13 : Uniform(low, 14);
        } else {
            rank = Uniform(1, 14);
        }
        // A single must stay loose: no rank already in the hand and no suit card within two ranks.
        // With the 5 of hearts held, the other fives and the 3, 4, 6 and 7 of hearts are refused,
        // while the 8 of hearts can pass.
        if (context.usedCards.Contains(CardData(suit, static_cast<CardValue>(rank))) ||
            context.usedKindValues.test(static_cast<std::size_t>(rank)) || context.WouldMakeThreeOfKind(rank) ||
            context.HasAnyOfValue(rank) || drawnRanks.test(static_cast<std::size_t>(rank)) || context.WouldConnectSequence(suit, rank, 1) ||
            context.WouldFormSameSuitAdjacency(suit, rank, 2) || WouldFormPairWithExistingSingles(singles, suit, rank))
            continue;
        singles.emplace_back(suit, static_cast<CardValue>(rank));
        context.RecordCard(suit, rank);
        drawnRanks.set(static_cast<std::size_t>(rank));
    }
    if (static_cast<int>(singles.size()) < count) return std::nullopt;
    // Raised draws do not guarantee the total: 6, 7, 8, 9 and 1 make 31, so a minimum of 40 fails
    // the call.
    if (minTotalValue > 0 && CalculateSingleCardsMeldSum(singles) < minTotalValue) return std::nullopt;
    return singles;
}

// Adds the points of the singles themselves: a king, a 9 and an ace give 10 + 9 + 1 = 20.
int GameInterferenceManager::CalculateSingleCardsMeldSum(const CardList& singleCards) {
    int total = 0;
    for (const CardData& c : singleCards) total += Points(static_cast<int>(c.value));
    return total;
}

bool GameInterferenceManager::WouldFormPairWithExistingSingles(const CardList& existingCards, CardColor newColor,
                                                               int newValue) {
    return std::any_of(existingCards.begin(), existingCards.end(), [&](const CardData& c) {
        const int gap = std::abs(static_cast<int>(c.value) - newValue);
        return gap == 0 || (c.color == newColor && gap <= 2);
    });
}

CardList GameInterferenceManager::GenerateSameSuitPair(GenerationContext& context) { return RunPattern(context, 2); }
CardList GameInterferenceManager::GeneratePair(GenerationContext& context) { return RankPattern(context, 2); }
CardList GameInterferenceManager::Generate3Sequence(GenerationContext& context) { return RunPattern(context, 3); }
CardList GameInterferenceManager::Generate3OfKind(GenerationContext& context) { return RankPattern(context, 3); }
CardList GameInterferenceManager::Generate4Sequence(GenerationContext& context) { return RunPattern(context, 4); }
CardList GameInterferenceManager::Generate4OfKind(GenerationContext& context) { return RankPattern(context, 4); }
CardList GameInterferenceManager::Generate5Sequence(GenerationContext& context) { return RunPattern(context, 5); }
CardList GameInterferenceManager::Generate6Sequence(GenerationContext& context) { return RunPattern(context, 6); }

// Places three cards in which one belongs to both a rank pair and a suit pair, such as 6 of clubs,
// 6 of hearts and 7 of hearts. The first rank stops at 12 so that the next one still exists.
CardList GameInterferenceManager::GenerateHalfSameHalfPair(GenerationContext& context) {
    for (int attempt = 0; attempt < kPatternTries; ++attempt) {
        const int r = Uniform(1, 13);
        if (context.usedKindValues.test(static_cast<std::size_t>(r)) || context.HasAnyOfValue(r) || context.HasAnyOfValue(r + 1))
            continue;
        const std::array<CardColor, 4> suits = RandomSuitOrder();
        const CardColor s1 = suits[0], s2 = suits[2];
        const CardData a(s1, static_cast<CardValue>(r)), b(s2, static_cast<CardValue>(r)),
            c(s2, static_cast<CardValue>(r + 1));
        if (context.WouldConnectSequence(s2, r, 2) || context.WouldFormSameSuitAdjacency(s1, r, 2) ||
            context.WouldFormSameSuitAdjacencyRange(s2, r, r + 1, 2) || context.WouldMakeThreeOfKind(r) ||
            context.WouldMakeThreeOfKind(r + 1) || context.usedCards.Contains(a) || context.usedCards.Contains(b) ||
            context.usedCards.Contains(c))
            continue;
        for (const CardData& card : {a, b, c}) context.RecordCard(card.color, static_cast<int>(card.value));
        // Just the paired rank is closed here; the rank above it is kept out by the count that
        // RecordCard raised.
        context.usedKindValues.set(static_cast<std::size_t>(r));
        context.RecordSequence(s2, r, 2);
        return {a, b, c};
    }
    return {};
}

}  // namespace gin
