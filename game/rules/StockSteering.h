#pragma once
// What the table asks of the steering layer: the round count, the prepared opening hands, the
// configured up-card and the card a steered draw must yield.
//
// The stock and the match driver lie below this library in the link order, so they reach the
// layer only through these interfaces: `GameFlowController` implements `IStockSteering` and
// announces itself with `IStockSteering::SetCurrent`; its interference manager implements
// `IInterferenceSource`. "When the steering controller exists" in table code means
// `IStockSteering::Current()` is not null. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/CardData.h"

namespace gin {

// Whether a round is steered at all.
enum class InterferenceType : int32_t { None = 0, Interference = 1 };

// Why a round is steered.
enum class InterferenceSourceType : int32_t {
    None = 0, Tutorial = 1, ThreeGames = 2, ThreeRounds = 3, WinRate = 4, DailyFirstGame = 5,
    NarrowWin = 6, CloseCall = 7, GameControl = 8, SevenWin = 9,
};

// The prepared opening hand of one seat. `handCards` is absent when the seat gets an ordinary deal.
struct HandCardsData {
    std::optional<std::vector<CardData>> handCards;
    std::vector<CardData> dealtCards;
};

// The round's interference manager as the stock sees it.
class IInterferenceSource {
public:
    virtual ~IInterferenceSource() = default;

    // The seat's prepared or configured opening hand; `handCards` absent when there is none.
    virtual HandCardsData GetPlayerInitialHand(bool isPlayer, int round) = 0;
    // The configured round's up-card, or none.
    virtual std::optional<CardData> GetFirstDiscardCard() = 0;
    // The card of `stockCards` that this draw is to yield in a steered round, or none.
    virtual std::optional<CardData> GetRecommendedCard(const std::vector<CardData>& stockCards, bool isPlayer) = 0;
    // The same for narrow-win and close-call rounds; none in any other round.
    virtual std::optional<CardData> GetRecommendedCardForCloseCall(const std::vector<CardData>& stockCards,
                                                                   bool isPlayer) = 0;

    virtual bool isInterferenceEnabled() const = 0;
    virtual InterferenceType currentGameType() const = 0;
    virtual InterferenceSourceType currentInterferenceSource() const = 0;
};

// The steering controller as the table sees it.
class IStockSteering {
public:
    virtual ~IStockSteering() = default;

    // The running controller, or null.
    static IStockSteering* Current() { return s_Current; }
    static void SetCurrent(IStockSteering* steering) { s_Current = steering; }

    // Rounds played in total, the running one included: 1 during the very first round of all.
    virtual int totalRoundsCount() const = 0;
    // The round's interference manager, or null.
    virtual IInterferenceSource* interferenceManager() = 0;
    // The seat's opening hand: the interference manager's when there is one, else no prepared hand.
    virtual HandCardsData GetPlayerInitialHand(bool isPlayer, int round) = 0;

private:
    static inline IStockSteering* s_Current = nullptr;
};

// The card a draw from the stock must yield in a steered round: the close-call picker's answer in
// narrow-win and close-call rounds, the ordinary picker's in other steered rounds; none when the
// round is not steered, there is no manager, or the picker declines. `stockCards` is the stock in
// draw order. The stock component and the round value both draw through this.
inline std::optional<CardData> SteeredStockPick(IInterferenceSource* manager, const std::vector<CardData>& stockCards,
                                                bool isPlayer) {
    if (!manager) return std::nullopt;
    const InterferenceSourceType source = manager->currentInterferenceSource();
    const bool closeCall = source == InterferenceSourceType::NarrowWin || source == InterferenceSourceType::CloseCall;
    const bool steered = manager->isInterferenceEnabled() && manager->currentGameType() == InterferenceType::Interference;
    if (!steered && !closeCall) return std::nullopt;
    return closeCall ? manager->GetRecommendedCardForCloseCall(stockCards, isPlayer)
                     : manager->GetRecommendedCard(stockCards, isPlayer);
}

}  // namespace gin
