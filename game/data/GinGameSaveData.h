/*
 * Defines the records a match is saved as, each with one list that names its JSON members.
 * VisitFields hands every listed field and its key to a callable, so reading and writing can share
 * the list, and nested records are reached through the fields that hold them. GinGameSaveData is
 * the root: it holds the seats, hands, stock, pile and undo snapshots beside its own counters and
 * flags. A key missing from a save leaves the field at its initializer, so the initializers are
 * also the defaults for saves that lack a field.
 */
#pragma once
// The saved match inside the player document: the snapshot from which an interrupted match is
// restored, the lifetime match statistics and the per-round counters of the tasks. The card,
// hand, stock, pile and seat records are plain values; the match driver builds them from its
// table objects through the value constructors below.
#include <string>
#include <vector>

#include "game/data/PlayerRecords.h"

namespace gin {

// One card as plain numbers and flags, with no link back to a table object. Colour and value are
// stored as integers, so renumbering the enumerations they come from would make existing saves
// name different cards.
struct CardSaveData {
    int cardID = 0;
    int cardColor = 0;  // CardColor
    int cardValue = 0;  // CardValue
    bool isReversed = false;
    bool cardIsDisabled = false;

    // Needed beside the value constructor, which suppresses the implicit one: the JSON reader
    // first creates an empty element and then fills it, for example for each entry of a card list.
    CardSaveData() = default;
    CardSaveData(int id, int color, int value, bool reversed, bool disabled)
        : cardID(id), cardColor(color), cardValue(value), isReversed(reversed), cardIsDisabled(disabled) {}

    // Self is deduced as const or non-const, so the same list serves a writer that only looks at
    // the record and a reader that fills it. The strings are the saved keys: change one and the
    // value stored under the old key is ignored, leaving the field at its default.
    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("cardID", s.cardID);
        f("cardColor", s.cardColor);
        f("cardValue", s.cardValue);
        // The flags must be JSON booleans. The reader does not convert numbers to bool, so a 1 in
        // place of true throws instead of being accepted.
        f("isReversed", s.isReversed);
        f("cardIsDisabled", s.cardIsDisabled);
    }
    GIN_RECORD_JSON(CardSaveData)
};

// A hand's cards in the drop zone's order (an empty list for a missing hand).
struct HandSaveData {
    std::vector<CardSaveData> cards;

    HandSaveData() = default;
    // Taken by value and moved, so a caller that passes a temporary list pays for no copy of the
    // cards. Being explicit, it keeps a bare card list from turning into a hand unnoticed.
    explicit HandSaveData(std::vector<CardSaveData> c) : cards(std::move(c)) {}

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) { f("cards", s.cards); }
    GIN_RECORD_JSON(HandSaveData)
};

// The discard pile, bottom card first (the top card last).
struct DiscardPileSaveData {
    // The order carries meaning: cards.back() is the top card. Code that rebuilds the pile has to
    // place the cards from index 0 upward, or a different card ends up on top.
    std::vector<CardSaveData> cards;

    DiscardPileSaveData() = default;
    explicit DiscardPileSaveData(std::vector<CardSaveData> c) : cards(std::move(c)) {}

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) { f("cards", s.cards); }
    GIN_RECORD_JSON(DiscardPileSaveData)
};

// The stock is kept as a seed and a count, not as a list of cards, so the order of the remaining
// cards cannot be read from this record alone.
struct DeckSaveData {
    int currentRandomSeed = 0;
    int cardsRemaining = 0;

    DeckSaveData() = default;
    DeckSaveData(int seed, int remaining) : currentRandomSeed(seed), cardsRemaining(remaining) {}

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("currentRandomSeed", s.currentRandomSeed);
        f("cardsRemaining", s.cardsRemaining);
    }
    GIN_RECORD_JSON(DeckSaveData)
};

// One seat of the table. Its hand is not in here; GinGameSaveData keeps the hands in separate
// records, so seat and hand must be saved and restored together.
struct PlayerSaveData {
    std::string playerName;
    int score = 0;
    int avatarID = 0;
    bool isBot = false;
    bool isCurrentPlayer = false;
    // The initial 0 does not mean "none": only -1 does, and the caller has to pass it to the value
    // constructor.
    int cardOnActionID = 0;  // -1 when no card is being moved
    bool lastCardIsTakenFromDeck = false;

    // The "Player" fallback belongs to the value constructor only. A seat created here and filled
    // from JSON keeps its name exactly as it was saved.
    PlayerSaveData() = default;
    // A seat: an empty name is saved as "Player"; no card in action is -1.
    PlayerSaveData(const std::string& name, int seatScore, int avatar, bool bot, bool isCurrent, int cardOnAction,
                   bool lastFromDeck)
        : playerName(name.empty() ? "Player" : name), score(seatScore), avatarID(avatar), isBot(bot),
          isCurrentPlayer(isCurrent), cardOnActionID(cardOnAction), lastCardIsTakenFromDeck(lastFromDeck) {}

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("playerName", s.playerName);
        f("score", s.score);
        f("avatarID", s.avatarID);
        f("isBot", s.isBot);
        f("isCurrentPlayer", s.isCurrentPlayer);
        f("cardOnActionID", s.cardOnActionID);
        f("lastCardIsTakenFromDeck", s.lastCardIsTakenFromDeck);
    }
    GIN_RECORD_JSON(PlayerSaveData)
};

// Saved as its integer value, so existing numbers must not be reassigned. The reader casts without
// checking for a known enumerator: a saved 7 becomes an UndoActionType equal to none of these, and
// code that branches on it has to tolerate that.
enum class UndoActionType { None = 0, DrawCard = 1, DiscardCard = 2 };

// The state needed to step back over one action: turn state, both hands, the pile, cards from the
// stock, and notes on who drew or discarded what. Copying a snapshot copies the pointers and not
// the hands behind them, so two copies share one HandSaveData and a change through one shows in
// the other.
struct UndoSnapshot {
    int gamePhase = 0;
    int indexOfCurrentPlayer = 0;
    int playersPassed = 0;
    // A copy by value, so later changes to the match's own turnPhases do not reach the snapshot.
    std::vector<int> turnPhases;
    bool isPlayerTurn = false;
    bool includesOpponentAction = false;
    // Hands and pile may be null, which is saved as JSON null and read back as null. Check before
    // use; a null hand is not the same as a hand with an empty card list.
    std::shared_ptr<HandSaveData> thisPlayerHand;
    std::shared_ptr<HandSaveData> otherPlayerHand;
    std::shared_ptr<DiscardPileSaveData> discardPile;
    // Whole cards, unlike DeckSaveData, so the snapshot itself says which cards these were.
    std::vector<CardSaveData> deckTopCards;
    UndoActionType actionType = UndoActionType::None;
    int cardID = 0;
    bool cardFromDeck = false;
    int playerCardOnActionID = 0;
    bool playerLastCardFromDeck = false;
    bool playerDrawnFromDeck = false;
    int playerDrawnCardID = 0;
    bool aiDrawnFromDeck = false;
    int aiDrawnCardID = 0;
    int aiDiscardedCardID = 0;

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("gamePhase", s.gamePhase);
        f("indexOfCurrentPlayer", s.indexOfCurrentPlayer);
        f("playersPassed", s.playersPassed);
        f("turnPhases", s.turnPhases);
        f("isPlayerTurn", s.isPlayerTurn);
        f("includesOpponentAction", s.includesOpponentAction);
        f("thisPlayerHand", s.thisPlayerHand);
        f("otherPlayerHand", s.otherPlayerHand);
        f("discardPile", s.discardPile);
        f("deckTopCards", s.deckTopCards);
        // Written through the enumeration's underlying integer: DiscardCard appears in the save as
        // 2.
        f("actionType", s.actionType);
        f("cardID", s.cardID);
        f("cardFromDeck", s.cardFromDeck);
        f("playerCardOnActionID", s.playerCardOnActionID);
        f("playerLastCardFromDeck", s.playerLastCardFromDeck);
        f("playerDrawnFromDeck", s.playerDrawnFromDeck);
        f("playerDrawnCardID", s.playerDrawnCardID);
        f("aiDrawnFromDeck", s.aiDrawnFromDeck);
        f("aiDrawnCardID", s.aiDrawnCardID);
        f("aiDiscardedCardID", s.aiDiscardedCardID);
    }
    GIN_RECORD_JSON(UndoSnapshot)
};

// The root record of the saved match. The fields are public, and assigning one directly does not
// mark the record as changed; the methods that change statistics call SetDataDirty themselves,
// while other code that writes fields has to see to it.
class GinGameSaveData : public IDataClass {
public:
    int gameType = 0, gamePhase = 0, winType = 0;
    int bidID = 0, bidWin = 0, bidPointsToWin = 0, currencyType = 0;
    int gameRandomSeed = 0;
    // Optional, so "no ID or name" stays distinct from an empty text. None is saved as null, and a
    // null in the save reads back as none.
    std::optional<std::string> playerID, playerName;
    int playerAvatarID = 0;
    std::optional<std::string> opponentID, opponentName;
    int opponentAvatarID = 0, opponentLevel = 0;
    bool opponentIsBot = false, playerStarts = false;
    int indexOfCurrentPlayer = 0, playersPassed = 0;
    bool isNotRedrawYet = false;
    int startingPlayerIndex = 0;
    std::vector<int> turnPhases;
    // These records are null until something is saved in them, so each pointer needs a check
    // before use. Copying the whole object would share them between both copies.
    std::shared_ptr<PlayerSaveData> thisPlayer, otherPlayer;
    std::shared_ptr<HandSaveData> thisPlayerHand, otherPlayerHand;
    std::shared_ptr<DeckSaveData> deck;
    std::shared_ptr<DiscardPileSaveData> discardPile;
    std::vector<int> deadwoodValues;
    // Both begin at 1, the value InitWithEmptyData also writes, so a fresh record already reads as
    // one round and one game.
    int totalRoundsPlayed = 1, totalGamesPlayed = 1;
    int winByPlayer = 0, winByGameEnd = 0;
    int totalGinNum = 0, totalBigGinNum = 0, totalKnockNum = 0, totalUndercutNum = 0;
    int highestMatchScore = 0, maxConsecutiveRoundWins = 0;
    // A high starting value instead of 0, because the update takes the minimum: starting from 0,
    // no real round count could ever replace it. While it still reads 9999, no win with fewer
    // rounds has been recorded.
    int minRoundsToWinMatch = 9999;
    // Sums, not averages. Two matches to 50 with player scores 50 and 30 give a total score of 80
    // and 2 completed, an average of 40. The completed count is 0 before the first match, so check
    // it before dividing.
    int totalScore50Matches = 0, totalWins50Matches = 0, totalRounds50Matches = 0, totalCompleted50Matches = 0;
    int totalScore100Matches = 0, totalWins100Matches = 0, totalRounds100Matches = 0, totalCompleted100Matches = 0;
    int currentRoundTurns = 0;
    int roundsInCurrentGame = 1;
    int currentInterferenceType = 0, currentInterferenceSource = 0;
    int maxTurnsForInterference = 5;
    bool isInterferenceEnabled = false;
    bool targetWinnerIsPlayer = true;
    bool interferenceWinEscalateToSimple = false, interferenceLoseEscalateToExtreme = false;
    int aiCanKnockTurnCount = 0, playerFeedingTurnCount = 0;
    bool difficultyCalculatedThisRound = false;
    int cachedDifficultyForCurrentRound = 1;
    bool normalLowWinRateEscalateToSimple = false;
    int consecutiveWinAILevelBoost = 0;
    int cachedBoostedLevel = 1;
    bool normalHighWinRateEscalateToExtreme = false;
    bool isRoundEnded = false, isGameEnded = false;
    int consecutiveGameWins = 0, consecutiveGameLosses = 0, consecutiveRoundWins = 0, consecutiveRoundLosses = 0;
    int currentGameScoreDiff = 0;
    bool isScoreDiffInterferenceActive = false, isGameStreakInterferenceActive = false;
    bool gameStreakTargetPlayerWin = true;
    bool roundWinnerIsPlayer = true;
    bool hasRoundWinner = false;
    bool isNewGame = true;
    int postTutorialRoundsPlayed = 0, postTutorialRoundWins = 0;
    bool hasResetAfterTutorial = false;
    int curGameWinTarget = -1;
    int playerHandDifficulty = 0, aiHandDifficulty = 0, playerHandDifficultyId = 0, aiHandDifficultyId = 0;
    // Starts at -1, so a save without this key does not read as round 0.
    int lastNarrowWinTriggeredRound = -1;
    // Every snapshot carries its own hands and pile, and all of them are written with the match,
    // so the length of this list weighs directly on the size of the save.
    std::vector<UndoSnapshot> undoSnapshots;
    // From here to roundTempLayOffCardJQK the counters belong to one round and are cleared
    // together by ResetRoundTempStats. They are saved as well, so an interrupted round resumes
    // with its counts.
    int roundTempTakeCardFromPile = 0, roundTempTakeCardFromDeck = 0, roundTempDiscardCard = 0;
    int roundTempDiscardCardOfJQK = 0, roundTempLayOffCard = 0;
    int roundTempLayOffCardOfColorClubs = 0, roundTempLayOffCardOfColorDiamonds = 0;
    int roundTempLayOffCardOfColorHearts = 0, roundTempLayOffCardOfColorSpades = 0;
    int roundTempLayOffCardJQK = 0;
    bool hasTriggeredWinStreakRhythm = false, isInWinStreakRhythm = false;
    int winStreakRhythmRound = 0;
    int winStreakRhythmTargetWinType = -1;
    int gameControlLosesRequired = 0, gameControlLosesCompleted = 0;
    bool isInGameControlPeriod = false;
    // The card the human's next stock draw must yield after an undo of a stock draw (-1: none).
    int forceNextPlayerDeckDrawCardID = -1;

    void InitWithEmptyData() override;
    // Deliberately empty: no value is repaired or derived after loading, so the fields stand
    // exactly as they were read.
    void OnDataLoadFinish() override {}
    // Sets isNewGame to false. No method here turns it back to true.
    void SetNewGame();
    void AddGinNum();
    void AddBigGinNum();
    void AddKnockNum();
    void AddUndercutNum();
    // After a match the human won / lost: highest score; fewest rounds (wins only); the
    // totals of matches to 100 or 50 (any other target changes none of them).
    void UpdateMatchEndStats(int playerScore, int roundsCount, int targetScore);
    void UpdateMatchEndStatsAIWin(int playerScore, int roundsCount, int targetScore);
    // Keeps the longest run of round wins; marks dirty only when it grows.
    void UpdateRoundWinStreak(int currentStreak);
    // The ten per-round counters to 0.
    void ResetRoundTempStats();

    // Only declared here because the list is long. As a template, its body has to stay in this
    // header so that each source file using it can instantiate it.
    template <class Self, class F>
    static void VisitFields(Self& s, F&& f);
    GIN_RECORD_JSON(GinGameSaveData)
};

// A field added to the class must be added here too; otherwise it is neither saved nor restored
// and falls back to its initializer after a reload, with no error to show it.
template <class Self, class F>
void GinGameSaveData::VisitFields(Self& s, F&& f) {
    f("gameType", s.gameType);
    f("gamePhase", s.gamePhase);
    f("winType", s.winType);
    f("bidID", s.bidID);
    f("bidWin", s.bidWin);
    f("bidPointsToWin", s.bidPointsToWin);
    f("currencyType", s.currencyType);
    f("gameRandomSeed", s.gameRandomSeed);
    f("playerID", s.playerID);
    f("playerName", s.playerName);
    f("playerAvatarID", s.playerAvatarID);
    f("opponentID", s.opponentID);
    f("opponentName", s.opponentName);
    f("opponentAvatarID", s.opponentAvatarID);
    f("opponentLevel", s.opponentLevel);
    f("opponentIsBot", s.opponentIsBot);
    f("playerStarts", s.playerStarts);
    f("indexOfCurrentPlayer", s.indexOfCurrentPlayer);
    f("playersPassed", s.playersPassed);
    f("isNotRedrawYet", s.isNotRedrawYet);
    f("startingPlayerIndex", s.startingPlayerIndex);
    f("turnPhases", s.turnPhases);
    // A null pointer is written as null, and a null in the save resets the pointer. A present
    // object is read into a newly made record that replaces the old one, so earlier holders of the
    // pointer keep the old data.
    f("thisPlayer", s.thisPlayer);
    f("otherPlayer", s.otherPlayer);
    f("thisPlayerHand", s.thisPlayerHand);
    f("otherPlayerHand", s.otherPlayerHand);
    f("deck", s.deck);
    f("discardPile", s.discardPile);
    f("deadwoodValues", s.deadwoodValues);
    f("totalRoundsPlayed", s.totalRoundsPlayed);
    f("totalGamesPlayed", s.totalGamesPlayed);
    f("winByPlayer", s.winByPlayer);
    f("winByGameEnd", s.winByGameEnd);
    f("totalGinNum", s.totalGinNum);
    f("totalBigGinNum", s.totalBigGinNum);
    f("totalKnockNum", s.totalKnockNum);
    f("totalUndercutNum", s.totalUndercutNum);
    f("highestMatchScore", s.highestMatchScore);
    f("maxConsecutiveRoundWins", s.maxConsecutiveRoundWins);
    // If the key is missing, 9999 stays in place and the next win still sets the minimum
    // correctly.
    f("minRoundsToWinMatch", s.minRoundsToWinMatch);
    f("totalScore50Matches", s.totalScore50Matches);
    f("totalWins50Matches", s.totalWins50Matches);
    f("totalRounds50Matches", s.totalRounds50Matches);
    f("totalCompleted50Matches", s.totalCompleted50Matches);
    f("totalScore100Matches", s.totalScore100Matches);
    f("totalWins100Matches", s.totalWins100Matches);
    f("totalRounds100Matches", s.totalRounds100Matches);
    f("totalCompleted100Matches", s.totalCompleted100Matches);
    f("currentRoundTurns", s.currentRoundTurns);
    f("roundsInCurrentGame", s.roundsInCurrentGame);
    f("currentInterferenceType", s.currentInterferenceType);
    f("currentInterferenceSource", s.currentInterferenceSource);
    f("maxTurnsForInterference", s.maxTurnsForInterference);
    f("isInterferenceEnabled", s.isInterferenceEnabled);
    f("targetWinnerIsPlayer", s.targetWinnerIsPlayer);
    f("interferenceWinEscalateToSimple", s.interferenceWinEscalateToSimple);
    f("interferenceLoseEscalateToExtreme", s.interferenceLoseEscalateToExtreme);
    f("aiCanKnockTurnCount", s.aiCanKnockTurnCount);
    f("playerFeedingTurnCount", s.playerFeedingTurnCount);
    f("difficultyCalculatedThisRound", s.difficultyCalculatedThisRound);
    f("cachedDifficultyForCurrentRound", s.cachedDifficultyForCurrentRound);
    f("normalLowWinRateEscalateToSimple", s.normalLowWinRateEscalateToSimple);
    f("consecutiveWinAILevelBoost", s.consecutiveWinAILevelBoost);
    f("cachedBoostedLevel", s.cachedBoostedLevel);
    f("normalHighWinRateEscalateToExtreme", s.normalHighWinRateEscalateToExtreme);
    f("isRoundEnded", s.isRoundEnded);
    f("isGameEnded", s.isGameEnded);
    f("consecutiveGameWins", s.consecutiveGameWins);
    f("consecutiveGameLosses", s.consecutiveGameLosses);
    f("consecutiveRoundWins", s.consecutiveRoundWins);
    f("consecutiveRoundLosses", s.consecutiveRoundLosses);
    f("currentGameScoreDiff", s.currentGameScoreDiff);
    f("isScoreDiffInterferenceActive", s.isScoreDiffInterferenceActive);
    f("isGameStreakInterferenceActive", s.isGameStreakInterferenceActive);
    f("gameStreakTargetPlayerWin", s.gameStreakTargetPlayerWin);
    f("roundWinnerIsPlayer", s.roundWinnerIsPlayer);
    f("hasRoundWinner", s.hasRoundWinner);
    f("isNewGame", s.isNewGame);
    f("postTutorialRoundsPlayed", s.postTutorialRoundsPlayed);
    f("postTutorialRoundWins", s.postTutorialRoundWins);
    f("hasResetAfterTutorial", s.hasResetAfterTutorial);
    f("curGameWinTarget", s.curGameWinTarget);
    f("playerHandDifficulty", s.playerHandDifficulty);
    f("aiHandDifficulty", s.aiHandDifficulty);
    f("playerHandDifficultyId", s.playerHandDifficultyId);
    f("aiHandDifficultyId", s.aiHandDifficultyId);
    f("lastNarrowWinTriggeredRound", s.lastNarrowWinTriggeredRound);
    // Reading builds a complete new list and then replaces the old one, so snapshots from before
    // the load are not mixed with the saved ones.
    f("undoSnapshots", s.undoSnapshots);
    f("roundTempTakeCardFromPile", s.roundTempTakeCardFromPile);
    f("roundTempTakeCardFromDeck", s.roundTempTakeCardFromDeck);
    f("roundTempDiscardCard", s.roundTempDiscardCard);
    f("roundTempDiscardCardOfJQK", s.roundTempDiscardCardOfJQK);
    f("roundTempLayOffCard", s.roundTempLayOffCard);
    f("roundTempLayOffCardOfColorClubs", s.roundTempLayOffCardOfColorClubs);
    f("roundTempLayOffCardOfColorDiamonds", s.roundTempLayOffCardOfColorDiamonds);
    f("roundTempLayOffCardOfColorHearts", s.roundTempLayOffCardOfColorHearts);
    f("roundTempLayOffCardOfColorSpades", s.roundTempLayOffCardOfColorSpades);
    f("roundTempLayOffCardJQK", s.roundTempLayOffCardJQK);
    f("hasTriggeredWinStreakRhythm", s.hasTriggeredWinStreakRhythm);
    f("isInWinStreakRhythm", s.isInWinStreakRhythm);
    f("winStreakRhythmRound", s.winStreakRhythmRound);
    f("winStreakRhythmTargetWinType", s.winStreakRhythmTargetWinType);
    f("gameControlLosesRequired", s.gameControlLosesRequired);
    f("gameControlLosesCompleted", s.gameControlLosesCompleted);
    f("isInGameControlPeriod", s.isInGameControlPeriod);
    // Saved with the match so that a forced draw outlasts a restart between the undo and the next
    // draw. If the key is missing it stays -1, and no card is forced.
    f("forceNextPlayerDeckDrawCardID", s.forceNextPlayerDeckDrawCardID);
}

}  // namespace gin
