// The match driver's saved match, restore and undo: all three go through the round value. A save
// writes the value into the record; a restore checks the record, rebuilds the value and then lays
// the table out from it; an undo puts back a copied value and lays the table out again.
#include <algorithm>
#include <ctime>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "game/cards/Card.h"
#include "game/cards/CardMeldRules.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/match/ComputerSeat.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchPanels.h"
#include "game/match/MatchSteering.h"
#include "game/match/Player.h"
#include "game/rules/Randomizer.h"

namespace gin {

namespace {

// Returns a borrowed pointer to the record `GameData` holds, or null when there is no `GameData`
// or no record, so callers test it first. Writes through it change the stored record itself.
GinGameSaveData* SavedRecord() {
    GameData* data = GameData::Current();
    return data ? data->ginRummySavedGame.get() : nullptr;
}

// Suit and value follow from the id, yet they are stored beside it. That redundancy lets
// `CheckCards` notice a record whose fields no longer agree.
CardSaveData SaveOfCard(int id, bool reversed, bool disabled) {
    const CardData d = CardDataOfId(id);
    return CardSaveData(id, static_cast<int>(d.color), static_cast<int>(d.value), reversed, disabled);
}

// Keeps the list's order, which matters for the pile because its last card is the top. `disabled`
// marks one card of the list, and the default `kNoCard` is meant to match none.
template <int N>
std::vector<CardSaveData> SaveOfList(const CardList<N>& list, bool reversed, CardId disabled = kNoCard) {
    std::vector<CardSaveData> out;
    for (CardId c : list) out.push_back(SaveOfCard(c, reversed, c == disabled));
    return out;
}

// A null list gives an empty result, so callers that need the cards check the pointers themselves
// before they build a round.
template <class Saved>
std::vector<int> IdsOf(const std::shared_ptr<Saved>& saved) {
    std::vector<int> out;
    if (saved)
        for (const CardSaveData& c : saved->cards) out.push_back(c.cardID);
    return out;
}

// Phases 1 to 4 have cards in play and can be rebuilt or undone. Phases 0, 5 and 6 are valid in a
// record too, but they lead to a fresh round instead of a rebuilt one.
bool IsRoundPhase(int phase) { return phase >= 1 && phase <= 4; }

// The turn and the cards of a stored record or undo step, as value parts.
template <class Stored>
Round::Parts TurnAndCardsOf(const Stored& s, int seed, int starter) {
    // Shared by the saved record and the stored undo steps, which use the same field names. Drawn
    // card, scores, target and rules are left for the caller, because the two sources keep them
    // differently.
    Round::Parts p;
    p.seed = seed;
    p.starter = starter;
    p.phase = static_cast<GamePhase>(s.gamePhase);
    // The stored index counts from the starter, not from the human: 0 is the starter and 1 the
    // other seat. If the computer started and the index is 1, the human is to move.
    p.current = s.indexOfCurrentPlayer == 0 ? starter : OtherSeat(starter);
    p.playersPassed = s.playersPassed;
    p.turnPhases = s.turnPhases;
    p.hands[kHumanSeat] = IdsOf(s.thisPlayerHand);
    p.hands[kComputerSeat] = IdsOf(s.otherPlayerHand);
    p.pile = IdsOf(s.discardPile);
    return p;
}

// Every stored card: an id of the deck whose suit and value agree with it, and no id twice.
std::string CheckCards(const std::vector<const std::vector<CardSaveData>*>& lists) {
    // Bit n stands for card id n, and one mask covers all the lists, so a card lying in both a
    // hand and the pile is caught as well. Id 5 sets bit 5, and a second 5 finds that bit set.
    uint64_t seen = 0;
    for (const auto* list : lists) {
        if (!list) continue;
        for (const CardSaveData& c : *list) {
            // This has to come before the lookup and the shifts below: shifting a 64-bit value by
            // a negative count or by 64 or more is undefined.
            if (!IsCardId(c.cardID)) return "card id " + std::to_string(c.cardID) + " out of range";
            const CardData d = CardDataOfId(c.cardID);
            if (static_cast<int>(d.color) != c.cardColor || static_cast<int>(d.value) != c.cardValue)
                return "card " + std::to_string(c.cardID) + " has another suit or value";
            if (seen & (uint64_t{1} << c.cardID)) return "card " + std::to_string(c.cardID) + " stored twice";
            seen |= uint64_t{1} << c.cardID;
        }
    }
    // An empty string means the cards passed; any other text is the reason for the log.
    return {};
}

}  // namespace

// ---- save --------------------------------------------------------------------------------------------

void GinGameManager::SaveGameState() {
    // Does nothing without a record, while the panels' save gate is closed, or while the driver
    // has switched saving off. The record is then left exactly as the last save wrote it.
    GinGameSaveData* record = SavedRecord();
    if (!record || !IMatchPanels::Current().CanSaveNow() || !m_CanSaveGameData) return;
    record->gameType = static_cast<int>(m_GameType);
    record->gamePhase = static_cast<int>(_gamePhase);
    record->isRoundEnded = _gamePhase == GamePhase::RoundEnded;
    record->isGameEnded = _gamePhase == GamePhase::GameEnded;
    record->bidID = GetBidID();
    record->bidWin = 100;
    record->bidPointsToWin = m_Bid.pointsToWin;
    record->currencyType = 0;
    record->gameRandomSeed = gameData.gameRandomSeed;
    record->playerID = gameData.playerID;
    record->playerName = gameData.playerName;
    record->playerAvatarID = gameData.playerAvatarID;
    record->opponentID = gameData.opponentID;
    record->opponentName = gameData.opponentName;
    record->opponentAvatarID = gameData.opponentAvatarID;
    record->opponentLevel = gameData.opponentLevel;
    record->opponentIsBot = gameData.opponentIsBot;
    record->playerStarts = gameData.playerStarts;
    // Position in the player list, where the starter comes first, so it has to be read together
    // with `playerStarts`.
    record->indexOfCurrentPlayer = m_IndexOfCurrentPlayer;
    record->playersPassed = m_PlayersPassed;
    record->isNotRedrawYet = isNotRedrawYet;
    record->startingPlayerIndex = m_StartingPlayerIndex;
    // The same record object is reused from save to save, so the queue is emptied first; otherwise
    // old phases would pile up in front of the new ones.
    record->turnPhases.clear();
    for (GamePhase p : m_TurnPhases) record->turnPhases.push_back(static_cast<int>(p));

    Player* human = GetThisPlayer();
    Player* bot = GetOtherPlayer();
    // Without a live round the card fields keep what an earlier save put there. For phases outside
    // 1 to 4 a restore does not rebuild from them.
    if (m_HasRound) {
        const Round& r = m_Round;
        // The value has one drawn card, and it belongs to the seat to move. It is written to that
        // player's entry and the other gets `kNoCard`; `RoundFromSaveData` reads it back from the
        // mover's entry.
        const bool humanActs = r.current == kHumanSeat;
        const CardId humanDrawn = humanActs ? r.drawnCard : kNoCard;
        const CardId botDrawn = humanActs ? kNoCard : r.drawnCard;
        if (human && bot) {
            record->thisPlayer = std::make_shared<PlayerSaveData>(human->name(), human->GetScore(), human->avatarID, false,
                                                                  m_CurrentPlayer == human, humanDrawn,
                                                                  humanActs && r.drawnFromStock);
            record->otherPlayer = std::make_shared<PlayerSaveData>(bot->name(), bot->GetScore(), bot->avatarID, true,
                                                                   m_CurrentPlayer == bot, botDrawn,
                                                                   !humanActs && r.drawnFromStock);
        }
        // The forbidden discard is marked as disabled only while the human is to move. The
        // computer's hand is stored face down and without such a mark.
        record->thisPlayerHand = std::make_shared<HandSaveData>(SaveOfList(r.hands[kHumanSeat], false,
                                                                           humanActs ? r.ForbiddenDiscard() : kNoCard));
        record->otherPlayerHand = std::make_shared<HandSaveData>(SaveOfList(r.hands[kComputerSeat], true));
        // The stock is stored as the round's seed and a card count, not as a card list. On restore
        // the seed, the hands and the pile are what the round is rebuilt from.
        record->deck = std::make_shared<DeckSaveData>(m_RoundSeed, r.stock.size());
        record->discardPile = std::make_shared<DiscardPileSaveData>(SaveOfList(r.pile, false));
        record->forceNextPlayerDeckDrawCardID = r.forcedHumanStockDraw;
    }
    record->deadwoodValues = m_DeadwoodValues;
    record->hasRoundWinner = m_RoundWinner != nullptr;
    // Written only when there is a winner, so the old value may remain. Readers must look at
    // `hasRoundWinner` first, as `RestoreGameFromSave` does.
    if (m_RoundWinner) record->roundWinnerIsPlayer = m_RoundWinner == human;
    IMatchSteering& steering = IMatchSteering::Current();
    record->currentRoundTurns = steering.GetCurrentTurn();
    steering.WriteSaveData(*record);
    // The undo steps travel with the record, so a restored match can still take moves back.
    record->undoSnapshots = m_UndoManager.GetAllSnapshots();
    // The fields were changed in place in the record `GameData` already holds, so the same pointer
    // is handed back to its setter.
    if (GameData* data = GameData::Current()) data->SetGinRummySavedGame(data->ginRummySavedGame);
}

// ---- checks and rebuilding ------------------------------------------------------------------------

std::string GinGameManager::ValidateSaveData(const GinGameSaveData& r) {
    // Returns an empty string for a usable record and otherwise the first reason found. The range
    // checks come first because the later steps cast these numbers to enums and turn the index
    // into a seat.
    if (r.gameType < 0 || r.gameType > 1) return "match type out of range";
    if (r.gamePhase < 0 || r.gamePhase > 6) return "phase out of range";
    for (int p : r.turnPhases)
        if (p < 0 || p > 6) return "queued phase out of range";
    if (r.indexOfCurrentPlayer < 0 || r.indexOfCurrentPlayer > 1) return "current seat out of range";
    if (r.playersPassed < 0 || r.playersPassed > 2) return "passes out of range";
    if (r.bidPointsToWin <= 0) return "no match target";
    // Outside the round phases no cards are needed, so the record passes here even with its hands,
    // pile or deck absent.
    if (!IsRoundPhase(r.gamePhase)) return {};
    if (!r.thisPlayerHand || !r.otherPlayerHand || !r.discardPile || !r.deck) return "a mid-round record without its cards";
    // Both hands and the pile go into one call so that duplicates between them are found. Card 7
    // in the human's hand and again in the pile gives "card 7 stored twice".
    if (std::string why = CheckCards({&r.thisPlayerHand->cards, &r.otherPlayerHand->cards, &r.discardPile->cards});
        !why.empty())
        return why;
    std::string why;
    // A trial rebuild without meld rules; the round is thrown away and only the verdict counts.
    // `RestoreGameFromSave` builds the one it keeps, with the rules.
    if (!RoundFromSaveData(r, nullptr, &why)) return "the stored cards do not make a round: " + why;
    return {};
}

// Returns no value for a phase outside the round or a record without a deck, and in those two
// cases `why` stays untouched. Otherwise `Round::FromParts` decides and may give the reason.
std::optional<Round> GinGameManager::RoundFromSaveData(const GinGameSaveData& r, const IMeldRules* rules,
                                                      std::string* why) {
    if (!IsRoundPhase(r.gamePhase) || !r.deck) return std::nullopt;
    Round::Parts p = TurnAndCardsOf(r, r.deck->currentRandomSeed, r.playerStarts ? kHumanSeat : kComputerSeat);
    // Only the seat to move has a drawn card in the value, so just that player's entry is read. If
    // the entry is absent, the parts keep their defaults.
    const std::shared_ptr<PlayerSaveData>& mover = p.current == kHumanSeat ? r.thisPlayer : r.otherPlayer;
    if (mover) {
        p.drawnCard = mover->cardOnActionID;
        p.drawnFromStock = mover->lastCardIsTakenFromDeck;
    }
    p.forcedHumanStockDraw = r.forceNextPlayerDeckDrawCardID;
    // Human first, computer second; a missing player entry counts as a score of 0.
    p.scores = {r.thisPlayer ? r.thisPlayer->score : 0, r.otherPlayer ? r.otherPlayer->score : 0};
    p.pointsToWin = r.bidPointsToWin;
    p.gameType = static_cast<GameType>(r.gameType);
    p.rules = rules;
    return Round::FromParts(p, why);
}

// ---- table layout from the value ----------------------------------------------------------------------

void GinGameManager::RenderValueOnTable() {
    // Makes the table match `m_Round` and leaves the value unchanged, so `m_Round` and
    // `m_HasRound` must be set before the call. Cards are reused from the deck's pool, not
    // created, and an id without a table card is skipped.
    if (!m_HasRound || !m_DeckPtr) return;
    auto find = [this](int id) -> Card* {
        for (auto& ref : m_DeckPtr->cardsPool)
            if (engine::GameObject* go = ref.get())
                if (Card* c = go->GetComponent<Card>(); c && c->cardID() == id) return c;
        return nullptr;
    };
    // Puts one card into a known state whatever it was doing before. Running tweens are killed
    // first, since one still active could move the card away from the position set here.
    auto place = [&](Card* card, engine::Transform* parent, bool faceDown) {
        engine::Tweens::Kill(card->transform());
        card->transform()->SetParent(parent, false);
        // Each card goes behind its earlier siblings, so the order of the cards under a parent
        // follows the order of the value's list. A pile of 4, 9, 30 ends with 30 as the last
        // child.
        card->transform()->SetAsLastSibling();
        card->transform()->set_localPosition({0, 0, 0});
        card->transform()->set_localRotation(engine::Quaternion::identity());
        card->SetForceKeepReversed(false);
        card->SetReverse(faceDown);
        card->ResetCardPositionAndRotation();
        card->NormalColorCard();
        card->StopSequenceIndicatorBreathingEffect();
    };
    for (CardId id : m_Round.stock)
        if (Card* c = find(id)) place(c, m_DeckPtr->transform(), true);
    if (m_DiscardPilePtr)
        for (CardId id : m_Round.pile)
            if (Card* c = find(id)) place(c, m_DiscardPilePtr->transform(), false);
    // The human's cards are laid face up and the computer's face down. A hand that has no table
    // object is passed over.
    for (int seat : {kHumanSeat, kComputerSeat}) {
        Hand* hand = seat == kHumanSeat ? m_ThisPlayerHandPtr : m_OtherPlayerHandPtr;
        if (!hand) continue;
        for (CardId id : m_Round.hands[static_cast<std::size_t>(seat)])
            if (Card* c = find(id)) place(c, hand->transform(), seat == kComputerSeat);
    }
    if (m_ThisPlayerHandPtr) {
        // `place` gave every card its normal colour, so the card that may not be discarded this
        // turn has to be dimmed after the hands are laid out.
        if (m_Round.current == kHumanSeat && m_Round.ForbiddenDiscard() != kNoCard)
            if (Card* c = m_ThisPlayerHandPtr->GetCardFromHand(m_Round.ForbiddenDiscard())) c->DisableColorCard();
        m_ThisPlayerHandPtr->UnlockHand();
    }
    if (m_OtherPlayerHandPtr) m_OtherPlayerHandPtr->UnlockAiHand();
    m_DeckPtr->gameObject()->SetActive(true);
    m_DeckPtr->UnlockHand();
    m_DeckPtr->RefreshCardsCountText();
    if (m_DiscardPilePtr) m_DiscardPilePtr->UnlockHand();
}

// ---- restore -------------------------------------------------------------------------------------------

void GinGameManager::ContinueGameFromSave() {
    // With no saved match this does nothing and starts no game; `OpenTableFromSave` handles that
    // case before it comes here.
    if (!HasSavedGame()) return;
    if (GinGameSaveData* record = LoadGameState()) RestoreGameFromSave(*record);
}

bool GinGameManager::HasSavedGame() const {
    GameData* data = GameData::Current();
    return data && data->HasGinRummySavedGame();
}

// Hands out the live record, not a copy, so changes made during a restore are changes to the saved
// match.
GinGameSaveData* GinGameManager::LoadGameState() const { return SavedRecord(); }

void GinGameManager::ClearSavedGame() {
    if (GameData* data = GameData::Current()) data->ClearGinRummySavedGame();
}

namespace {
constexpr size_t kKeptDamagedRecords = 5;
}  // namespace

// Writes the whole record as JSON next to the other persistent data and leaves the record in
// `GameData` alone. It runs before the fresh round starts, because later saves overwrite the
// record's fields.
void GinGameManager::KeepDamagedRecordAside(const GinGameSaveData& record, const std::string& why) {
    vantor::Log::e("[GinGameManager] the saved match cannot be restored ({0}); it is kept aside and a new round starts", why);
    json_fields::Json j = record;
    const std::string base = engine::Paths::PersistentDataPath() + "/savedmatch";
    const std::string stamp = ".broken-" + std::to_string(std::time(nullptr));
    std::string path = base + stamp;
    // The stamp counts whole seconds, so two copies can want the same name. The first is
    // "savedmatch.broken-" plus the stamp, the second gets "-2" at its end, the third "-3".
    for (int n = 2; engine::fs::Exists(path); ++n) path = base + stamp + "-" + std::to_string(n);
    engine::fs::WriteAtomic(path, j.dump());
    // A record that keeps failing must not fill the folder with copies.
    engine::fs::KeepNewestCopies(base, ".broken-", kKeptDamagedRecords);
}

// Expects `RestoreGameDataOnly` to have run, so that seats, scores and target are in place; only
// the cards of the round are given up.
void GinGameManager::FreshRoundAfterFailedRestore(const std::string& why) {
    vantor::Log::e("[GinGameManager] restore failed: {0}; the table starts a fresh round", why);
    // With the flag down, `RenderValueOnTable` returns at once and `SaveGameState` writes no
    // cards, so the abandoned value cannot reach the table or the record.
    m_HasRound = false;
    m_UndoManager.ClearHistory();
    if (m_DeckPtr) m_DeckPtr->BackCardsToInitialState();
    m_CanSaveGameData = true;
    set_gamePhase(GamePhase::RoundEnded);
    StartNewRoundByGMM();
}

// Brings back what outlives a round: target, identities, seats, scores and steering state. Cards
// and phase are untouched, which is why the paths that start a new round or match use it too.
void GinGameManager::RestoreGameDataOnly(const GinGameSaveData& s) {
    m_MatchRoundsKnown = false;
    m_GameType = static_cast<GameType>(s.gameType);
    m_Bid = Bid(s.totalGamesPlayed, s.roundsInCurrentGame, s.bidPointsToWin);
    gameData.gameRandomSeed = s.gameRandomSeed;
    // Absent names and ids become empty strings here. `RestoreGameFromSave` later gives the player
    // id and the opponent name their defaults.
    gameData.playerID = s.playerID.value_or("");
    gameData.playerName = s.playerName.value_or("");
    gameData.playerAvatarID = s.playerAvatarID;
    gameData.opponentID = s.opponentID.value_or("");
    gameData.opponentName = s.opponentName.value_or("");
    gameData.opponentAvatarID = s.opponentAvatarID;
    gameData.opponentLevel = s.opponentLevel;
    gameData.opponentIsBot = s.opponentIsBot;
    gameData.playerStarts = s.playerStarts;
    // Initialising comes first so that the stored steering values are laid over a fresh state and
    // not wiped by it.
    IMatchSteering::Current().Initialize();
    IMatchSteering::Current().RestoreFromSave(s);
    m_PlayerList.clear();
    // The pointer named a seat of the list just cleared, so it is dropped before `InitPlayers`
    // makes new seats.
    m_CurrentPlayer = nullptr;
    InitPlayers();
    Player* human = GetThisPlayer();
    Player* bot = GetOtherPlayer();
    human->set_name(s.playerName ? *s.playerName : GinPlayerManager::S().playerName());
    // The stored score is added, not set, so this relies on the new seats starting at 0. Running
    // it twice on the same seats would count the score twice.
    if (s.thisPlayer) human->AddScore(s.thisPlayer->score, true);
    bot->set_name(s.opponentName ? *s.opponentName : "Bot");
    if (s.otherPlayer) {
        bot->AddScore(s.otherPlayer->score, true);
        // A stored avatar of 0 counts as not set, and the opponent's avatar from the match
        // identities is used. With 0 and 12 the seat shows 12; with 3 and 12 it shows 3.
        bot->avatarID = s.otherPlayer->avatarID != 0 ? s.otherPlayer->avatarID : s.opponentAvatarID;
        bot->SetPlayerAvatar(bot->avatarID);
    }
}

// Three outcomes: a damaged record is set aside and a fresh round starts, a record from between
// rounds also gets a fresh round, and a mid-round record is rebuilt. The last one finishes in
// `RestoreSecondStage` after a short delay.
void GinGameManager::RestoreGameFromSave(GinGameSaveData& saveData) {
    if (std::string why = ValidateSaveData(saveData); !why.empty()) {
        KeepDamagedRecordAside(saveData, why);
        // The cards are given up, but identities and scores are still taken from the record, so
        // the match goes on instead of starting over.
        RestoreGameDataOnly(saveData);
        m_DeadwoodValues.clear();
        FreshRoundAfterFailedRestore(why);
        return;
    }
    RestoreGameDataOnly(saveData);
    Player* human = GetThisPlayer();
    Player* bot = GetOtherPlayer();
    // The name in the seat's own entry wins over the match-level name set by
    // `RestoreGameDataOnly`. If it is absent or empty, the human takes the current name from
    // `GinPlayerManager`.
    if (saveData.thisPlayer && !saveData.thisPlayer->playerName.empty()) human->set_name(saveData.thisPlayer->playerName);
    else human->set_name(GinPlayerManager::S().playerName());
    if (gameData.playerID.empty()) gameData.playerID = "player";
    if (gameData.opponentName.empty()) gameData.opponentName = "Bot";
    if (saveData.otherPlayer && !saveData.otherPlayer->playerName.empty()) bot->set_name(saveData.otherPlayer->playerName);
    // The list keeps the starter at index 0, which is what the stored current-player index counts
    // from. `human` and `bot` were fetched earlier and still name the same seats after the swap.
    if (!gameData.playerStarts) std::swap(m_PlayerList[0], m_PlayerList[1]);
    m_DeadwoodValues = saveData.deadwoodValues;
    m_WinType = WinType::Unknown;
    isNotRedrawYet = saveData.isNotRedrawYet;
    m_RoundWinner = saveData.hasRoundWinner ? (saveData.roundWinnerIsPlayer ? human : bot) : nullptr;
    IMatchSteering::Current().SetCurrentTurn(saveData.currentRoundTurns);

    if (!IsRoundPhase(saveData.gamePhase)) {
        // Stored during the deal, after a round or after the match: a fresh round instead.
        m_HasRound = false;
        if (m_DeckPtr) m_DeckPtr->BackCardsToInitialState();
        m_CanSaveGameData = true;
        set_gamePhase(static_cast<GamePhase>(saveData.gamePhase));
        StartNewRoundByGMM();
        return;
    }
    // The same rebuild that validation tried, now with the real meld rules, since this value is
    // played on.
    std::optional<Round> round = RoundFromSaveData(saveData, &CardMeldRules::Instance());
    IStockSteering* stockSteering = IStockSteering::Current();
    // The deck is reset to the round's seed so that its cards agree with the rebuilt value.
    // Without a deck object this step is skipped; if the reset fails, a fresh round starts.
    if (!round || (m_DeckPtr && !m_DeckPtr->ResetState(round->seed))) {
        FreshRoundAfterFailedRestore("the stored round cannot be rebuilt");
        return;
    }
    // Steering is a live object and not part of the record, so it is attached after the rebuild.
    // It may be null.
    round->steering = stockSteering ? stockSteering->interferenceManager() : nullptr;
    m_Round = *round;
    m_HasRound = true;
    m_RoundSeed = round->seed;
    m_RoundSettled = false;
    RenderValueOnTable();

    // The undo history: each stored step becomes a value again (steps that do not rebuild are dropped).
    std::vector<UndoEntry> entries;
    for (const UndoSnapshot& snap : saveData.undoSnapshots) {
        if (!IsRoundPhase(snap.gamePhase) || !snap.thisPlayerHand || !snap.otherPlayerHand || !snap.discardPile) continue;
        // The steps belong to the round being restored, so seed and starter come from it, as do
        // the scores, target and rules below.
        Round::Parts p = TurnAndCardsOf(snap, m_Round.seed, m_Round.starter);
        p.drawnCard = snap.playerDrawnCardID;
        p.drawnFromStock = snap.playerDrawnFromDeck;
        p.scores = m_Round.scores;
        p.pointsToWin = m_Round.pointsToWin;
        p.gameType = m_Round.gameType;
        p.rules = m_Round.rules;
        p.steering = m_Round.steering;
        std::optional<Round> back = Round::FromParts(p);
        // Only this step is lost; the loop goes on, and the steps before and after it stay in the
        // history.
        if (!back) {
            vantor::Log::w("[Undo] a stored undo step does not rebuild; it is dropped");
            continue;
        }
        UndoEntry e;
        e.record = snap;
        e.round = *back;
        entries.push_back(std::move(e));
    }
    m_UndoManager.ClearHistory();
    m_UndoManager.RestoreSnapshots(std::move(entries));

    SyncMirrorFromValue();
    m_CurrentPlayer = SeatAt(m_Round.current);
    // The hand is searched for the drawn card, so this must come after `RenderValueOnTable` has
    // put the cards there. When the human is not to move or drew nothing, the card is null.
    if (human) human->RestoreCardOnAction(m_Round.current == kHumanSeat && m_Round.drawnCard != kNoCard && m_ThisPlayerHandPtr
                                              ? m_ThisPlayerHandPtr->GetCardFromHand(m_Round.drawnCard)
                                              : nullptr,
                                          m_Round.current == kHumanSeat && m_Round.drawnFromStock);
    // The computer's seat gets only the source of its draw and no card object.
    if (bot) bot->RestoreCardOnAction(nullptr, m_Round.current == kComputerSeat && m_Round.drawnFromStock);
    set_gamePhase(m_Round.phase);
    m_CanSaveGameData = true;
    // A second restore within the delay replaces the first call, so the second stage does not run
    // twice.
    m_RestoreTween.Kill();
    m_RestoreTween = engine::Tweens::DelayedCall(0.1f, [this] { RestoreSecondStage(); });
}

void GinGameManager::RestoreSecondStage() {
    SendHandsToSteering();
    // The check depends on the current seat, so it comes before the next line clears the pointer.
    // `ShowValueTurn` then announces the turn starting from no current seat.
    if (m_CurrentPlayer && IsThisGamePlayer()) StartPlayerIdleTimer();
    m_CurrentPlayer = nullptr;
    ShowValueTurn(true);
    m_CanSaveGameData = true;
    if (m_DeckPtr) m_DeckPtr->SetBtnState(true);
    // Turns up any human card that still lies face down by the time the delay is over.
    if (m_ThisPlayerHandPtr)
        for (Card* card : m_ThisPlayerHandPtr->GetCardsFromZone())
            if (card->isReversed()) {
                card->SetReverse(false);
                card->ResetCardPositionAndRotation();
            }
}

// The cases are tested in order: no record or a new game, a finished match, a finished round, and
// otherwise a round to continue. `targetScore` is used only where a match starts; the other two
// keep the stored target.
void GinGameManager::OpenTableFromSave(int targetScore) {
    GinGameSaveData* record = SavedRecord();
    if (!record || record->isNewGame) {
        GinRummyGameData fresh;
        fresh.gameRandomSeed = Randomizer::GetRandomSeed();
        StartNewGame(GameType::Round, Bid(record ? record->totalGamesPlayed : 0, record ? record->roundsInCurrentGame : 0, targetScore),
                     fresh, true);
        return;
    }
    if (record->isGameEnded) {
        RestoreGameDataOnly(*record);
        GinRummyGameData next = gameData;
        // The sum is taken unsigned because signed overflow is undefined. 1234 becomes 101234, and
        // 2147483647 wraps round to -2147383649.
        next.gameRandomSeed = static_cast<int>(static_cast<uint32_t>(next.gameRandomSeed) + kRoundSeedStep);
        set_gamePhase(GamePhase::CardsDealing);
        const GameType type = static_cast<GameType>(record->gameType);
        // Written straight to the field, past the setter used two lines above, so that
        // `StartNewGame` finds a match already over.
        _gamePhase = GamePhase::GameEnded;  // nothing to close
        StartNewGame(type, Bid(record->totalGamesPlayed, record->roundsInCurrentGame, targetScore), next, true);
        // Cleared once the new match has started; if they stayed set, the next opening of the
        // table would start yet another match.
        record->isRoundEnded = false;
        record->isGameEnded = false;
        return;
    }
    if (record->isRoundEnded) {
        RestoreGameDataOnly(*record);
        record->isRoundEnded = false;
        // `SaveGameState` works out `isRoundEnded` again from the phase, so the phase has to
        // change before the save or the flag could come back.
        set_gamePhase(GamePhase::CardsDealing);
        SaveGameState();
        StartNewRoundByGMM();
        return;
    }
    ContinueGameFromSave();
}

// ---- undo --------------------------------------------------------------------------------------------

UndoEntry GinGameManager::MakeUndoEntry(UndoActionType type, int cardID, bool fromDeck) const {
    // Must be called before the action changes the round, because `ExecuteUndo` puts this very
    // value back. The entry holds the state twice: as a full `Round` for undo while playing, and
    // as a plain record that can be saved.
    UndoEntry e;
    e.round = m_Round;
    e.steeringTurn = IMatchSteering::Current().GetCurrentTurn();
    // The order of these four is a contract with `ExecuteUndo`, which reads them back by index 0
    // to 3. Without a record they keep their defaults.
    if (GinGameSaveData* r = SavedRecord())
        e.roundCounters = {r->roundTempTakeCardFromPile, r->roundTempTakeCardFromDeck, r->roundTempDiscardCard,
                           r->roundTempDiscardCardOfJQK};
    UndoSnapshot& s = e.record;
    s.gamePhase = static_cast<int>(m_Round.phase);
    s.indexOfCurrentPlayer = m_Round.current == m_Round.starter ? 0 : 1;
    s.playersPassed = m_Round.playersPassed;
    for (CardId p : m_Round.turnPhases) s.turnPhases.push_back(p);
    s.isPlayerTurn = true;
    s.thisPlayerHand = std::make_shared<HandSaveData>(SaveOfList(m_Round.hands[kHumanSeat], false, m_Round.ForbiddenDiscard()));
    s.otherPlayerHand = std::make_shared<HandSaveData>(SaveOfList(m_Round.hands[kComputerSeat], true));
    s.discardPile = std::make_shared<DiscardPileSaveData>(SaveOfList(m_Round.pile, false));
    // At most three cards from the top, where position 0 is the top. A stock of two stores two,
    // and an empty one stores none.
    for (int i = 0; i < std::min(3, m_Round.stock.size()); ++i) s.deckTopCards.push_back(SaveOfCard(m_Round.stock[i], true, false));
    s.actionType = type;
    s.cardID = cardID;
    s.cardFromDeck = fromDeck;
    // The turn's drawn card and its source: a discard step keeps them, so the card just taken from
    // the pile still may not be thrown back after an undo.
    s.playerCardOnActionID = m_Round.drawnCard;
    s.playerLastCardFromDeck = m_Round.drawnFromStock;
    // For a draw these fields name the card of this action, not the drawn card of the turn.
    // `ExecuteUndo` uses them to bring the same stock card up again.
    if (type == UndoActionType::DrawCard) {
        s.playerDrawnFromDeck = fromDeck;
        s.playerDrawnCardID = cardID;
    } else {
        s.playerDrawnFromDeck = m_Round.drawnFromStock;
        s.playerDrawnCardID = m_Round.drawnCard;
    }
    return e;
}

// Sends the event even if the history was already empty, so listeners hear "not available" after
// each call.
void GinGameManager::ClearUndoHistory() {
    m_UndoManager.ClearHistory();
    vantor::EventSystem::S().Send(vantor::EventID::OnUndoAvailableChange, {false});
}

// The first matching reason wins: an empty history, then the wrong turn, then a seat still in
// action. A phase outside the round also refuses, but without a message even when `canShowMsg` is
// set.
bool GinGameManager::CanExecuteUndo(bool canShowMsg) {
    const char* refusal = nullptr;
    if (!m_UndoManager.CanUndo()) refusal = "ShowMsgNo4";
    else if (!IsThisGamePlayer()) refusal = "ShowMsgNo2";
    else {
        for (const auto& p : m_PlayerList)
            if (p->inAction()) refusal = "ShowMsgNo3";
    }
    if (refusal) {
        if (canShowMsg) IMatchPanels::Current().ShowMessage(refusal);
        return false;
    }
    return IsRoundPhase(static_cast<int>(_gamePhase));
}

bool GinGameManager::ExecuteUndo() {
    if (!CanExecuteUndo(false)) return false;
    // Only looked at here; the step is popped after the table check, so a refused undo keeps it in
    // the history.
    UndoEntry* entry = m_UndoManager.PeekSnapshot();
    if (!entry || !m_DeckPtr) return false;
    // All or nothing: every card of the stored value must be on the table before anything moves.
    for (int id = 1; id <= kDeckSize; ++id) {
        bool found = false;
        for (auto& ref : m_DeckPtr->cardsPool)
            if (engine::GameObject* go = ref.get())
                if (Card* c = go->GetComponent<Card>(); c && c->cardID() == id) found = true;
        if (!found) {
            vantor::Log::e("[Undo] card {0} is missing from the table; nothing is undone", id);
            return false;
        }
    }
    // Copied because `entry` points into the history and the pop removes what it points to.
    const UndoEntry undo = *entry;
    m_UndoManager.PopSnapshot();
    ClearMeldHighlight();
    // A computer move still waiting was planned for the round being taken back, so its timer and
    // its action are dropped before the value changes.
    m_BotActionTimer.Kill();
    m_BotAction = nullptr;
    Round back = undo.round;
    // Steering and rules come from the live round, so the restored value does not depend on the
    // pointers that were current when the step was made.
    back.steering = m_Round.steering;
    back.rules = m_Round.rules;
    // A stock draw taken back comes again with the human's next stock draw.
    if (undo.record.actionType == UndoActionType::DrawCard && undo.record.playerDrawnFromDeck)
        back.forcedHumanStockDraw = static_cast<CardId>(undo.record.playerDrawnCardID);
    m_Round = back;
    if (GinGameSaveData* r = SavedRecord()) {
        r->roundTempTakeCardFromPile = undo.roundCounters[0];
        r->roundTempTakeCardFromDeck = undo.roundCounters[1];
        r->roundTempDiscardCard = undo.roundCounters[2];
        r->roundTempDiscardCardOfJQK = undo.roundCounters[3];
    }
    IMatchSteering::Current().SetCurrentTurn(undo.steeringTurn);
    // The layout comes before the lookup below, because `GetCardFromHand` needs the cards back in
    // the human's hand.
    RenderValueOnTable();
    SyncMirrorFromValue();
    m_CurrentPlayer = SeatAt(m_Round.current);
    SwitchTurn();
    set_gamePhase(m_Round.phase);
    if (Player* human = GetThisPlayer()) {
        Card* drawn = m_Round.drawnCard != kNoCard && m_ThisPlayerHandPtr ? m_ThisPlayerHandPtr->GetCardFromHand(m_Round.drawnCard)
                                                                         : nullptr;
        human->RestoreCardOnAction(drawn, m_Round.drawnFromStock);
    }
    SendHandsToSteering();
    if (_gamePhase == GamePhase::TakeCard && IsThisGamePlayer()) {
        // A highlight still waiting from an earlier undo is cancelled, so only the latest one runs
        // on the new layout.
        m_HighlightDelay.Kill();
        m_HighlightDelay = engine::Tweens::DelayedCall(0.3f, [this] { CheckAndHighlightMeldCards(); }, true);
    }
    vantor::EventSystem::S().Send(vantor::EventID::OnUndoAvailableChange, {m_UndoManager.CanUndo()});
    vantor::EventSystem::S().Send(vantor::EventID::OnUndoExecuted, {});
    // Saved last, so that the record holds the restored round together with the shortened history.
    SaveGameState();
    return true;
}

// ---- table parts from a stored step ------------------------------------------------------------------

Card* GinGameManager::FindTableCard(int id) const {
    // Walks the whole pool, skipping empty references, and gives null when there is no deck or no
    // such card.
    if (!m_DeckPtr) return nullptr;
    for (auto& ref : m_DeckPtr->cardsPool)
        if (engine::GameObject* go = ref.get())
            if (Card* c = go->GetComponent<Card>(); c && c->cardID() == id) return c;
    return nullptr;
}

// True when each id is valid, has a card in the pool and occurs once. For 4, 9, 4 the second 4 is
// refused; an empty list passes. It changes nothing, so callers run it before they touch the
// value.
bool GinGameManager::AllOnTable(const std::vector<int>& ids, const char* what) const {
    std::set<int> seen;
    for (int id : ids) {
        if (!IsCardId(id) || !FindTableCard(id) || !seen.insert(id).second) {
            vantor::Log::e("[Undo] {0}: stored card {1} is not on the table once; nothing moves", what, id);
            return false;
        }
    }
    return true;
}

namespace {
// Takes `id` out of whichever list of the value holds it.
void TakeOutOfValue(Round& r, int id) {
    // A card lies in one list at most, so the search ends at the first hit. An id found nowhere
    // leaves the value as it is.
    if (r.stock.Remove(id) || r.pile.Remove(id)) return;
    for (auto& hand : r.hands)
        if (hand.Remove(id)) return;
}
}  // namespace

// Makes one seat's hand equal to the stored one and pulls missing cards from wherever the value
// has them. `excludeCardID` is left out of this: it stays in the hand if held and is not fetched
// if not.
bool GinGameManager::RestoreHandFromSnapshot(Hand* hand, const HandSaveData& handData, int excludeCardID) {
    if (!m_HasRound || !hand || (hand != m_ThisPlayerHandPtr && hand != m_OtherPlayerHandPtr)) return false;
    const std::size_t seat = hand == m_ThisPlayerHandPtr ? kHumanSeat : kComputerSeat;
    std::vector<int> stored;
    for (const CardSaveData& c : handData.cards)
        if (c.cardID != excludeCardID) stored.push_back(c.cardID);
    if (!AllOnTable(stored, "hand")) return false;
    const auto& held = m_Round.hands[seat];
    // Read from the live hand, because the copy's hand is cleared below and the card has to be put
    // back by hand.
    const bool keepExcluded = held.Contains(excludeCardID);
    // A held card the stored hand lacks would have no place in the value: refused rather than lost.
    for (CardId id : held)
        if (id != excludeCardID && std::find(stored.begin(), stored.end(), id) == stored.end()) {
            vantor::Log::e("[Undo] hand: card {0} is not in the stored hand and has nowhere to go; nothing moves", id);
            return false;
        }
    if (static_cast<int>(stored.size()) + (keepExcluded ? 1 : 0) > kMaxHandCards) return false;
    // The changes go into a copy that replaces `m_Round` only when complete. With 3 and 8 held, 3,
    // 8 and 12 stored and 12 on the pile, 12 leaves the pile and the hand becomes 3, 8, 12.
    Round next = m_Round;
    next.hands[seat].clear();
    if (keepExcluded) next.hands[seat].push_back(excludeCardID);
    for (int id : stored) {
        TakeOutOfValue(next, id);
        next.hands[seat].push_back(id);
    }
    m_Round = next;
    RenderValueOnTable();
    // The layout turned the cards by seat, so the stored face of each card is applied after it.
    for (const CardSaveData& c : handData.cards)
        if (c.cardID != excludeCardID)
            if (Card* card = FindTableCard(c.cardID)) card->SetReverse(c.isReversed);
    hand->SortCards();
    return true;
}

bool GinGameManager::RestoreDiscardPileFromSnapshot(DiscardPile* pile, const DiscardPileSaveData& pileData) {
    if (!m_HasRound || !pile || pile != m_DiscardPilePtr) return false;
    std::vector<int> stored;
    for (const CardSaveData& c : pileData.cards) stored.push_back(c.cardID);
    if (!AllOnTable(stored, "pile")) return false;
    // A pile card absent from the stored pile would belong to no list once the pile is cleared, so
    // the call refuses before anything has changed.
    for (CardId id : m_Round.pile)
        if (std::find(stored.begin(), stored.end(), id) == stored.end()) {
            vantor::Log::e("[Undo] pile: card {0} is not in the stored pile and has nowhere to go; nothing moves", id);
            return false;
        }
    Round next = m_Round;
    next.pile.clear();
    // Added in stored order, so the last stored card is the top of the pile again.
    for (int id : stored) {
        TakeOutOfValue(next, id);
        next.pile.push_back(id);
    }
    m_Round = next;
    RenderValueOnTable();  // the pile's cards lie face up
    return true;
}

// Moves the drawn card of one step back to its source and changes nothing else about the turn
// except the drawn card. A step from the pile needs the pile object; one from the stock does not.
bool GinGameManager::RestoreCardAfterUndoDraw(const UndoSnapshot& snapshot) {
    if (!m_HasRound || (!snapshot.cardFromDeck && !m_DiscardPilePtr)) return false;
    if (!AllOnTable({snapshot.cardID}, "drawn card")) return false;
    Round next = m_Round;
    // Taken out of its present list first, usually a hand, so the card is not in the value twice
    // after it is added below.
    TakeOutOfValue(next, snapshot.cardID);
    if (snapshot.cardFromDeck) {
        // The stock's top is position 0.
        CardList<kDeckSize> stock;
        // The list is built anew with the card in front, since `push_back` adds at the end. Card
        // 30 on a stock of 5, 9 gives 30, 5, 9.
        stock.push_back(snapshot.cardID);
        for (CardId id : next.stock) stock.push_back(id);
        next.stock = stock;
    } else {
        next.pile.push_back(snapshot.cardID);
    }
    // A card back on the stock or the pile is no longer the turn's drawn card.
    if (next.drawnCard == snapshot.cardID) next.drawnCard = kNoCard;
    m_Round = next;
    RenderValueOnTable();  // stock cards face down, pile cards face up
    return true;
}

// ---- the computer seat and the records ------------------------------------------------------------------

namespace {
// A static inside the function is created on first use, so a factory can be registered during
// start-up whatever order the globals are set up in.
ComputerSeatFactory& Factory() {
    static ComputerSeatFactory factory;
    return factory;
}
}  // namespace

// Replaces the earlier factory and affects only seats made afterwards. An empty one brings back
// the built-in seat.
void SetComputerSeatFactory(ComputerSeatFactory factory) { Factory() = std::move(factory); }

// A registered factory may decline by returning null; the greedy seat then takes its place, so the
// caller gets a seat either way.
std::unique_ptr<Player> MakeComputerSeat(Deck* deck, DiscardPile* discardPile) {
    if (Factory())
        if (std::unique_ptr<Player> seat = Factory()(deck, discardPile)) return seat;
    return std::make_unique<GreedyComputerSeat>(deck, discardPile);
}

void GinPlayerManager::set_playerName(const std::string& name) {
    // Stored before the event goes out, so a listener that asks for the name already reads the new
    // one. The event is sent even if the name is unchanged.
    m_PlayerName = name;
    vantor::EventSystem::S().Send(vantor::EventID::OnNicknameChanged, {name});
}

void GinPlayerManager::WinGame() { IMatchPanels::Current().OpenGameEnd([] {}); }

void GinPlayerManager::SaveGameStatsData(float lastGameAverageDeadwood, float lastGameScore) {
    // Less deadwood is better and the best value starts at 0, so a first match with 12.5 would
    // never beat it. The flag, read before the count goes up, lets the first match set the best; a
    // later 8 then replaces 12.5.
    const bool first = totalGamesPlayed == 0;
    ++totalGamesPlayed;
    totalDeadwood += lastGameAverageDeadwood;
    totalPoints += lastGameScore;
    if (first || lastGameAverageDeadwood < bestDeadwood) bestDeadwood = lastGameAverageDeadwood;
    if (lastGameScore > bestPoints) bestPoints = lastGameScore;
}

}  // namespace gin
