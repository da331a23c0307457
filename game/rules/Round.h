#pragma once
// One round of Gin Rummy as a plain value: the stock in draw order, the discard pile, both hands,
// the phase and whose turn it is, the turn's drawn card and where it came from, the human's forced
// next stock draw (after an undo), the match scores and what the round has shown so far (the
// round memory the computer and the steering layer read).
//
// The value lists the legal actions of the seat to move, applies one action and returns the events
// it caused, and settles the round when a seat declares. It copies cheaply (fixed arrays, no heap),
// so undo keeps copies of it, a simulation plays it millions of times and the computer can look
// ahead on copies. The match driver advances one value per round and the table renders its events;
// the saved match is written from it and a restore rebuilds it first.
//
// Seats: 0 is the human, 1 the computer. The turn machine is the match driver's: the starter is
// offered the up-card (take it or pass), then the other seat; after two passes the starter draws
// from either pile; after each discard the other seat draws from either pile and discards. A seat
// holding 11 cards in its discard phase may knock (deadwood after its best allowed discard at most
// 10), and go gin or big gin when its hand has them (it may still choose to knock). When the stock is empty after a seat has discarded without declaring,
// the round is a tie.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/rules/CardList.h"
#include "game/rules/MeldRules.h"
#include "game/rules/StockSteering.h"

namespace gin {

inline constexpr int kSeatCount = 2;
inline constexpr int kHumanSeat = 0;
inline constexpr int kComputerSeat = 1;
constexpr int OtherSeat(int seat) { return 1 - seat; }

enum class RoundActionKind : uint8_t {
    Pass,        // PassTakeDiscard: leave the up-card
    TakeUpCard,  // PassTakeDiscard: take the up-card
    DrawStock,   // TakeStockPile or TakeCard
    DrawPile,    // TakeCard: the discard pile's top card
    Discard,     // Discard: throw `card`
    Knock,       // Discard: knock, throwing the best allowed discard
    Gin,         // Discard: gin, throwing the best allowed discard
    BigGin,      // Discard: big gin, nothing thrown
};

struct RoundAction {
    RoundActionKind kind = RoundActionKind::Pass;
    // Discard: the card thrown. DrawStock: kNoCard, or the card `NextStockDraw` named for this draw.
    CardId card = kNoCard;

    static RoundAction Of(RoundActionKind kind, int card = kNoCard) { return {kind, static_cast<CardId>(card)}; }
    friend bool operator==(const RoundAction&, const RoundAction&) = default;
};
std::string ToString(const RoundAction& action);

// At most 11 discards, a knock and a gin or big gin.
struct RoundActions {
    int count = 0;
    std::array<RoundAction, 13> items{};

    std::span<const RoundAction> span() const { return {items.data(), static_cast<std::size_t>(count)}; }
    bool Contains(const RoundAction& a) const;
};

enum class RoundEventKind : uint8_t {
    TurnBegan,     // `seat` is now the seat to move
    PhaseEntered,  // `phase` began for `seat`
    TurnCounted,   // the starter's turn came round again (the steering layer counts pairs of turns)
    Passed,        // `seat` left the up-card
    Drew,          // `seat` took `card`, from the stock when `fromStock`
    Discarded,     // `seat` threw `card`
    Declared,      // `seat` declared `winType` (Knock, Gin, BigGin), throwing `card` (kNoCard for big gin)
    Settled,       // the round is scored: see `Round::result`
    Tie,           // the stock ran out: the round ends without a winner
};

struct RoundEvent {
    RoundEventKind kind = RoundEventKind::TurnBegan;
    int8_t seat = -1;
    CardId card = kNoCard;
    bool fromStock = false;
    GamePhase phase = GamePhase::CardsDealing;
    WinType winType = WinType::Unknown;
};

// What one action caused, in order. `applied` is false for an action that was not legal (nothing
// changed then).
struct RoundEvents {
    bool applied = false;
    int count = 0;
    std::array<RoundEvent, 12> items{};

    std::span<const RoundEvent> span() const { return {items.data(), static_cast<std::size_t>(count)}; }
    void Add(const RoundEvent& e) {
        if (count < static_cast<int>(items.size())) items[static_cast<std::size_t>(count++)] = e;
    }
    bool Has(RoundEventKind kind) const;
};

// What the round has shown, for the computer's opponent model and the steering layer.
struct RoundMemory {
    CardId upCard = kNoCard;
    // Per seat: the cards it threw and the cards it took from the discard pile, as id bits.
    std::array<uint64_t, kSeatCount> discarded{};
    std::array<uint64_t, kSeatCount> takenFromPile{};
    std::array<bool, kSeatCount> passedUpCard{};
    // Every discard of the round in order, with the seat that made it.
    CardList<kDeckSize> discardOrder;
    std::array<int8_t, kDeckSize> discardSeat{};
    // Completed pairs of turns (counted when the starter's turn comes round again).
    int turns = 0;
    // Draws per seat.
    std::array<int, kSeatCount> draws{};

    static constexpr uint64_t Bit(int id) { return uint64_t{1} << id; }
};

// The scored outcome of a round (see `Round::Settle`).
struct RoundResult {
    WinType winType = WinType::Unknown;  // Knock, Gin, BigGin, Undercut or Tie
    int8_t winner = -1;                  // after an undercut the defender; -1 on a tie
    int8_t loser = -1;
    int8_t knocker = -1;  // the declaring seat (not swapped by an undercut)
    int winnerOldScore = 0;
    int loserOldScore = 0;
    int score = 0;  // points the winner gains
    int winnerDeadwood = 0;
    int loserDeadwood = 0;  // the defender's after lay-offs when the defender lost
    CardList<kMaxHandCards> layoffs;
    bool matchOver = false;
    // Each seat's arrangement after the declarer's throw (the declarer's ten cards searched again).
    std::array<HandMelds, kSeatCount> melds{};
};

// What a round is dealt from.
struct DealSetup {
    int seed = 0;  // the round's seed (the match seed after this round's raise)
    int starter = kHumanSeat;
    std::array<int, kSeatCount> scores{};
    int pointsToWin = 100;
    GameType gameType = GameType::Round;
    // Prepared opening hands and the configured up-card (steering), already in deal order.
    std::optional<std::vector<CardData>> humanCards;
    std::optional<std::vector<CardData>> computerCards;
    std::optional<CardData> upCard;
    const IMeldRules* rules = nullptr;
    IInterferenceSource* steering = nullptr;
};

class Round {
public:
    // ---- state (read freely; change only through the operations below) -----------------------
    GamePhase phase = GamePhase::CardsDealing;
    int8_t current = -1;  // the seat to move; -1 before the deal
    int8_t starter = kHumanSeat;
    int8_t playersPassed = 0;
    // The turn's phases still to come, front first (the driver's phase queue).
    CardList<4> turnPhases;
    CardList<kDeckSize> stock;  // draw order: position 0 is the top
    CardList<kDeckSize> pile;   // bottom first, the top card last
    std::array<CardList<kMaxHandCards>, kSeatCount> hands;
    // The card the seat to move drew this turn and its source (kNoCard before the draw).
    CardId drawnCard = kNoCard;
    bool drawnFromStock = false;
    // After an undo of a stock draw: the human's next stock draw yields this card while it is in
    // the stock.
    CardId forcedHumanStockDraw = kNoCard;
    std::array<int, kSeatCount> scores{};
    int pointsToWin = 100;
    GameType gameType = GameType::Round;
    int seed = 0;
    RoundMemory memory;
    RoundResult result;
    // The declare check of the seat to move, valid in its discard phase.
    DeclareCheck check;

    const IMeldRules* rules = nullptr;
    IInterferenceSource* steering = nullptr;

    // ---- building ------------------------------------------------------------------------------
    // The stock in the seeded order of `seed`: card id permutation[j] + 1 at position j.
    static std::optional<CardList<kDeckSize>> SeededStock(int seed);
    // Deals ten cards to each seat and the up-card and opens the first turn (the starter's offer).
    // The dealing list is the seeded stock with the prepared cards swapped into their positions
    // (human 0, 2, .., 18; computer 1, 3, .., 19; up-card 20); the cards left in the stock keep
    // their seeded order. No value when the seed gives no permutation.
    static std::optional<Round> Deal(const DealSetup& setup, RoundEvents* events = nullptr);

    // ---- queries -------------------------------------------------------------------------------
    bool IsOver() const { return phase == GamePhase::RoundEnded || phase == GamePhase::GameEnded; }
    CardId PileTop() const { return pile.empty() ? kNoCard : pile.back(); }
    // The card the seat to move may not throw now (the card it took from the discard pile this
    // turn), or kNoCard.
    CardId ForbiddenDiscard() const { return drawnCard != kNoCard && !drawnFromStock ? drawnCard : kNoCard; }
    bool IsValidDiscard(int seat, int card) const;
    // The legal actions of the seat to move (none when the round is over).
    RoundActions LegalActions() const;
    bool IsLegal(const RoundAction& action) const { return LegalActions().Contains(action); }
    // The card a stock draw by `seat` would yield now (forced, steered, else the top), or kNoCard.
    CardId NextStockDraw(int seat) const;
    // The round's winner opens the next round; a tie leaves the starter; the human opens a new match.
    int NextStarter() const;

    // A mid-round value rebuilt from stored parts (a saved match, an undo step): the stock is the
    // seeded order of `seed` less every card placed in a hand or on the pile. No value when the
    // parts do not make a round (see `CheckInvariants`).
    struct Parts {
        int seed = 0;
        int starter = kHumanSeat;
        GamePhase phase = GamePhase::TakeCard;
        int current = kHumanSeat;
        int playersPassed = 0;
        std::vector<int> turnPhases;
        std::array<std::vector<int>, kSeatCount> hands;
        std::vector<int> pile;
        int drawnCard = kNoCard;
        bool drawnFromStock = false;
        int forcedHumanStockDraw = kNoCard;
        std::array<int, kSeatCount> scores{};
        int pointsToWin = 100;
        GameType gameType = GameType::Round;
        const IMeldRules* rules = nullptr;
        IInterferenceSource* steering = nullptr;
    };
    static std::optional<Round> FromParts(const Parts& parts, std::string* why = nullptr);

    // ---- acting --------------------------------------------------------------------------------
    // Applies one action of the seat to move. An illegal action changes nothing (`applied` false).
    RoundEvents Apply(const RoundAction& action);

    // ---- checks --------------------------------------------------------------------------------
    // The value's invariants: 52 distinct cards over stock, pile and hands; hand sizes (10, or 11
    // for the seat in its discard phase); a phase the turn machine can be in; scores that add up
    // after a settlement. Empty when all hold, else what broke.
    std::string CheckInvariants() const;

private:
    void BeginTurnOffer(RoundEvents& ev);
    void StartNextPhase(RoundEvents& ev);
    void NextTurn(RoundEvents& ev);
    void EnterPhase(GamePhase p, RoundEvents& ev);
    void TakeInto(int seat, int card, bool fromStock, RoundEvents& ev);
    void ThrowCard(int seat, int card);
    void Settle(WinType declared, RoundEvents& ev);
};

}  // namespace gin
