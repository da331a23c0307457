// The opening hands of a round: a special pair after a streak of wins, the daily first game, the
// narrow-win and close-call rounds, the pre-set hands of a configured round, and otherwise hands
// generated at a difficulty drawn from weight tables.
#include <algorithm>
#include <exception>

#include "engine/base/PlatformLog.h"
#include "engine/time/WallClock.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/core/random/RandomHelper.h"
#include "framework/res/TableConvert.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/steering/GameFlowController.h"
#include "game/steering/GameInterferenceManager.h"

namespace gin {
namespace {

constexpr const char* kConfigLabel = "JSON配置";
// Each pair is a difficulty and its weight, so out of 100 the player's draw favours difficulty 3
// by 80 to 20 and the computer's favours 5 by 80 to 20. These stand in whenever the remote text
// gives a seat no usable weights.
const WeightMap kDailyFirstPlayerDefault{{3, 80}, {4, 20}};
const WeightMap kDailyFirstAIDefault{{4, 20}, {5, 80}};

std::string Label(const char* prefix, int difficulty) { return prefix + std::to_string(difficulty); }

// Remote weights must be usable as they are: none negative and not all zero.
bool UsableWeights(const WeightMap& weights) {
    bool anyPositive = false;
    for (const auto& [difficulty, weight] : weights.entries()) {
        if (weight < 0) return false;
        anyPositive |= weight > 0;
    }
    return anyPositive;
}

}  // namespace

// Replaces both queues but adds to dealtCards without clearing it, so cards recorded earlier stay
// recorded. The special generators call this only once both hands are complete, while
// PrepareInitialHands may pass an empty list for a seat that got no hand.
void GameInterferenceManager::QueueHands(const CardList& player, const CardList& ai) {
    initialPlayerHandQueue.clear();
    initialAIHandQueue.clear();
    for (const CardData& c : player) {
        initialPlayerHandQueue.push_back(c);
        dealtCards.Add(c);
    }
    for (const CardData& c : ai) {
        initialAIHandQueue.push_back(c);
        dealtCards.Add(c);
    }
    // One non-empty hand is enough to set the flag. From then on GetPlayerInitialHand answers both
    // seats from the queues and no longer looks at the round configuration.
    InitialHandsPrepared = !initialPlayerHandQueue.empty() || !initialAIHandQueue.empty();
}

// Tries the special hands first and falls back to configured or generated ones. Each special
// generator returns true only after it has queued both hands, so a false result leaves the queues
// empty and the next choice can start afresh. The flag and source labels are reset first so that
// nothing from the previous round survives a failed generation.
void GameInterferenceManager::PrepareInitialHands() {
    initialPlayerHandQueue.clear();
    initialAIHandQueue.clear();
    InitialHandsPrepared = false;
    currentPlayerHandSource = kUninitialisedSource;
    currentAIHandSource = kUninitialisedSource;

    const GameFlowController* flow = GameFlowController::Existing();
    // The cheap tests stand before the call because the generator has side effects: it queues
    // hands and sets labels and difficulties. It must not run for a round that already has an
    // interference source.
    if (flow && flow->consecutiveWinAILevelBoost >= 1 && currentInterferenceSource == InterferenceSourceType::None &&
        GenerateConsecutiveWinOptimizationHands())
        return;
    if (currentInterferenceSource == InterferenceSourceType::DailyFirstGame &&
        GenerateDailyFirstGameHands(currentRoundNumber))
        return;
    if ((currentInterferenceSource == InterferenceSourceType::NarrowWin ||
         currentInterferenceSource == InterferenceSourceType::CloseCall) &&
        GenerateNarrowWinOrCloseCallHands(currentRoundNumber,
                                          currentInterferenceSource == InterferenceSourceType::NarrowWin))
        return;

    // Starts empty, so cards picked by a special generator that gave up do not narrow the choice
    // here.
    CardKeySet used;
    std::optional<CardList> playerHand, aiHand;
    const int configured = GameInterferenceConfigManager::S().GetConfiguredRoundsCount();
    if (currentRoundNumber <= configured) {
        if (currentRoundConfig && !currentRoundConfig->playerHandCards.empty()) {
            playerHand = GameInterferenceConfigManager::ParseHandCards(currentRoundConfig->playerHandCards);
            currentPlayerHandSource = kConfigLabel;
            // The configured player cards are reserved before the computer's hand is generated, so
            // that generation knows which cards are taken.
            for (const CardData& c : *playerHand) used.Add(c);
        }
        if (currentRoundConfig && !currentRoundConfig->aiHandCards.empty()) {
            aiHand = GameInterferenceConfigManager::ParseHandCards(currentRoundConfig->aiHandCards);
            currentAIHandSource = kConfigLabel;
        } else {
            // A computer hand that the configuration leaves out is generated at difficulty 4 when
            // the player is meant to win and at 2 otherwise.
            const int difficulty = targetWinnerIsPlayer ? 4 : 2;
            // The very first round's computer holds no Ten: the player's first lesson takes one.
            if (currentRoundNumber == 1)
                for (CardColor suit : {CardColor::hearts, CardColor::diamonds, CardColor::clubs, CardColor::spades})
                    used.Add(CardData(suit, CardValue::Ten));
            // The configured up-card stays out of the generated hand, so the deal's up-card swap
            // never takes a card from it.
            if (std::optional<CardData> upCard = GetFirstDiscardCard()) used.Add(*upCard);
            aiHand = GenerateHandFromDifficultyWithRetry(difficulty, &used, false);
            if (aiHand) {
                currentAIHandSource = Label("难度", difficulty);
                aiHandDifficulty = difficulty;
            }
        }
    } else {
        const bool steered = currentGameType == InterferenceType::Interference;
        // Rounds 10 and 11 use fixed pairs, 3 against 5 and then 4 against 6, but only when they
        // lie beyond the configured rounds. Later rounds ask SelectDifficulty, and the second
        // argument tells it whether the seat in question is the intended winner, which is why it
        // is negated for the computer below.
        const int playerDifficulty = currentRoundNumber == 10   ? 3
                                     : currentRoundNumber == 11 ? 4
                                                                : SelectDifficulty(steered, targetWinnerIsPlayer, false);
        // The player's hand is generated first and its cards go into the shared set, so the
        // computer's hand has to work with what is left. Swapping the two calls would change which
        // seat gets first pick.
        playerHand = GenerateHandFromDifficultyWithRetry(playerDifficulty, &used, true);
        if (playerHand) {
            currentPlayerHandSource = Label("难度", playerDifficulty);
            playerHandDifficulty = playerDifficulty;
        }
        const int aiDifficulty = currentRoundNumber == 10   ? 5
                                 : currentRoundNumber == 11 ? 6
                                                            : SelectDifficulty(steered, !targetWinnerIsPlayer, true);
        aiHand = GenerateHandFromDifficultyWithRetry(aiDifficulty, &used, false);
        if (aiHand) {
            currentAIHandSource = Label("难度", aiDifficulty);
            aiHandDifficulty = aiDifficulty;
        }
    }
    // A seat without a hand is queued as an empty list. If both are empty, InitialHandsPrepared
    // stays false and GetPlayerInitialHand falls back to the round configuration.
    QueueHands(playerHand.value_or(CardList{}), aiHand.value_or(CardList{}));
}

// Copies the queue without removing anything, so repeated calls return the same hand. The dealt
// list covers the cards recorded for both seats, not just the hand returned. With neither prepared
// hands nor a round configuration, the hand comes back empty.
HandCardsData GameInterferenceManager::GetPlayerInitialHand(bool isForPlayer, int roundNumber) {
    auto dealt = [&] { return dealtCards.cards(); };
    if (InitialHandsPrepared) {
        const std::deque<CardData>& queue = isForPlayer ? initialPlayerHandQueue : initialAIHandQueue;
        HandCardsData data;
        data.handCards = CardList(queue.begin(), queue.end());
        data.dealtCards = dealt();
        return data;
    }
    if (currentRoundConfig) return GetHandFromConfig(isForPlayer, roundNumber);
    HandCardsData data;
    data.dealtCards = dealt();
    return data;
}

HandCardsData GameInterferenceManager::GetHandFromConfig(bool isForPlayer, int /*roundNumber*/) {
    HandCardsData data;
    if (currentRoundConfig) {
        const std::vector<std::string>& texts =
            isForPlayer ? currentRoundConfig->playerHandCards : currentRoundConfig->aiHandCards;
        if (!texts.empty()) {
            CardList cards = GameInterferenceConfigManager::ParseHandCards(texts);
            // Recording comes before the move, which empties the list, and before dealtCards is
            // copied below, so the returned dealt list already includes this hand.
            RecordDealtCards(&cards);
            data.handCards = std::move(cards);
        }
    }
    data.dealtCards = dealtCards.cards();
    return data;
}

void GameInterferenceManager::RecordDealtCards(const CardList* cards) {
    if (!cards) return;
    for (const CardData& c : *cards) dealtCards.Add(c);
}

// Reads a key made of a suit name, an underscore and a value name by comparing each half with the
// ToString names. The loops cast the numbers 0 to 3 and 1 to 13, so they rely on the enums keeping
// that numbering. An unknown name or a different number of parts gives no card.
std::optional<CardData> GameInterferenceManager::ParseCardKey(std::string_view key) {
    const std::vector<std::string_view> parts = vantor::TableConvert::Split(key, '_');
    if (parts.size() != 2) return std::nullopt;
    std::optional<CardColor> color;
    for (int s = 0; s < 4; ++s)
        if (ToString(static_cast<CardColor>(s)) == parts[0]) color = static_cast<CardColor>(s);
    std::optional<CardValue> value;
    for (int v = 1; v <= 13; ++v)
        if (ToString(static_cast<CardValue>(v)) == parts[1]) value = static_cast<CardValue>(v);
    if (!color || !value) return std::nullopt;
    return CardData(*color, *value);
}

// Tries up to ten configuration rows of one difficulty until one yields exactly ten cards. The ids
// already tried are passed to the selection, and the search ends early when no row comes back. On
// success the row id is stored for the seat and the hand's cards are added to the caller's set; on
// failure that set is unchanged.
std::optional<GameInterferenceManager::CardList> GameInterferenceManager::GenerateHandFromDifficultyWithRetry(
    int difficulty, CardKeySet* usedCards, bool isPlayerHand) {
    CardKeySet local;
    CardKeySet& used = usedCards ? *usedCards : local;
    std::unordered_set<int> tried;
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::shared_ptr<const CardConfigRow> row = SelectConfigFromDifficulty(difficulty, &tried);
        if (!row) break;
        tried.insert(row->id());
        // Generation works on a copy, so a row that fails halfway does not leave its cards marked
        // as used for the next attempt or for the other seat.
        CardKeySet copy = used;
        std::optional<CardList> hand = GenerateHandFromConfig(*row, copy);
        if (hand && hand->size() == 10) {
            (isPlayerHand ? playerHandDifficultyId : aiHandDifficultyId) = row->id();
            for (const CardData& c : copy.cards()) used.Add(c);
            return hand;
        }
    }
    return std::nullopt;
}

// Walks the running sum until it passes the random number. With weights 70 for difficulty 4 and 25
// for 5 the total is 95: a number from 0 to 69 gives 4, and one from 70 to 94 gives 5. Weights
// therefore need not add up to 100, and an entry of weight 0 is never the one that passes the
// number.
int GameInterferenceManager::SelectByWeight(const WeightMap& weights) {
    int total = 0;
    for (const auto& [difficulty, weight] : weights.entries()) total += weight;
    const int r = vantor::RandomHelper::Range(0, total);
    int sum = 0;
    for (const auto& [difficulty, weight] : weights.entries()) {
        sum += weight;
        if (sum > r) return difficulty;
    }
    // Reached when no sum passes the number, as with weights that are all zero. The first entry is
    // then used, or 0 for an empty map.
    return weights.empty() ? 0 : weights.entries().front().first;
}

// Reads text such as "3-80;4-20" as difficulty 3 with weight 80 and difficulty 4 with weight 20.
// Malformed pieces are skipped, so one good pair is enough for success. The map is not cleared
// first, so callers should pass an empty one.
bool GameInterferenceManager::ParseWeightConfig(std::string_view config, WeightMap& weights) {
    for (std::string_view piece : vantor::TableConvert::Split(config, ';')) {
        const std::vector<std::string_view> pair = vantor::TableConvert::Split(piece, '-');
        int32_t difficulty = 0, weight = 0;
        if (pair.size() == 2 && vantor::TryParseInt32(pair[0], difficulty) && vantor::TryParseInt32(pair[1], weight))
            weights.Set(difficulty, weight);
    }
    return !weights.empty();
}

// Splits the text into start day, player weights and computer weights. For example,
// "3|3-70;4-30|5-100" starts on day 3, gives the player difficulty 3 or 4 at 70 to 30, and gives
// the computer difficulty 5. With fewer than three parts the start day still counts and both seats
// keep their defaults.
bool GameInterferenceManager::ParseDailyFirstGameConfig(std::string_view text, int& startDay, WeightMap& playerWeights,
                                                        WeightMap& aiWeights) {
    if (text.empty()) text = ClientRemoteConfigMgr::kDefaultDailyFirstGameCardConfig;
    const std::vector<std::string_view> parts = vantor::TableConvert::Split(text, '|');
    // The start day is read exactly as the round-mode decision reads it, so both agree on
    // whether today qualifies.
    int32_t day = 0;
    startDay = vantor::TryParseInt32(parts.front(), day) ? day : 2;
    playerWeights = kDailyFirstPlayerDefault;
    aiWeights = kDailyFirstAIDefault;
    if (parts.size() < 3) return true;
    // Parses into a separate map, so a part without a readable pair leaves the default already in
    // place. Weights that parse but cannot be used, such as "3-0;4-0", are logged and replaced by
    // the default.
    auto read = [](std::string_view part, WeightMap& out, const WeightMap& fallback, const char* seat) {
        WeightMap parsed;
        if (!ParseWeightConfig(part, parsed)) return;
        if (!UsableWeights(parsed)) {
            engine::PlatformLog::Warning(std::string("[GameInterferenceManager] DailyFirstGameCardConfig: unusable ") +
                                         seat + " weights \"" + std::string(part) + "\", default used");
            out = fallback;
            return;
        }
        out = parsed;
    };
    read(parts[1], playerWeights, kDailyFirstPlayerDefault, "player");
    read(parts[2], aiWeights, kDailyFirstAIDefault, "computer");
    return true;
}

bool GameInterferenceManager::ParseDailyFirstGameConfig(int& startDay, WeightMap& playerWeights, WeightMap& aiWeights) {
    return ParseDailyFirstGameConfig(ClientRemoteConfigMgr::S().GetDailyFirstGameCardConfig(), startDay,
                                     playerWeights, aiWeights);
}

// Counts calendar days starting from 1, not spans of 24 hours: a first game at 23:50 and another
// at 00:10 the next day give 2. A missing or unreadable date, or an exception, counts as day 1.
int GameInterferenceManager::GetPlayerDaysSinceFirstPlay() {
    try {
        const GameData* data = GameData::Current();
        if (!data || data->FirstPlayDate_Android.empty()) return 1;
        const std::optional<engine::DateTime> first = engine::DateTime::Parse(data->FirstPlayDate_Android);
        if (!first) return 1;
        return (engine::WallClock::UtcNow().Date() - first->Date()).Days() + 1;
    } catch (const std::exception&) {
        return 1;
    }
}

// Neither queue is touched until both hands exist, so PrepareInitialHands can carry on after a
// false result. The player gets difficulty 4 or 5 at 70 to 25, the computer always 4.
bool GameInterferenceManager::GenerateConsecutiveWinOptimizationHands() {
    CardKeySet used;
    const int playerDifficulty = SelectByWeight(WeightMap{{4, 70}, {5, 25}});
    std::optional<CardList> player = GenerateHandFromDifficultyWithRetry(playerDifficulty, &used, true);
    if (!player || player->size() != 10) return false;
    std::optional<CardList> ai = GenerateHandFromDifficultyWithRetry(4, &used, false);
    if (!ai || ai->size() != 10) return false;
    QueueHands(*player, *ai);
    currentPlayerHandSource = Label("连胜优化-难度", playerDifficulty);
    currentAIHandSource = Label("连胜优化-难度", 4);
    playerHandDifficulty = playerDifficulty;
    aiHandDifficulty = 4;
    return true;
}

bool GameInterferenceManager::GenerateDailyFirstGameHands(int roundNumber) {
    if (roundNumber < 12) return false;
    int startDay = 2;
    WeightMap playerWeights, aiWeights;
    ParseDailyFirstGameConfig(startDay, playerWeights, aiWeights);
    // Both the round number and the day must qualify before any hand is generated. With a start
    // day of 2, a player on the first day gets the ordinary hands.
    if (GetPlayerDaysSinceFirstPlay() < startDay) return false;
    CardKeySet used;
    const int playerDifficulty = SelectByWeight(playerWeights);
    std::optional<CardList> player = GenerateHandFromDifficultyWithRetry(playerDifficulty, &used, true);
    if (!player || player->size() != 10) return false;
    const int aiDifficulty = SelectByWeight(aiWeights);
    std::optional<CardList> ai = GenerateHandFromDifficultyWithRetry(aiDifficulty, &used, false);
    if (!ai || ai->size() != 10) return false;
    QueueHands(*player, *ai);
    currentPlayerHandSource = Label("每日首局-难度", playerDifficulty);
    currentAIHandSource = Label("每日首局-难度", aiDifficulty);
    playerHandDifficulty = playerDifficulty;
    aiHandDifficulty = aiDifficulty;
    return true;
}

// Makes up to ten attempts at a pair that meets the point limits, returning false before round 9
// or when all of them fail. The card set is new for each attempt, so a rejected pair does not
// block its cards from the next one.
bool GameInterferenceManager::GenerateNarrowWinOrCloseCallHands(int roundNumber, bool isNarrowWin) {
    if (roundNumber < 9) return false;
    const std::string label = isNarrowWin ? "险胜局" : "险局";
    for (int attempt = 0; attempt < 10; ++attempt) {
        CardKeySet used;
        std::optional<CardList> player = GenerateHandFromDifficultyWithRetry(5, &used, true);
        if (!player || player->size() != 10) continue;
        const int playerPoints = CalculateDeadwood(*player);
        if (playerPoints <= 15) continue;
        const int aiDifficulty = SelectByWeight(WeightMap{{5, 80}, {6, 20}});
        std::optional<CardList> ai = GenerateHandFromDifficultyWithRetry(aiDifficulty, &used, false);
        if (!ai || ai->size() != 10) continue;
        // A narrow win needs the computer to start with strictly more points. If the player holds
        // 62, a computer hand of 62 is rejected and one of 63 passes. A close call skips this
        // comparison.
        if (isNarrowWin && CalculateDeadwood(*ai) <= playerPoints) continue;
        QueueHands(*player, *ai);
        currentPlayerHandSource = label + "-难度5";
        currentAIHandSource = label + "-难度" + std::to_string(aiDifficulty);
        playerHandDifficulty = 5;
        aiHandDifficulty = aiDifficulty;
        return true;
    }
    return false;
}

// Adds up every card in the hand, including those that form melds, and caps each at 10. Cards of
// value 1, 7 and 12 give 1 + 7 + 10 = 18.
int GameInterferenceManager::CalculateDeadwood(const CardList& hand) {
    int total = 0;
    for (const CardData& c : hand) total += std::min(static_cast<int>(c.value), 10);
    return total;
}

}  // namespace gin
