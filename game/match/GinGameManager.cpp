/*
 * Drives a gin rummy match between a human and a computer seat, from the deal to the settlement
 * panels. The rules state is the value `m_Round`; the deck, pile, hands and seats are the table
 * that shows it. A round is dealt as a value first, then flown by the deck, whose dealt callback
 * opens the first turn. Moves are applied to `m_Round`, and the seat's finish callback
 * (`StartNextPhase`) then brings the table up to date, so `_gamePhase` trails `m_Round.phase`
 * while a card moves. A declare or a tie sets `RoundEnded`; settlement then runs once and a chain
 * of panels leads on.
 */
#include "game/match/GinGameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/base/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/Card.h"
#include "game/cards/CardMeldRules.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/cards/IResettable.h"
#include "game/cards/TableSequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/scene/MonoSingleton.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/match/ComputerSeat.h"
#include "game/match/MatchMeta.h"
#include "game/match/MatchPanels.h"
#include "game/match/MatchSteering.h"
#include "game/match/Player.h"
#include "game/match/RoundStartEffects.h"
#include "game/rules/Constants.h"
#include "game/rules/Randomizer.h"
#include "game/rules/SeatPolicy.h"

namespace gin {

namespace {

vantor::EventSystem& Bus() { return vantor::EventSystem::S(); }

// Null when there is no game data or no saved record. Callers test the result, so a match still
// plays without a record and just leaves its counters alone.
GinGameSaveData* SavedRecord() {
    GameData* data = GameData::Current();
    return data ? data->ginRummySavedGame.get() : nullptr;
}

IInterferenceSource* StockSteeringManager() {
    IStockSteering* steering = IStockSteering::Current();
    return steering ? steering->interferenceManager() : nullptr;
}

// A prepared hand arrives in a random order (keys from the engine's unseeded source, ascending).
void RandomiseOrder(std::optional<std::vector<CardData>>& cards) {
    // No prepared hand (nullopt) and an empty one are both left as they are, so the deal can still
    // tell them apart from a filled hand.
    if (!cards || cards->empty()) return;
    std::vector<std::pair<uint32_t, CardData>> keyed;
    // Each card gets a random key and the cards are then sorted by key. With keys 90, 10, 40 for
    // cards A, B, C the hand becomes B, C, A. Equal keys keep their incoming order because the
    // sort is stable.
    for (const CardData& c : *cards) keyed.emplace_back(engine::Random::NextUInt(), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) (*cards)[i] = keyed[i].second;
}

}  // namespace

// ---- lifetime --------------------------------------------------------------------------------------

GinGameManager::GinGameManager() = default;

// The delayed calls capture `this`, so they are killed before the object goes. The driver slot is
// cleared only while it still points here, which leaves a driver registered later in place.
GinGameManager::~GinGameManager() {
    m_PlayerIdleTimer.Kill();
    m_RestoreTween.Kill();
    if (ITableDriver::Current() == this) ITableDriver::SetCurrent(nullptr);
}

void GinGameManager::OnSingletonInit() { ITableDriver::SetCurrent(this); }

// Puts the driver back to its state before a match without destroying it. Timers go first, since
// their callbacks use the seats and table pointers cleared after them. The table has to be bound
// again with `InitGameData` before a deal can be shown.
void GinGameManager::ResetForTests() {
    m_BotActionTimer.Kill();
    m_SeatActionTimer.Kill();
    m_SettleTimer.Kill();
    m_PlayerIdleTimer.Kill();
    m_RestoreTween.Kill();
    m_PlayerList.clear();
    m_CurrentPlayer = nullptr;
    m_ThisPlayerHandPtr = m_OtherPlayerHandPtr = nullptr;
    m_DeckPtr = nullptr;
    m_DiscardPilePtr = nullptr;
    m_CardTrackerPtr = nullptr;
    m_PassBtn = nullptr;
    m_Resettables.clear();
    m_UndoManager.ClearHistory();
    m_HasRound = false;
    m_DealSubscribed = false;
    m_CanSaveGameData = false;
    _gamePhase = GamePhase::GameEnded;
    m_DeadwoodValues.clear();
    m_RoundWinner = nullptr;
    ITableDriver::SetCurrent(this);
}

// The ranking is set up before the bots are asked for, and bots are generated only when the
// current tier has none, so calling this again keeps the ones already there.
void GinGameManager::Init() {
    IMatchMeta& meta = IMatchMeta::Current();
    meta.RankingInit();
    if (!meta.HasBotsForCurrentTier()) meta.GenerateBotsForCurrentTier();
}

// Binds the table widgets to the driver. The pointers are borrowed, not owned, and may be null:
// the code tests them before use, and without a deck or a hand a round runs on its value alone.
void GinGameManager::InitGameData(Hand* thisPlayerHand, Hand* otherPlayerHand, Deck* deck, DiscardPile* discardPile,
                                  ICardTracker* cardTracker, engine::GameObject* passBtn) {
    m_PassBtn = passBtn;
    if (m_PassBtn) m_PassBtn->SetActive(false);
    // Unhooks the deck bound before, while `m_DeckPtr` still points at it; after the assignments
    // below it could no longer be reached. The delegate handed to `Remove` has an empty body: what
    // it shares with the one added is the owner and the name "StartGame".
    if (m_DeckPtr && m_DealSubscribed) m_DeckPtr->OnCardDealtCB.Remove(engine::Delegate<void()>::Bind(this, "StartGame", [] {}));
    m_ThisPlayerHandPtr = thisPlayerHand;
    m_OtherPlayerHandPtr = otherPlayerHand;
    m_DeckPtr = deck;
    m_DiscardPilePtr = discardPile;
    m_CardTrackerPtr = cardTracker;
    m_DealSubscribed = false;
    if (deck) {
        // Removing before adding keeps a single handler when the same deck is bound twice. Two
        // handlers would run `StartGame` twice for one deal.
        deck->OnCardDealtCB.Remove(engine::Delegate<void()>::Bind(this, "StartGame", [] {}));
        deck->OnCardDealtCB.Add(engine::Delegate<void()>::Bind(this, "StartGame", [this] { StartGame(); }));
        m_DealSubscribed = true;
    }
}

// ---- queries ---------------------------------------------------------------------------------------

void GinGameManager::set_gamePhase(GamePhase phase) {
    // The pass button is hidden on each phase change, so whoever wants it visible must show it
    // after this call, as `ShowValueTurn` does. The stacks are refreshed last because they read
    // the new phase and the current player.
    if (m_PassBtn) m_PassBtn->SetActive(false);
    _gamePhase = phase;
    SwitchStacksState();
}

Player* GinGameManager::GetThisPlayer() const {
    // Seats are found by kind and not by index, because `StartNewRoundByGMM` swaps the list so
    // that the opener comes first. Null before `InitPlayers` has run.
    for (const auto& p : m_PlayerList)
        if (p && !p->IsAIPlayer()) return p.get();
    return nullptr;
}

Player* GinGameManager::GetOtherPlayer() const {
    for (const auto& p : m_PlayerList)
        if (p && p->IsAIPlayer()) return p.get();
    return nullptr;
}

// Maps a seat number of the round value to a player of the table. Whatever is not `kHumanSeat`
// gives the computer.
Player* GinGameManager::SeatAt(int seat) const { return seat == kHumanSeat ? GetThisPlayer() : GetOtherPlayer(); }

// Null until a round has a winner. The loser is simply the seat that did not win the last round.
Player* GinGameManager::GetLoserOfMatch() const {
    if (!m_RoundWinner) return nullptr;
    return m_RoundWinner == GetThisPlayer() ? GetOtherPlayer() : GetThisPlayer();
}

// True only for the human seat found in the list, so a null player and a computer seat both give
// false.
bool GinGameManager::IsThisGamePlayer(const ITablePlayer* player) const {
    return player != nullptr && !player->IsAIPlayer() && player == GetThisPlayer();
}
bool GinGameManager::IsThisGamePlayer() const { return IsThisGamePlayer(m_CurrentPlayer); }
bool GinGameManager::IsThisGamePlayerAndTimeIsNotOver() const { return m_CurrentPlayer && IsThisGamePlayer(); }
// The common test behind the `IsValidTime...` queries: the table shows this phase and it is the
// human's turn. It looks at `_gamePhase`, so it goes by what the table shows and not by a move the
// round value has already taken.
bool GinGameManager::IsValidGamePhase(GamePhase phase) const {
    return _gamePhase == phase && IsThisGamePlayerAndTimeIsNotOver();
}
bool GinGameManager::IsValidTimeToDiscard() const { return IsValidGamePhase(GamePhase::Discard); }
bool GinGameManager::IsValidTimeToTakeCard() const { return IsValidGamePhase(GamePhase::TakeCard); }
bool GinGameManager::IsPassOrTakePhase() const { return IsValidGamePhase(GamePhase::PassTakeDiscard); }
bool GinGameManager::IsTakeFromStockPilePhase() const { return IsValidGamePhase(GamePhase::TakeStockPile); }
bool GinGameManager::IsValidCardToDiscard(const Card* card) const {
    return m_CurrentPlayer != nullptr && m_CurrentPlayer->IsValidCardToDiscard(card);
}
bool GinGameManager::IsGameWithBot() const {
    const Player* other = GetOtherPlayer();
    return other && other->IsAIPlayer();
}
// True while a seat is acting, the deck is dealing, or a card still hangs under the card-holder
// layer. The last test catches cards in flight that belong to no hand or pile at that moment.
bool GinGameManager::CardsInMotion() const {
    for (const auto& p : m_PlayerList)
        if (p->inAction()) return true;
    if (m_DeckPtr && m_DeckPtr->isDealing()) return true;
    engine::Transform* layer = CardsHolder::cardHolder();
    return layer && !layer->children().empty();
}

// During dealing and after the round the stock count says nothing about play, so the answer is
// false there whatever the deck holds.
bool GinGameManager::IsDeckEmpty() const {
    if (!m_DeckPtr) return false;
    if (_gamePhase == GamePhase::CardsDealing || _gamePhase == GamePhase::RoundEnded || _gamePhase == GamePhase::GameEnded)
        return false;
    return m_DeckPtr->GetRemainingCardsNumber() == 0;
}
// A null player gets the computer's hand, because only the human seat passes the test.
Hand* GinGameManager::GetHandByPlayer(const Player* player) const {
    return IsThisGamePlayer(player) ? m_ThisPlayerHandPtr : m_OtherPlayerHandPtr;
}
int GinGameManager::GetBidID() const {
    GameData* data = GameData::Current();
    return data ? data->currentGameLevel : 0;
}
float GinGameManager::GetLastGameAverageDeadwood() const {
    // Until a round has been settled the human's present hand stands in for the average. After
    // that the settled rounds count: deadwood of 10 and 15 gives 12.5.
    if (m_DeadwoodValues.empty()) return m_ThisPlayerHandPtr ? static_cast<float>(m_ThisPlayerHandPtr->GetDeadwoodScore()) : 0.0f;
    float sum = 0;
    for (int v : m_DeadwoodValues) sum += static_cast<float>(v);
    return sum / static_cast<float>(m_DeadwoodValues.size());
}
ITablePlayer* GinGameManager::currentPlayer() const { return m_CurrentPlayer; }
// Guides belong to the very first round, so each guide step in the turn machine asks this first.
bool GinGameManager::CanShowGuide() const { return IMatchSteering::Current().totalRoundsCount() == 1; }

// ---- match and round start ---------------------------------------------------------------------------

void GinGameManager::StartNewGame(GameType gameType, const Bid& bid, const GinRummyGameData& data, bool isNewBot) {
    // A match still running is closed first, which saves it and reports its end while its seats
    // and scores still exist.
    if (_gamePhase != GamePhase::GameEnded) CloseThisGame();
    // Panels of the last match still due belong to that match.
    m_SettleTimer.Kill();
    m_BotActionTimer.Kill();
    m_SeatActionTimer.Kill();
    // Leaving `GameEnded` here matters: `StartNewRoundByGMM` returns at once in that phase, so the
    // panel's continuation below would deal nothing.
    set_gamePhase(GamePhase::CardsDealing);
    m_PlayerList.clear();
    // `m_CurrentPlayer` points into the list just cleared, so it must be dropped together with it.
    m_CurrentPlayer = nullptr;
    m_DeadwoodValues.clear();
    m_HasRound = false;
    m_MatchRoundsPlayed = m_MatchRoundsWon = 0;
    // The match is counted from its first round in this process, which lets `SettleTasksAndStats`
    // judge whether every round of it was won.
    m_MatchRoundsKnown = true;
    if (GinGameSaveData* record = SavedRecord()) record->ResetRoundTempStats();
    gameData = data;
    // A new opponent replaces the one that came in `data`. This has to precede `InitPlayers`,
    // which copies name and avatar from `gameData` to the computer seat.
    if (isNewBot) {
        const OpponentBot bot = IMatchMeta::Current().SelectOpponentBot();
        gameData.opponentID = bot.botId;
        gameData.opponentName = bot.botName;
        gameData.opponentAvatarID = bot.headIconId;
    }
    // The saved record, when there is one, overrides who opens according to `data`.
    if (GinGameSaveData* record = SavedRecord()) gameData.playerStarts = record->playerStarts;
    m_GameType = gameType;
    m_Bid = bid;
    InitPlayers();
    for (auto& p : m_PlayerList) p->ResetScore();
    IMatchSteering::Current().Initialize();
    vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("1");
    Bus().Send(vantor::EventID::OnStartNewGame, {});
    // The first round waits for the opening panel to call back. Until then the match exists with
    // its seats but without a dealt round.
    IMatchPanels::Current().OpenBeforeGaming([this] {
        vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("3");
        StartNewRoundByGMM();
    });
}

// Builds both seats and ties each to its hand. Both get the same finish callback, so
// `StartNextPhase` runs after a move by either side. The hands receive raw pointers to the
// players, while `m_PlayerList` takes ownership at the end.
void GinGameManager::InitPlayers() {
    auto human = std::make_unique<Player>(m_DeckPtr, m_DiscardPilePtr);
    human->OnFinishMoveCB = [this] { StartNextPhase(); };
    if (m_ThisPlayerHandPtr) m_ThisPlayerHandPtr->set_playerOfThisHand(human.get());
    human->set_name(GinPlayerManager::S().playerName());
    if (GameData* data = GameData::Current()) human->avatarID = data->curHead;
    std::unique_ptr<Player> bot = MakeComputerSeat(m_DeckPtr, m_DiscardPilePtr);
    bot->set_name(gameData.opponentName);
    bot->avatarID = gameData.opponentAvatarID;
    bot->OnFinishMoveCB = [this] { StartNextPhase(); };
    if (m_OtherPlayerHandPtr) m_OtherPlayerHandPtr->set_playerOfThisHand(bot.get());
    // Bound once each seat is fully built, so the computer's override picks its own widget.
    human->InitPlayerUI();
    bot->InitPlayerUI();
    human->SetPlayerAvatar(human->avatarID);
    bot->SetPlayerAvatar(bot->avatarID);
    m_PlayerList.push_back(std::move(human));
    m_PlayerList.push_back(std::move(bot));
}

void GinGameManager::RegisterResettable(IResettable* resettable) {
    if (!resettable) return;
    // An object registered twice is kept once, so a round start resets it once.
    if (std::find(m_Resettables.begin(), m_Resettables.end(), resettable) != m_Resettables.end()) return;
    m_Resettables.push_back(resettable);
}

void GinGameManager::UnregisterResettable(IResettable* resettable) {
    m_Resettables.erase(std::remove(m_Resettables.begin(), m_Resettables.end(), resettable), m_Resettables.end());
}

void GinGameManager::ResetResettables() {
    // The loop runs over a copy, so an object that registers or unregisters during its own reset
    // does not invalidate the iteration. The order is newest first.
    const std::vector<IResettable*> list = m_Resettables;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it) (*it)->ResetState();
}

// Opens the next round of the match: clears what the last one left, settles the seating order,
// resets table and seats, then deals. It is the continuation of the opening, result and tie
// panels, so it can arrive after the match was closed; the check on `GameEnded` stops it then.
void GinGameManager::StartNewRoundByGMM() {
    if (_gamePhase == GamePhase::GameEnded) return;
    if (GinGameSaveData* record = SavedRecord()) record->ResetRoundTempStats();
    ClearUndoHistory();
    Bus().Send(vantor::EventID::OnStartNewRound, {});
    isNotRedrawYet = true;
    // The seed moves on by a fixed step, so the rounds of a match follow from its first seed. The
    // sum is done unsigned, where overflow wraps instead of being undefined.
    gameData.gameRandomSeed = static_cast<int>(static_cast<uint32_t>(gameData.gameRandomSeed) + kRoundSeedStep);
    // Entry 0 of the seat list opens the round.
    if (m_PlayerList.size() == 2) {
        // Two steps give the order: the human is first brought to entry 0, whatever the last round
        // left there, then the swap below puts the computer in front when it opens. One
        // conditional swap alone would depend on the previous order.
        if (m_PlayerList[0]->IsAIPlayer()) std::swap(m_PlayerList[0], m_PlayerList[1]);
        if (!gameData.playerStarts) std::swap(m_PlayerList[0], m_PlayerList[1]);
    }
    if (m_DiscardPilePtr) m_DiscardPilePtr->ClearDiscardPile();
    ResetResettables();
    m_PlayersPassed = 0;
    // Start values until the deal is done; `SyncMirrorFromValue` then overwrites them from the
    // round value.
    m_IndexOfCurrentPlayer = 0;
    m_StartingPlayerIndex = 0;
    m_TurnPhases = {GamePhase::TakeStockPile, GamePhase::Discard};
    for (auto& p : m_PlayerList) {
        p->ResetMoveState();
        p->ResetState();
    }
    m_RoundWinner = nullptr;
    m_WinType = WinType::Unknown;
    // Must be cleared for each round, otherwise `EndThisGame` would take the new round for one
    // already settled.
    m_RoundSettled = false;
    IMatchSteering::Current().ResetTurn();
    IMatchSteering::Current().StartNewRoundByGFC();
    vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("4");
    // When no round could be dealt the record is not told of a new game.
    if (!DealValueRound()) return;
    if (GinGameSaveData* record = SavedRecord()) record->SetNewGame();
}

// Deals the round as a value and then has the deck fly the same cards. Returns false only when two
// seeds in a row failed. On success `StartGame` follows, either from the deck's callback or
// directly when the table is incomplete.
bool GinGameManager::DealValueRound() {
    DealSetup setup;
    setup.starter = gameData.playerStarts ? kHumanSeat : kComputerSeat;
    setup.scores = {GetThisPlayer() ? GetThisPlayer()->GetScore() : 0, GetOtherPlayer() ? GetOtherPlayer()->GetScore() : 0};
    setup.pointsToWin = m_Bid.pointsToWin;
    setup.gameType = m_GameType;
    setup.rules = &CardMeldRules::Instance();
    setup.steering = StockSteeringManager();
    // Prepared hands and a prepared up-card are optional: without steering these fields stay
    // unset. Both hands are shuffled among themselves, which changes the order of their cards but
    // not the cards.
    if (IStockSteering* steering = IStockSteering::Current()) {
        const int round = steering->totalRoundsCount();
        setup.humanCards = steering->GetPlayerInitialHand(true, round).handCards;
        setup.computerCards = steering->GetPlayerInitialHand(false, round).handCards;
        if (IInterferenceSource* mgr = steering->interferenceManager()) setup.upCard = mgr->GetFirstDiscardCard();
        RandomiseOrder(setup.humanCards);
        RandomiseOrder(setup.computerCards);
    }
    // A seed that gives no stock order is refused before anything is dealt; one fresh seed is tried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        setup.seed = gameData.gameRandomSeed;
        std::optional<Round> dealt = Round::Deal(setup);
        // The value is dealt first, and the deck is reset only if that worked. Both take the same
        // seed. Without a deck the value alone decides.
        if (dealt && (!m_DeckPtr || m_DeckPtr->ResetState(setup.seed))) {
            m_Round = *dealt;
            m_HasRound = true;
            m_RoundSeed = setup.seed;
            break;
        }
        vantor::Log::e("[GinGameManager] the round seed {0} gives no stock order", setup.seed);
        // The fresh seed is stored in `gameData`, so the second attempt reads it at the top of the
        // loop and later rounds step on from it.
        if (attempt == 0) gameData.gameRandomSeed = Randomizer::GetRandomSeed();
        else {
            vantor::Log::e("[GinGameManager] no round could be dealt; the match stops");
            m_HasRound = false;
            return false;
        }
    }
    if (!m_DeckPtr || !m_ThisPlayerHandPtr || !m_OtherPlayerHandPtr) {
        // With no complete table there is no deal to watch and no dealt callback to wait for, so
        // the first turn starts at once.
        m_CanSaveGameData = true;
        StartGame();
        return true;
    }
    // The table deals exactly the value's cards: human k at 2k, computer k at 2k + 1, the up-card.
    std::vector<engine::GameObject*> list;
    for (int k = 0; k < Constants::CARDS_IN_START_HAND; ++k) {
        for (int seat : {kHumanSeat, kComputerSeat}) {
            Card* c = m_DeckPtr->FindCardByIDInDeck(m_Round.hands[static_cast<std::size_t>(seat)][k]);
            // A card the deck cannot find still takes a null entry. Leaving it out would move the
            // later cards one place forward and give them to the wrong hand.
            list.push_back(c ? c->gameObject() : nullptr);
        }
    }
    Card* up = m_DeckPtr->FindCardByIDInDeck(m_Round.pile.back());
    list.push_back(up ? up->gameObject() : nullptr);
    std::vector<Hand*> hands;
    // The hands are passed in the order of the seat list, so the opener's hand comes first.
    for (auto& p : m_PlayerList) hands.push_back(p->IsAIPlayer() ? m_OtherPlayerHandPtr : m_ThisPlayerHandPtr);
    m_DeckPtr->DealCards(hands, &list);
    return true;
}

// Entered when the deal has finished. The first turn is shown before the state is saved, so the
// save holds the opening phase and player. A dealt callback without a round value is ignored.
void GinGameManager::StartGame() {
    if (!m_HasRound) return;
    RunRoundStartEffects(CanShowGuide());
    TakeOrPassGamePhase();
    if (m_CardTrackerPtr && m_ThisPlayerHandPtr) m_ThisPlayerHandPtr->UpdateCardTracker();
    SendHandsToSteering();
    SaveGameState();
}

void GinGameManager::SendHandsToSteering() {
    // The test for a registered steering comes first, so the hands are converted only when
    // something is there to receive them.
    if (!IMatchSteering::IsRegistered() || !m_HasRound) return;
    IMatchSteering::Current().UpdateHands(m_Round.hands[kHumanSeat].ToCardData(), m_Round.hands[kComputerSeat].ToCardData());
}

// ---- the turn machine -------------------------------------------------------------------------------

void GinGameManager::SyncMirrorFromValue() {
    // Copies the round value's turn data into the older list-based fields. Entry 0 of the seat
    // list is the starter, so the current index is 0 when the starter is to move and 1 otherwise.
    m_IndexOfCurrentPlayer = m_Round.current == m_Round.starter ? 0 : 1;
    m_StartingPlayerIndex = 0;
    m_PlayersPassed = m_Round.playersPassed;
    m_TurnPhases.clear();
    for (CardId p : m_Round.turnPhases) m_TurnPhases.push_back(static_cast<GamePhase>(p));
}

void GinGameManager::TakeOrPassGamePhase() {
    if (_gamePhase == GamePhase::GameEnded) return;
    ShowValueTurn(true);
}

void GinGameManager::ShowValueTurn(bool /*turnMayChange*/) {
    // Shows the turn `m_Round` now holds: current seat, phase, pass button, guidance, and at the
    // end the computer's move. It changes nothing in the round value, so it can follow both a
    // finished move and a pass.
    SyncMirrorFromValue();
    Player* seat = SeatAt(m_Round.current);
    if (seat != m_CurrentPlayer) {
        // The highlight belongs to the seat that is leaving, so it is taken down before the
        // current player changes.
        ClearMeldHighlight();
        AssignNewPlayer(seat);
        SwitchTurn();
    } else if (m_CurrentPlayer) {
        // Every phase of a turn gives the seat its full time again.
        m_CurrentPlayer->StartTimer();
    }
    // Set after the seat was assigned, because the phase change refreshes the stacks by who is to
    // move. Set before the pass button is shown, because it hides that button.
    set_gamePhase(m_Round.phase);
    const bool human = IsThisGamePlayer();
    if (_gamePhase == GamePhase::PassTakeDiscard && human && m_PassBtn) m_PassBtn->SetActive(true);
    if (_gamePhase == GamePhase::PassTakeDiscard && human) {
        m_HighlightDelay.Kill();
        m_HighlightDelay = engine::Tweens::DelayedCall(0.3f, [this] { CheckAndHighlightMeldCards(); }, true);
    }
    if (_gamePhase == GamePhase::TakeCard && human) CheckAndHighlightMeldCards();
    switch (_gamePhase) {
        case GamePhase::PassTakeDiscard:
        case GamePhase::Discard:
            ClearMeldHighlight();
            Bus().Send(vantor::EventID::OnUndoAvailableChange, {m_UndoManager.CanUndo()});
            if (human && m_DeckPtr) {
                // The phase is captured so that a timeout that fires late can see the turn has
                // moved on and then do nothing.
                const GamePhase phase = _gamePhase;
                m_DeckPtr->StartGuidanceTimeout([this, phase] {
                    if (_gamePhase != phase || !IsThisGamePlayer() || !m_DeckPtr) return;
                    m_DeckPtr->ClearAllGuidanceEffects(false);
                    if (phase == GamePhase::PassTakeDiscard) m_DeckPtr->TriggerScenario1Guidance(false);
                    else m_DeckPtr->TriggerScenario2Guidance(false);
                });
            }
            if (human && _gamePhase == GamePhase::Discard && CanShowGuide()) {
                GameData* data = GameData::Current();
                if (data && data->guideStep == static_cast<int>(GuideStepEnum::Step_2_DropCardK)) {
                    Bus().Send(vantor::EventID::OnOpenGuideWord, {GuideStepEnum::Step_2_DropCardK});
                    Bus().Send(vantor::EventID::OnSetGuideHandPos, {GuideStepEnum::Step_2_DropCardK});
                    Bus().Send(vantor::EventID::OnHighlightPlayerCards, {CardValue::King});
                    vantor::CustomDataAnalysisTools::Reprot_c_guide(5);
                }
            }
            break;
        case GamePhase::TakeCard:
            if (human && CanShowGuide()) {
                GameData* data = GameData::Current();
                if (data && data->guideStep == static_cast<int>(GuideStepEnum::Step_3_TakeOrDrawCard)) {
                    Bus().Send(vantor::EventID::OnOpenGuideWord, {GuideStepEnum::Step_3_TakeOrDrawCard});
                    Bus().Send(vantor::EventID::OnSetGuideHandPos, {GuideStepEnum::Step_3_TakeOrDrawCard});
                    if (m_DeckPtr) m_DeckPtr->StartDeckTopCardBreathing();
                    vantor::CustomDataAnalysisTools::Reprot_c_guide(7);
                }
            }
            break;
        default:
            break;
    }
    // Comes last: when the seat's time is already over this acts at once, and that move must find
    // the phase and the current player in place.
    CheckIfNextPlayerIsBot();
}

// Hands the turn over: the old seat's clock stops before the new one starts, so two never run
// together. The idle timer is started for the human only. A null seat leaves nobody to move.
void GinGameManager::AssignNewPlayer(Player* seat) {
    if (m_CurrentPlayer) m_CurrentPlayer->StopTimer();
    StopPlayerIdleTimer();
    m_CurrentPlayer = seat;
    if (seat) seat->StartTimer();
    if (seat && IsThisGamePlayer(seat)) StartPlayerIdleTimer();
}

void GinGameManager::SwitchTurn() {
    for (auto& p : m_PlayerList) p->SetCurrentTurn(p.get() == m_CurrentPlayer);
}

void GinGameManager::SwitchStacksState() {
    const bool human = IsThisGamePlayer();
    // The flag is true for the stock unless the human may draw from it, so it is false in the
    // human's `TakeCard` and `TakeStockPile`.
    if (m_DeckPtr)
        m_DeckPtr->FadeDeckCards(!human || _gamePhase == GamePhase::PassTakeDiscard || _gamePhase == GamePhase::Discard);
    if (m_DiscardPilePtr) {
        // For the pile the flag is true when the human is not to move or must take from the stock.
        m_DiscardPilePtr->FadeDiscardCards(!human || _gamePhase == GamePhase::TakeStockPile);
        bool tapToDiscard = false;
        if (GameplayMgr* mgr = GameplayMgr::S()) tapToDiscard = mgr->UseClickToDiscard();
        // The larger drop area is for dragging a card to the pile, so it is on only in the human's
        // discard phase and not when cards are thrown by tapping.
        m_DiscardPilePtr->SetDropAreaExpanded(!tapToDiscard && human && _gamePhase == GamePhase::Discard);
    }
}

// Both seats call this when a move has finished. After a declare the phase is already
// `RoundEnded`, and the call leads to settlement. Otherwise the round value has moved on and its
// new turn is shown.
void GinGameManager::StartNextPhase() {
    if (_gamePhase == GamePhase::RoundEnded || _gamePhase == GamePhase::GameEnded) {
        if (m_DeckPtr) m_DeckPtr->ClearAllGuidanceEffects(false);
        if (_gamePhase == GamePhase::RoundEnded && m_WinType != WinType::Tie) EndThisGame();
        return;
    }
    if (!m_HasRound) return;
    // A tie shows in the round value first: the table is still in the phase of the last move, so
    // it has to be looked for here before another turn is shown.
    if (m_Round.IsOver() && m_Round.result.winType == WinType::Tie) {
        HandleTieGame();
        return;
    }
    ShowValueTurn(true);
}

void GinGameManager::ProcessValueEvents(const RoundEvents& events) {
    // Turns are counted by the round value, and steering is told once for each `TurnCounted`
    // event.
    for (const RoundEvent& e : events.span())
        if (e.kind == RoundEventKind::TurnCounted) IMatchSteering::Current().IncrementTurn();
}

void GinGameManager::CheckIfNextPlayerIsBot() {
    // A move planned for an earlier turn is dropped before anything new is planned, so at most one
    // is waiting.
    m_BotActionTimer.Kill();
    m_BotAction = nullptr;
    Player* seat = m_CurrentPlayer;
    // A seat whose time has run out acts at once, human or computer, with no delay. This comes
    // before the test for a computer seat for that reason.
    if (seat && seat->TimeIsOver()) {
        seat->PerformAction();
        return;
    }
    if (!seat || !seat->IsAIPlayer()) return;
    // The move is chosen by the phase as it is now and run after a random delay between the two
    // limits.
    m_BotAction = GetCurrentTurnProperAction(seat);
    const float delay = Randomizer::GetRandomNumber(Constants::BOT_ACTION_MIN_DELAY, Constants::BOT_ACTION_MAX_DELAY);
    m_BotActionTimer.RestartTimer(delay, [this] { DelayedBotAction(); });
}

void GinGameManager::DelayedBotAction() {
    if (_gamePhase == GamePhase::GameEnded) return;
    // The action is moved to a local before it runs. Running it can plan the next move and assign
    // `m_BotAction`, which would otherwise destroy the function while it executes.
    std::function<void()> action = std::move(m_BotAction);
    m_BotAction = nullptr;
    if (action) action();
}

// Maps the phase to the seat's own method and gives null for phases without a move, such as
// dealing or the end of a round. `DelayedBotAction` skips a null action.
std::function<void()> GinGameManager::GetCurrentTurnProperAction(Player* player) {
    if (!player) return nullptr;
    switch (_gamePhase) {
        case GamePhase::PassTakeDiscard: return [player] { player->PassOrTake(); };
        case GamePhase::TakeStockPile: return [player] { player->TakeStockPile(); };
        case GamePhase::TakeCard: return [player] { player->TakeCard(); };
        case GamePhase::Discard: return [player] { player->Discard(); };
        default: return nullptr;
    }
}

// One timer serves these actions, so a new request replaces one still waiting. The phase is tested
// when the timer fires, not now, so a match closed in between is left alone.
void GinGameManager::RunSeatActionAfter(float delay, std::function<void()> action) {
    m_SeatActionTimer.RestartTimer(delay, [this, action = std::move(action)] {
        if (_gamePhase != GamePhase::GameEnded && action) action();
    });
}

// ---- idle timer -------------------------------------------------------------------------------------

void GinGameManager::StartPlayerIdleTimer() {
    m_PlayerIdleTimer.Kill();
    m_PlayerIdleTimer = engine::Tweens::DelayedCall(PLAYER_IDLE_TIME, [this] {
        // The seat and the phase are tested again when the time is up, since the turn may have
        // changed meanwhile.
        if (IsThisGamePlayer() && _gamePhase != GamePhase::GameEnded) Bus().Send(vantor::EventID::OnPlayerSleep, {});
    });
}

void GinGameManager::ResetPlayerIdleTimer() {
    // Restarts only a running timer. One that was stopped or has already fired stays off until the
    // human gets the next turn.
    if (IsThisGamePlayer() && m_PlayerIdleTimer.IsActive()) StartPlayerIdleTimer();
}

void GinGameManager::StopPlayerIdleTimer() { m_PlayerIdleTimer.Kill(); }

void GinGameManager::MarkPlayerAction() {
    if (IsThisGamePlayer()) ResetPlayerIdleTimer();
}

// ---- actions ------------------------------------------------------------------------------------------

void GinGameManager::OnPass() {
    // A pass counts only when the table shows the pass phase and the seat is not acting. The round
    // value is then asked as well, because it can already be a step ahead of the table.
    if (!m_HasRound || _gamePhase != GamePhase::PassTakeDiscard || !m_CurrentPlayer || m_CurrentPlayer->inAction()) return;
    if (m_Round.phase != GamePhase::PassTakeDiscard) return;
    Player* seat = m_CurrentPlayer;
    const RoundEvents ev = m_Round.Apply(RoundAction::Of(RoundActionKind::Pass));
    if (!ev.applied) return;
    if (IsThisGamePlayer(seat)) {
        ResetPlayerIdleTimer();
        if (CanShowGuide()) {
            GameData* data = GameData::Current();
            if (data && data->guideStep == static_cast<int>(GuideStepEnum::Step_1_TakeCard10)) {
                Bus().Send(vantor::EventID::OnCloseGuide, {});
                // After a pass no card was taken, so the guide goes from step 1 straight to step 3
                // and leaves out the one about dropping a card.
                data->SetGuideStep(static_cast<int>(GuideStepEnum::Step_3_TakeOrDrawCard));
            }
        }
    }
    IMatchPanels::Current().ShowBubble(IsThisGamePlayer(seat), "Text_Pass", "", 2.0f);
    seat->UnlockHand();
    ProcessValueEvents(ev);
    // No card moves on a pass and this method does not wait for a finish callback, so it shows the
    // next turn itself.
    TakeOrPassGamePhase();
    if (m_DeckPtr) m_DeckPtr->ClearAllGuidanceEffects(false);
}

void GinGameManager::TryDiscardCard(Card* card) {
    if (_gamePhase != GamePhase::Discard || !IsThisGamePlayerAndTimeIsNotOver()) return;
    ResetPlayerIdleTimer();
    if (m_DeckPtr) m_DeckPtr->ClearAllGuidanceEffects(false);
    m_CurrentPlayer->Discard(card);
}

// Remembers the enlarged card on the human's seat, and only while that seat is to move.
void GinGameManager::TryAddThisCardAsThisPlayerZoomedCard(Card* card) {
    if (card && m_CurrentPlayer && IsThisGamePlayer()) m_CurrentPlayer->zoomedCard = card;
}

// Points the player to where the phase expects a move: the pile for passing, taking the up-card or
// discarding, the stock for a forced draw, and both when either may be drawn from.
void GinGameManager::ShakeValidDeck() {
    switch (_gamePhase) {
        case GamePhase::PassTakeDiscard:
        case GamePhase::Discard:
            if (m_DiscardPilePtr) m_DiscardPilePtr->Shake();
            break;
        case GamePhase::TakeCard:
            if (m_DiscardPilePtr) m_DiscardPilePtr->Shake();
            if (m_DeckPtr) m_DeckPtr->Shake();
            break;
        case GamePhase::TakeStockPile:
            if (m_DeckPtr) m_DeckPtr->Shake();
            break;
        default:
            break;
    }
}

Player* GinGameManager::AddPlayer(std::unique_ptr<Player> player) {
    if (!player) return nullptr;
    // A callback the player already brought is kept; otherwise it gets the usual one, without
    // which the match would not go on after its moves.
    if (!player->OnFinishMoveCB) player->OnFinishMoveCB = [this] { StartNextPhase(); };
    m_PlayerList.push_back(std::move(player));
    return m_PlayerList.back().get();
}

// Applies a seat's draw to the round value and returns the id of the card to move. A refused draw
// gives -1, and with no round value `kTableDecidesDraw` leaves the choice to the table. The seat's
// finish callback later shows the new phase.
int GinGameManager::ApplySeatDraw(Player* seat, bool fromStock) {
    if (!m_HasRound) return kTableDecidesDraw;
    // The table and the value must be in the same phase. After a draw is applied the value is
    // ahead until the seat reports its finish, so a second draw in between, such as a double tap,
    // is turned away here.
    if (!seat || seat != m_CurrentPlayer || _gamePhase != m_Round.phase) return -1;
    const int index = seat->seatIndex();
    if (index != m_Round.current) return -1;
    RoundAction action;
    switch (m_Round.phase) {
        case GamePhase::PassTakeDiscard:
            if (fromStock) return -1;
            action = RoundAction::Of(RoundActionKind::TakeUpCard);
            break;
        case GamePhase::TakeStockPile:
            if (!fromStock) return -1;
            action = RoundAction::Of(RoundActionKind::DrawStock);
            break;
        case GamePhase::TakeCard:
            action = RoundAction::Of(fromStock ? RoundActionKind::DrawStock : RoundActionKind::DrawPile);
            break;
        default:
            return -1;
    }
    // Legality is settled before the card is picked, so a refused draw does not ask for a steered
    // card.
    if (!m_Round.IsLegal(action)) return -1;
    // The steered pick is asked once: the value takes the very card the seat is told to fly.
    const int card = fromStock ? m_Round.NextStockDraw(index) : m_Round.PileTop();
    if (fromStock) action.card = static_cast<CardId>(card);
    if (index == kHumanSeat) {
        // The entry is made before `Apply`, so it describes the state before the draw.
        m_UndoManager.PushSnapshot(MakeUndoEntry(UndoActionType::DrawCard, card, fromStock));
        Bus().Send(vantor::EventID::OnUndoAvailableChange, {m_UndoManager.CanUndo()});
    } else if (UndoEntry* newest = m_UndoManager.PeekSnapshot();
               newest && newest->record.actionType == UndoActionType::DiscardCard) {
        // The computer's draw gets no entry of its own. It is noted on the human's last discard,
        // with its source and card, so that entry covers the reply too. If the newest entry is a
        // draw, or there is none, nothing is noted.
        newest->record.includesOpponentAction = true;
        newest->record.aiDrawnFromDeck = fromStock;
        newest->record.aiDrawnCardID = card;
    }
    const RoundEvents ev = m_Round.Apply(action);
    ProcessValueEvents(ev);
    return card;
}

// Applies a seat's throw to the round value; true means the card may go to the pile. Without a
// round value the table decides alone, so the answer is true.
bool GinGameManager::ApplySeatDiscard(Player* seat, int cardID) {
    if (!m_HasRound) return true;
    if (!seat || seat != m_CurrentPlayer || _gamePhase != GamePhase::Discard) return false;
    const int index = seat->seatIndex();
    const RoundAction action = RoundAction::Of(RoundActionKind::Discard, cardID);
    if (index != m_Round.current) return false;
    if (!m_Round.IsLegal(action)) {
        // An illegal throw goes through `RefuseSeatAction`, which gives a computer seat another
        // move. The earlier returns do not, because there it was not this seat's turn or phase.
        RefuseSeatAction(seat, "the throw of " + CardDataOfId(cardID).ToString());
        return false;
    }
    if (index == kHumanSeat) {
        m_UndoManager.PushSnapshot(MakeUndoEntry(UndoActionType::DiscardCard, cardID, false));
        Bus().Send(vantor::EventID::OnUndoAvailableChange, {m_UndoManager.CanUndo()});
    } else if (UndoEntry* newest = m_UndoManager.PeekSnapshot();
               newest && newest->record.actionType == UndoActionType::DiscardCard) {
        newest->record.includesOpponentAction = true;
        // Completes the human's discard entry with the card the computer threw, as `ApplySeatDraw`
        // did with the card it drew.
        newest->record.aiDiscardedCardID = cardID;
    }
    const RoundEvents ev = m_Round.Apply(action);
    ProcessValueEvents(ev);
    return true;
}

// ---- declaring and settlement -------------------------------------------------------------------------

void GinGameManager::OnKnock(int knockScore) {
    if (!m_HasRound || _gamePhase != GamePhase::Discard || !m_CurrentPlayer || m_CurrentPlayer->inAction()) return;
    Player* seat = m_CurrentPlayer;
    const RoundEvents ev = m_Round.Apply(RoundAction::Of(RoundActionKind::Knock));
    if (!ev.applied) {
        RefuseSeatAction(seat, "Knock");
        return;
    }
    const CardId thrown = ev.items[0].card;
    // The phase becomes `RoundEnded` before the declared card is thrown, so the finish callback
    // leads to settlement and not to another turn.
    FinishRound(WinType::Knock);
    if (Hand* hand = seat->myHand()) seat->DiscardDeclaredCard(hand->GetCardFromHand(thrown));
    IMatchPanels::Current().ShowBubble(IsThisGamePlayer(seat), "Text_KnockFor", std::to_string(knockScore), 3.0f);
    if (IsThisGamePlayer(seat)) {
        const HandMelds& melds = m_Round.result.melds[kHumanSeat];
        // The outer loop runs over suits, so a suit is reported once however many loose cards have
        // it. Two loose hearts and one club give two reports.
        for (int suit = 0; suit < 4; ++suit) {
            bool present = false;
            for (CardId c : melds.loose) present = present || static_cast<int>(ColorOfId(c)) == suit;
            if (present) TryUpdateTaskProgress(static_cast<int>(TaskType::KnockAtLeast1ColorOf), 1, suit);
        }
        TryUpdateTaskProgress(static_cast<int>(TaskType::KnockWithCardof), 1, melds.loose.size());
    }
}

void GinGameManager::OnGin() {
    if (!m_HasRound || _gamePhase != GamePhase::Discard || !m_CurrentPlayer || m_CurrentPlayer->inAction()) return;
    Player* seat = m_CurrentPlayer;
    const RoundEvents ev = m_Round.Apply(RoundAction::Of(RoundActionKind::Gin));
    if (!ev.applied) {
        RefuseSeatAction(seat, "Gin");
        return;
    }
    FinishRound(WinType::Gin);
    // The thrown card is the one the round value named in its first event, so table and value put
    // the same card on the pile.
    if (Hand* hand = seat->myHand()) seat->DiscardDeclaredCard(hand->GetCardFromHand(ev.items[0].card));
    IMatchPanels::Current().ShowBubble(IsThisGamePlayer(seat), "Text_Gin", "", 3.0f);
}

void GinGameManager::OnBigGin() {
    if (!m_HasRound || _gamePhase != GamePhase::Discard || !m_CurrentPlayer || m_CurrentPlayer->inAction()) return;
    Player* seat = m_CurrentPlayer;
    const RoundEvents ev = m_Round.Apply(RoundAction::Of(RoundActionKind::BigGin));
    if (!ev.applied) {
        RefuseSeatAction(seat, "BigGin");
        return;
    }
    FinishRound(WinType::BigGin);
    IMatchPanels::Current().ShowBubble(IsThisGamePlayer(seat), "Text_BigGin", "", 3.0f);
    // This declare throws no card here, so there is no move whose end would call back. The step to
    // settlement is taken directly.
    StartNextPhase();
}

void GinGameManager::RefuseSeatAction(Player* seat, const std::string& what) {
    vantor::Log::w("[GinGameManager] the round does not allow {0} now; nothing happens", what);
    // A computer seat whose choice the round refuses would leave the match waiting: it plays the
    // round's greedy choice instead, after the usual delay.
    if (seat && seat->IsAIPlayer() && seat == m_CurrentPlayer) {
        // It shares the timer of the normal computer move, so it replaces one still waiting. For a
        // human seat nothing is planned and the player may simply try again.
        m_BotActionTimer.RestartTimer(Constants::BOT_ACTION_MIN_DELAY, [this, seat] {
            // The turn may have changed or the round ended during the delay, so the seat is tested
            // again before it acts.
            if (seat != m_CurrentPlayer || seat->inAction() || !m_HasRound || m_Round.IsOver()) return;
            // The choice is made from the round as it stands now, then sent through the same
            // methods as a normal move, so it passes the same checks.
            const RoundAction a = GreedyPolicy().Choose(m_Round, seat->seatIndex());
            switch (a.kind) {
                case RoundActionKind::Pass: OnPass(); break;
                case RoundActionKind::TakeUpCard:
                case RoundActionKind::DrawPile: seat->TakeDiscardPile(); break;
                case RoundActionKind::DrawStock: seat->TakeStockPile(); break;
                case RoundActionKind::Discard: seat->Discard(static_cast<int>(a.card)); break;
                case RoundActionKind::Knock: OnKnock(m_Round.check.knockScore); break;
                case RoundActionKind::Gin: OnGin(); break;
                case RoundActionKind::BigGin: OnBigGin(); break;
            }
        });
    }
}

void GinGameManager::FinishRound(WinType type) {
    // Type and winner are provisional: they name what was declared and by whom. `EarlySettle`
    // replaces both from the result, which may be an undercut won by the other seat.
    m_WinType = type;
    m_RoundWinner = m_CurrentPlayer;
    m_BotActionTimer.Kill();
    set_gamePhase(GamePhase::RoundEnded);
    StopPlayerIdleTimer();
    // The declare's task counters over the human's hand as last arranged.
    const HandMelds& melds = m_Round.result.melds[kHumanSeat];
    // Marks the suits already reported. Two runs in one suit give one report for the suit, but
    // each of them still reports its length below.
    bool suitReported[4] = {};
    for (const Meld& m : melds.Melds()) {
        if (m.cards.size() < 3) continue;
        if (m.type == TypeOfSequence::Run) {
            const int suit = static_cast<int>(ColorOfId(m.cards.front()));
            if (!suitReported[suit]) {
                suitReported[suit] = true;
                TryUpdateTaskProgress(static_cast<int>(TaskType::AtLeast1TongHuaShunColorOf), 1, suit);
            }
            // The length of the meld goes along as the requirement, and the count is 1, so one
            // report stands for one meld.
            TryUpdateTaskProgress(static_cast<int>(TaskType::FourMoreRun), 1, m.cards.size());
        } else {
            TryUpdateTaskProgress(static_cast<int>(TaskType::DoubleCardOf), 1, static_cast<int>(ValueOfId(m.cards.front())));
            TryUpdateTaskProgress(static_cast<int>(TaskType::FourSet), 1, m.cards.size());
        }
    }
    if (IsThisGamePlayer() && m_ThisPlayerHandPtr && m_ThisPlayerHandPtr->discardedCardCount > 0)
        TryUpdateTaskProgress(static_cast<int>(TaskType::DropMaxCardBeforeWin), 1, m_ThisPlayerHandPtr->discardedCardCount);
    CheckAllGuideFinish();
}

void GinGameManager::EndThisGame() {
    if (_gamePhase == GamePhase::GameEnded) return;
    // A late move callback cannot settle the same round twice.
    if (m_RoundSettled) return;
    m_RoundSettled = true;
    // Feeds `GetLastGameAverageDeadwood`, which is read when the match is closed.
    m_DeadwoodValues.push_back(m_Round.result.melds[kHumanSeat].deadwood);
    ITableDriver::OnGameFinishedCB.Invoke();
    EarlySettle();
}

void GinGameManager::TryUpdateTaskProgress(int taskType, int count, int requirement) {
    // A count of zero or less is dropped, so callers can pass raw counters without testing them
    // first.
    if (count > 0) IMatchMeta::Current().BatchUpdateTaskProgress(taskType, count, requirement);
}

// Settles the finished round from `m_Round.result`: scores, steering, records, tasks and
// experience at once, panels after a short delay. The data for the panels is copied to members,
// since they open long after this returns.
void GinGameManager::EarlySettle() {
    const RoundResult& r = m_Round.result;
    GinGameSaveData* record = SavedRecord();
    IMatchSteering& steering = IMatchSteering::Current();
    RoundSettlementData s;
    s.curRoundNum = record ? record->roundsInCurrentGame : 0;
    s.winner = SeatAt(r.winner);
    s.loser = SeatAt(r.loser);
    s.knocker = SeatAt(r.knocker);
    // The knock target is the seat opposite the knocker, which under an undercut is the winner.
    s.knockTarget = SeatAt(OtherSeat(r.knocker));
    s.winnerOldScore = r.winnerOldScore;
    s.loserOldScore = r.loserOldScore;
    s.winnerDeadwoodScore = r.winnerDeadwood;
    s.loserDeadwoodScore = r.loserDeadwood;
    s.totalScore = r.score;
    s.winType = r.winType;
    s.isMatchOver = r.matchOver;
    for (CardId c : r.layoffs) s.layoffCards.push_back(c);
    m_WinType = r.winType;
    m_RoundWinner = s.winner;
    // The score is added before the difference is reported to steering and before the match
    // statistics read it.
    if (s.winner) s.winner->AddScore(r.score, false);
    Player* human = GetThisPlayer();
    Player* bot = GetOtherPlayer();
    if (human && bot) steering.UpdateCurrentGameScoreDiff(human->GetScore(), bot->GetScore());
    const bool humanWon = r.winner == kHumanSeat;
    steering.OnRoundEnd(humanWon ? 1 : 2);
    const int current = steering.roundsInCurrentGame();
    const int target = m_Bid.pointsToWin;
    if (humanWon && record) record->UpdateRoundWinStreak(steering.consecutiveRoundWins());
    IMatchMeta& meta = IMatchMeta::Current();
    if (r.matchOver) {
        // After a match the human is set to open; within a match the winner of the round opens the
        // next one. A tie does not come through here, so the same seat opens again.
        gameData.playerStarts = true;
        steering.OnGameComplete(humanWon);
        if (record) {
            if (humanWon) record->UpdateMatchEndStats(human ? human->GetScore() : 0, current - 1, target);
            else record->UpdateMatchEndStatsAIWin(human ? human->GetScore() : 0, current - 1, target);
        }
        if (humanWon) meta.OnPlayerWinMatch();
        else meta.OnPlayerLoseMatch();
        // In this phase later turn callbacks and `StartNewRoundByGMM` return without doing
        // anything.
        set_gamePhase(GamePhase::GameEnded);
        meta.OnMatchEnd(humanWon);
    } else {
        gameData.playerStarts = humanWon;
        set_gamePhase(GamePhase::RoundEnded);
    }
    m_SettlementData = s;
    // Runs before the claimable tasks are read below, since it can complete some of them.
    SettleTasksAndStats(r, humanWon);
    if (r.matchOver) meta.TryProcessDayStreak();
    SaveGameState();
    // The second value is 1 or 0 for a match won or lost and 3 while it goes on. A human round win
    // worth 25 in a match that continues sends 1, 3, the round, the target, 25 and 0.
    vantor::CustomDataAnalysisTools::Report_w_game_end(humanWon ? 1 : 2, r.matchOver ? (humanWon ? 1 : 0) : 3, current - 1,
                                                       target, humanWon ? r.score : 0, humanWon ? 0 : r.score);
    // The experience and level before the award: one copy for the task panel, one for the
    // experience panel (which starts after rewards claimed automatically at match end).
    GameData* data = GameData::Current();
    m_Panels.humanWon = humanWon;
    m_Panels.taskExp = m_Panels.exp = data ? data->expNums : 0;
    m_Panels.taskLevel = m_Panels.level = data ? data->playerLvNums : 0;
    m_Panels.claimableIds = meta.GetCanClaimDailyTaskIDs();
    m_Panels.anyClaimable = meta.HasCanClaimDailyTask();
    if (m_Panels.anyClaimable && r.matchOver) {
        // Claiming can raise experience and level, so the copy for the experience panel is read
        // again. The task panel keeps the earlier one and can start from before the claim.
        meta.AutoClaimCompletedDailyTaskRewards();
        m_Panels.exp = data ? data->expNums : 0;
        m_Panels.level = data ? data->playerLvNums : 0;
    }
    // Comes after both copies were taken, so the panels still have the values from before this
    // award.
    DoExpAdd(humanWon);
    m_SettleTimer.RestartTimer(0.2f, [this] { ShowGameOverPanel(); });
}

// A human win plays its animation before the panel: 2 seconds for a knock, 5 for gin or big gin.
// An undercut by the human and a round won by the computer open the panel without waiting.
void GinGameManager::ShowGameOverPanel() {
    const WinType type = m_SettlementData.winType;
    float delay = 0;
    if (m_Panels.humanWon) {
        delay = type == WinType::Knock ? 2.0f : (type == WinType::Gin || type == WinType::BigGin) ? 5.0f : 0.0f;
        Bus().Send(vantor::EventID::OnShowRoundOverSpine, {type, true});
    }
    auto show = [this] {
        IMatchPanels::Current().OpenRoundOver(
            m_SettlementData, [] { Bus().Send(vantor::EventID::OnShowRoundOverPanel, {}); }, [this] { RunPanelChain(); });
    };
    if (delay > 0) {
        // Reuses the timer that called this method. `StartNewGame` kills it, so a panel still due
        // does not open over a new match.
        m_SettleTimer.RestartTimer(delay, [type, show] {
            Bus().Send(vantor::EventID::OnShowRoundOverSpine, {type, false});
            show();
        });
    } else {
        show();
    }
}

// Built from the last step to the first, because each step hands the next one to its panel as the
// continuation. The order on screen is tasks, experience, day streak, result, then the next round
// or the end of the match.
void GinGameManager::RunPanelChain() {
    IMatchPanels& panels = IMatchPanels::Current();
    auto result = [this] {
        IMatchPanels::Current().OpenRoundResult(m_SettlementData, [this] {
            if (!m_SettlementData.isMatchOver) StartNewRoundByGMM();
            else if (m_SettlementData.winner) m_SettlementData.winner->WinGame();
        });
    };
    // The lambdas hold copies of each other and not references: the panels call back after this
    // method has returned and its locals are gone.
    auto streak = [result] {
        IMatchMeta& meta = IMatchMeta::Current();
        if (meta.ShouldShowDayStreakPanel()) {
            // Marked as shown before it opens, so the next round's chain does not offer it again.
            meta.MarkDayStreakPanelShown();
            IMatchPanels::Current().OpenDayStreak(result);
        } else {
            result();
        }
    };
    auto exp = [this, streak] {
        IMatchPanels::Current().OpenAddExp(m_Panels.exp, m_Panels.level, m_Panels.humanWon, m_WinType,
                                           IMatchSteering::Current().consecutiveRoundWins(), streak);
    };
    if (m_Panels.anyClaimable && m_SettlementData.isMatchOver)
        panels.OpenDailyTaskFinish(m_Panels.taskExp, m_Panels.taskLevel, m_Panels.claimableIds, exp);
    else
        exp();
}

void GinGameManager::SettleTasksAndStats(const RoundResult& r, bool humanWon) {
    GinGameSaveData* record = SavedRecord();
    // Ties are added to the played rounds in `HandleTieGame` without being won. Three wins and one
    // tie give 3 of 4, so such a match does not count as winning all rounds.
    ++m_MatchRoundsPlayed;
    if (humanWon) ++m_MatchRoundsWon;
    const bool defenderIsHuman = r.knocker == kComputerSeat;
    if (r.winType == WinType::BigGin) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::BigGin), 1, -1);
        if (record) record->AddBigGinNum();
    }
    if (r.winType == WinType::Gin) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::Gin), 1, -1);
        if (record) record->AddGinNum();
    }
    if (r.winType == WinType::Undercut && humanWon) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::Undercut), 1, -1);
        if (record) record->AddUndercutNum();
    }
    if (r.winType == WinType::Knock && humanWon) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::Knock), 1, -1);
        if (record) record->AddKnockNum();
    }
    if (humanWon) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::WinRound), 1, -1);
        if (r.score > 0) TryUpdateTaskProgress(static_cast<int>(TaskType::GetPointWin), 1, r.score);
    }
    if (r.matchOver && humanWon) TryUpdateTaskProgress(static_cast<int>(TaskType::WinGame), 1, -1);

    // The human's lay-offs count whenever the human defended, whatever the outcome.
    if (record && defenderIsHuman) {
        // These counters are raised first, because the task reports below read them in this same
        // call.
        for (CardId c : r.layoffs) {
            ++record->roundTempLayOffCard;
            switch (ColorOfId(c)) {
                case CardColor::clubs: ++record->roundTempLayOffCardOfColorClubs; break;
                case CardColor::diamonds: ++record->roundTempLayOffCardOfColorDiamonds; break;
                case CardColor::hearts: ++record->roundTempLayOffCardOfColorHearts; break;
                case CardColor::spades: ++record->roundTempLayOffCardOfColorSpades; break;
            }
            // Card values from 11 up are counted as jack, queen and king.
            if (static_cast<int>(ValueOfId(c)) >= 11) ++record->roundTempLayOffCardJQK;
        }
    }
    if (record) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::TakeCardFromPile), record->roundTempTakeCardFromPile, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::TakeCardFromDeck), record->roundTempTakeCardFromDeck, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::DiscardCard), record->roundTempDiscardCard, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::DiscardCardOfJQK), record->roundTempDiscardCardOfJQK, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::LayOffCard), record->roundTempLayOffCard, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::LayOffCardOfColorClubs), record->roundTempLayOffCardOfColorClubs, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::LayOffCardOfColorDiamonds), record->roundTempLayOffCardOfColorDiamonds, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::LayOffCardOfColorHearts), record->roundTempLayOffCardOfColorHearts, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::LayOffCardOfColorSpades), record->roundTempLayOffCardOfColorSpades, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::LayOffCardJQK), record->roundTempLayOffCardJQK, -1);
    }
    const HandMelds& mine = r.melds[kHumanSeat];
    if (mine.meldCount > 0) {
        TryUpdateTaskProgress(static_cast<int>(TaskType::FormMelds), mine.meldCount, -1);
        // Counts the human's runs by suit and the sets of jacks, queens or kings. Two runs in one
        // suit and a set of kings give 2 for that suit, 0 for the others and 1 set.
        int runs[4] = {};
        int setsJQK = 0;
        for (const Meld& m : mine.Melds()) {
            if (m.type == TypeOfSequence::Run) ++runs[static_cast<int>(ColorOfId(m.cards.front()))];
            else if (static_cast<int>(ValueOfId(m.cards.front())) >= 11) ++setsJQK;
        }
        // The suit number is added to the first of four task types, so those types must stay next
        // to each other and in the order of `CardColor`. Suits without a run are dropped by the
        // zero count.
        for (int suit = 0; suit < 4; ++suit)
            TryUpdateTaskProgress(static_cast<int>(TaskType::FormRunOfColorClubs) + suit, runs[suit], -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::FormSetOfJQK), setsJQK, -1);
    }
    if (humanWon) {
        if (r.melds[kComputerSeat].meldCount == 0) TryUpdateTaskProgress(static_cast<int>(TaskType::WinWhenBotNoMelds), 1, -1);
        TryUpdateTaskProgress(static_cast<int>(TaskType::GetScore), r.score, -1);
    }
    if (humanWon && r.matchOver) {
        // Every round of this match was won: the rounds won in it equal the rounds played in it
        // (known only for a match played in this process; a restored match does not feed it).
        if (m_MatchRoundsKnown && m_MatchRoundsWon == m_MatchRoundsPlayed && m_MatchRoundsPlayed > 0)
            TryUpdateTaskProgress(static_cast<int>(TaskType::WinAllRounds), 1, -1);
        Player* h = GetThisPlayer();
        Player* b = GetOtherPlayer();
        // A difference of 9 still counts and one of 10 does not.
        if (h && b && std::abs(h->GetScore() - b->GetScore()) <= 9)
            TryUpdateTaskProgress(static_cast<int>(TaskType::WinScoreWithin10), 1, -1);
    }
    if (r.matchOver) TryUpdateTaskProgress(static_cast<int>(TaskType::CompleteGame), 1, -1);
    // Cleared only after the reports above have read the counters, so the next round does not
    // report them again.
    if (record) record->ResetRoundTempStats();
}

// Awards the experience for a round and returns it. A loss gives 5. A win goes by `m_WinType`,
// which `EarlySettle` has already set to the final type, and a streak of three or more adds 10:
// gin on a third win in a row gives 20 + 10 = 30.
int GinGameManager::DoExpAdd(bool playerWon) {
    int exp = 5;
    if (playerWon) {
        switch (m_WinType) {
            case WinType::Knock: exp = 15; break;
            case WinType::Gin: exp = 20; break;
            case WinType::BigGin: exp = 25; break;
            case WinType::Undercut: exp = 20; break;
            default: exp = 5; break;
        }
        if (IMatchSteering::Current().consecutiveRoundWins() >= 3) exp += 10;
    }
    // The double-exp activity is not built yet: no round is doubled.
    doubleActivity = false;
    if (doubleActivity) exp *= 2;
    GameData* data = GameData::Current();
    if (data) data->AddExp(exp, "game_settlement", 0, -1);
    vantor::CustomDataAnalysisTools::Reprot_w_asset_update("newexp", "get", exp, data ? data->expNums : 0,
                                                           doubleActivity ? "round_end_x2" : "round_end");
    return exp;
}

// Ends a round nobody won. There is no score, no experience and no task report; after two seconds
// an ad slot and the tie panel lead to a new round of the same match.
void GinGameManager::HandleTieGame() {
    m_BotActionTimer.Kill();
    // The round is over: no seat's timer may act on it.
    if (m_CurrentPlayer) m_CurrentPlayer->StopTimer();
    IMatchSteering& steering = IMatchSteering::Current();
    steering.OnRoundEnd(0);
    ++m_MatchRoundsPlayed;
    // The type is set before the phase: `StartNextPhase` settles a `RoundEnded` round unless it is
    // a tie, so a late finish callback must find the tie here.
    m_WinType = WinType::Tie;
    set_gamePhase(GamePhase::RoundEnded);
    SaveGameState();
    Bus().Send(vantor::EventID::OnShowRoundOverSpine, {WinType::Tie, true});
    m_SettleTimer.RestartTimer(2.0f, [this] {
        Bus().Send(vantor::EventID::OnShowRoundOverSpine, {WinType::Tie, false});
        GinGameSaveData* record = SavedRecord();
        // The ad callback ignores its arguments, so the tie panel opens whatever the ad reported.
        vantor::AdsPlayMgr::S().PlayInterAdWithGroup(
            "RoundTie", [this](bool, double) { IMatchPanels::Current().OpenTie([this] { StartNewRoundByGMM(); }); },
            record ? record->totalRoundsPlayed : 0, 2);
    });
    vantor::CustomDataAnalysisTools::Report_w_game_end(0, 3, steering.roundsInCurrentGame() - 1, m_Bid.pointsToWin, 0, 0);
}

// ---- leaving -----------------------------------------------------------------------------------------

void GinGameManager::OnLeaveGame() {
    // The state is saved before the question is asked; the match itself is closed only when the
    // player confirms.
    SaveGameState();
    IMatchPanels::Current().OpenConfirm("Leave Game", "Leave the current game? This will count as a loss.",
                                         [this] { ConfirmLeaveGame(); });
}

void GinGameManager::ConfirmLeaveGame() {
    CloseThisGame();
    IMatchPanels::Current().CloseTableOpenHome();
}

// Closes the match without settling the round. State and statistics are written first, while the
// phase and scores are still those of the match. `GameEnded` comes last, and the delayed seat
// actions test for it.
void GinGameManager::CloseThisGame() {
    SaveGameState();
    StopPlayerIdleTimer();
    m_BotActionTimer.Kill();
    Player* human = GetThisPlayer();
    GinPlayerManager::S().SaveGameStatsData(GetLastGameAverageDeadwood(), human ? static_cast<float>(human->GetScore()) : 0.0f);
    ITableDriver::OnGameFinishedCB.Invoke();
    if (m_DeckPtr) m_DeckPtr->TurnOffDeck();
    set_gamePhase(GamePhase::GameEnded);
}

void GinGameManager::SwitchAllCardsFrontSkin(int id) {
    if (!m_DeckPtr) return;
    // Pool entries whose object is gone, or that have no `Card`, are passed over.
    for (auto& ref : m_DeckPtr->cardsPool)
        if (engine::GameObject* go = ref.get())
            if (Card* c = go->GetComponent<Card>()) c->UpdateCardFrontSkin(id);
}

void GinGameManager::SwitchAllCardsBackSkin(int id) {
    if (!m_DeckPtr) return;
    for (auto& ref : m_DeckPtr->cardsPool)
        if (engine::GameObject* go = ref.get())
            if (Card* c = go->GetComponent<Card>()) c->UpdateCardBackSkin(id);
}

// ---- meld highlight ----------------------------------------------------------------------------------

void GinGameManager::CheckAndHighlightMeldCards() {
    // The settings singleton is not asked for while the application quits.
    GameplayMgr* settings = vantor::MonoSingleton::isApplicationQuit() ? nullptr : GameplayMgr::S();
    if (!settings || !settings->EnableMeldHighlight() || !IsThisGamePlayerAndTimeIsNotOver()) return;
    if (_gamePhase != GamePhase::TakeCard && _gamePhase != GamePhase::PassTakeDiscard) return;
    // Old marks go first. Lifting is relative to where a card stands, so marking twice without
    // this would raise it twice.
    ClearMeldHighlight();
    Card* top = m_DiscardPilePtr ? m_DiscardPilePtr->GetTopCard() : nullptr;
    Hand* hand = m_ThisPlayerHandPtr;
    if (!top || !hand) return;
    std::vector<Card*> candidates = hand->GetCardsFromZone();
    if (candidates.empty()) return;
    // The top card joins the hand for the search, as if it had been taken, to see whether it would
    // end up in a meld.
    candidates.push_back(top);
    // Both quick searches over the hand plus the top card; value-first only when strictly better.
    const int suitFirst = hand->FindSequencesByColorFirst(candidates);
    // Copied before the second search, which replaces the hand's list. The lower result wins and a
    // draw keeps the suit-first melds: 12 against 12 stays with them, 12 against 8 goes to
    // value-first.
    const auto suitMelds = hand->GetSequencesList();
    const int valueFirst = hand->FindSequencesByValueFirst(candidates);
    const auto melds = valueFirst < suitFirst ? hand->GetSequencesList() : suitMelds;
    std::shared_ptr<TableSequence> target;
    for (const auto& m : melds)
        if (m && m->HasThisCardInSequence(top)) {
            target = m;
            break;
        }
    std::vector<Card*> marked;
    TypeOfSequence type = TypeOfSequence::Set;
    // Type and cards are read out before the hand's own arrangement is rebuilt below.
    if (target) {
        type = target->GetSequenceType();
        marked = target->GetCardsOfThisSequence();
    }
    // The searches replaced the hand's own melds: the hand's arrangement comes back first.
    hand->AutomaticFindSequences();
    if (!target) return;
    top->StartSequenceIndicatorBreathingEffect(Card::kSteadyRingLoops);
    m_IsDiscardPileTopHighlighted = true;
    // For a set every hand card of that value is marked, not just those the search put in the
    // meld. With three sevens in hand, one of them used in a run, a seven on the pile marks all
    // three.
    if (type == TypeOfSequence::Set) {
        marked.clear();
        for (Card* c : hand->GetCardsFromZone())
            if (c->cardValue == top->cardValue) marked.push_back(c);
    }
    for (Card* c : marked) {
        // The top card already has its ring, and a card that is not under the hand at the moment,
        // for example while moving, is not lifted.
        if (c == top || c->transform()->parent() != hand->transform()) continue;
        c->StartSequenceIndicatorBreathingEffect(Card::kSteadyRingLoops);
        m_HighlightedHandCards.push_back(c);
        LiftCard(c);
    }
}

// Takes down what `CheckAndHighlightMeldCards` put up and also cancels a highlight that is still
// waiting. With nothing marked it changes no card, so it can be called at every turn change.
void GinGameManager::ClearMeldHighlight() {
    m_HighlightDelay.Kill();
    if (m_IsDiscardPileTopHighlighted && m_DiscardPilePtr) {
        if (Card* top = m_DiscardPilePtr->GetTopCard()) top->StopSequenceIndicatorBreathingEffect();
        m_IsDiscardPileTopHighlighted = false;
    }
    for (Card* c : m_HighlightedHandCards) {
        c->StopSequenceIndicatorBreathingEffect();
        UnliftCard(c);
    }
    m_HighlightedHandCards.clear();
}

void GinGameManager::LiftCard(Card* card) {
    auto* rt = card ? dynamic_cast<engine::RectTransform*>(card->transform()) : nullptr;
    if (!rt) return;
    // The target is taken from the present position: a card at y -100 goes to -30. A transform
    // that is not a `RectTransform` is left where it is.
    const engine::Vector2 at = rt->anchoredPosition();
    engine::UiTweens::AnchorPos(rt, {at.x, at.y + 70.0f}, 0.3f);
}

void GinGameManager::UnliftCard(Card* card) {
    // The 70 units are not subtracted. The hand puts its children in order again, so the result
    // does not depend on whether the lift had finished.
    if (card && m_ThisPlayerHandPtr) m_ThisPlayerHandPtr->ReorderChildren();
}

void GinGameManager::SkipTutorial() { IMatchSteering::Current().SkipTutorial(); }

#ifdef GIN_DEVELOPER_OPERATIONS
void GinGameManager::SetPlayerWinCount(int n) { IMatchSteering::Current().SetPlayerWinCount(n); }
void GinGameManager::PrintGameFlowStatus() const { IMatchSteering::Current().PrintGameFlowStatus(); }
#endif

// ---- guides ------------------------------------------------------------------------------------------

void GinGameManager::CheckGuidesOnTake() {
    GameData* data = GameData::Current();
    if (!data) return;
    // The two steps exclude each other, so one take moves the guide on by one step at most,
    // although the first branch changes `guideStep`.
    if (CanShowGuide() && data->guideStep == static_cast<int>(GuideStepEnum::Step_1_TakeCard10)) {
        Bus().Send(vantor::EventID::OnCloseGuide, {});
        data->AddGuideStep();
        vantor::CustomDataAnalysisTools::Reprot_c_guide(4);
    } else if (CanShowGuide() && data->guideStep == static_cast<int>(GuideStepEnum::Step_3_TakeOrDrawCard)) {
        Bus().Send(vantor::EventID::OnCloseGuide, {});
        data->AddGuideStep();
        vantor::CustomDataAnalysisTools::Reprot_c_guide(8);
    }
    CheckGuide4Finish();
}

void GinGameManager::CheckGuide2Finish() {
    GameData* data = GameData::Current();
    // Moves on only from step 2, so discards made later or in other rounds leave the guide alone.
    if (!data || !CanShowGuide() || data->guideStep != static_cast<int>(GuideStepEnum::Step_2_DropCardK)) return;
    Bus().Send(vantor::EventID::OnCloseGuide, {});
    data->AddGuideStep();
    vantor::CustomDataAnalysisTools::Reprot_c_guide(6);
}

void GinGameManager::CheckGuide4Finish() {
    GameData* data = GameData::Current();
    // This closes the guide but does not advance the step. The end is set in
    // `CheckAllGuideFinish`.
    if (data && data->guideStep == static_cast<int>(GuideStepEnum::Step_4_GinOrKnock)) Bus().Send(vantor::EventID::OnCloseGuide, {});
}

// The shown flags live in the player prefs, so they outlast a match and the process. A missing
// entry reads as 0, not shown.
bool GinGameManager::IsGuide4GinShowed() const { return engine::PlayerPrefs::GetInt("GuideGinShow", 0) == 1; }
bool GinGameManager::IsGuide4KnockShowed() const { return engine::PlayerPrefs::GetInt("GuideKnockShow", 0) == 1; }
void GinGameManager::SetGuide4GinShow() { engine::PlayerPrefs::SetInt("GuideGinShow", 1); }
void GinGameManager::SetGuide4KnockShow() { engine::PlayerPrefs::SetInt("GuideKnockShow", 1); }

void GinGameManager::CheckAllGuideFinish() {
    // The tutorial ends only when both hints have been shown, the one for gin and the one for
    // knock. Until then a finished round changes nothing here.
    if (!IsGuide4GinShowed() || !IsGuide4KnockShowed()) return;
    if (GameData* data = GameData::Current()) data->SetGuideStep(static_cast<int>(GuideStepEnum::End));
    Bus().Send(vantor::EventID::OnCloseGuide, {});
}

// ---- round counters ------------------------------------------------------------------------------------

void GinGameManager::RecordTakeCardFromPile() {
    // Raises the round's counter in the saved record, which `SettleTasksAndStats` reports and
    // clears, and marks the game data as changed.
    if (GinGameSaveData* r = SavedRecord()) ++r->roundTempTakeCardFromPile;
    if (GameData* d = GameData::Current()) d->SetDataDirty();
}

void GinGameManager::RecordTakeCardFromDeck() {
    if (GinGameSaveData* r = SavedRecord()) ++r->roundTempTakeCardFromDeck;
    if (GameData* d = GameData::Current()) d->SetDataDirty();
}

void GinGameManager::RecordDiscardCard(const Card* card) {
    if (GinGameSaveData* r = SavedRecord()) {
        ++r->roundTempDiscardCard;
        // A null card still counts as a discard, but not as a picture card. A king raises both
        // counters, a nine only the first.
        if (card && static_cast<int>(card->cardValue) >= 11) ++r->roundTempDiscardCardOfJQK;
    }
    if (GameData* d = GameData::Current()) d->SetDataDirty();
}

}  // namespace gin
