/*
 * Connects the computer's seat to the running match. Registering installs a factory, and each seat
 * it builds gets a driver that forwards to the game manager and a reader that turns the registered
 * steering layer's view into a `BotSteering`. The adapters hold no state of their own, so one
 * static instance of each serves all seats.
 */
#include "game/ai/ComputerSeatRegistration.h"

#include <memory>

#include "game/ai/BotMedium.h"
#include "game/ai/RegisteredSteering.h"
#include "game/match/ComputerSeat.h"
#include "game/match/GinGameManager.h"

namespace gin {

namespace {

// The computer's pass and declarations go to the running match driver.
class DriverForBot final : public IBotMatchDriver {
public:
    // The manager is looked up at each call rather than kept, so a seat holds no pointer to it.
    void OnPass() override { GinGameManager::S().OnPass(); }
    void OnKnock(int knockScore) override { GinGameManager::S().OnKnock(knockScore); }
    void OnGin() override { GinGameManager::S().OnGin(); }
    void OnBigGin() override { GinGameManager::S().OnBigGin(); }
};

// The steering layer's round memory as the computer reads it.
class RegisteredRoundMemory final : public IBotRoundMemory {
public:
    bool targetPlayerWin() const override { return registered_steering::MemoryTargetPlayerWin(); }
    int aiCanKnockTurnCount() const override { return registered_steering::MemoryAICanKnockTurnCount(); }
    void UpdateDeadwood() override { registered_steering::MemoryUpdateDeadwood(); }
    AIDifficultyLevel GetInterferenceDiscardAIDifficulty() override { return registered_steering::MemoryDiscardLevel(); }
};

}  // namespace

BotSteering SteeringOfRegisteredLayer() {
    const std::optional<registered_steering::RoundView> v = registered_steering::Read();
    // Without a registered view, the table's own steering interfaces answer instead, and the
    // values they don't cover keep their defaults.
    if (!v) return BotMedium::ReadTableSteering();
    BotSteering s;
    s.totalRoundsCount = v->totalRoundsCount;
    s.isInConfiguredRounds = v->isInConfiguredRounds;
    s.interferenceSource = v->source;
    s.currentTurn = v->currentTurn;
    s.isInterferenceEnabled = v->isInterferenceEnabled;
    s.maxTurns = v->maxTurns;
    s.targetWinType = v->targetWinType;
    s.targetWinnerIsPlayer = v->targetWinnerIsPlayer;
    // The round memory is read only in steered rounds.
    static RegisteredRoundMemory memory;
    // Needs both flags: a steered round without a memory leaves the pointer null. The object is
    // static because the returned struct carries only its address.
    if (v->isInterferenceEnabled && v->hasRoundMemory) s.roundMemory = &memory;
    // These two are stored, not called, so they run when a decision asks for them, while the
    // values above are fixed at this read.
    s.isAIOneCardAwayFromTarget = registered_steering::AIOneCardAwayFromTarget;
    s.calculateDeadwoodScoreWithDiscard = registered_steering::DeadwoodScoreWithDiscard;
    return s;
}

void RegisterComputerSeat() {
    // Seats keep a plain pointer to the driver, so it must outlive them; being static, it also
    // needs no capture in the factory.
    static DriverForBot driver;
    SetComputerSeatFactory([](Deck* deck, DiscardPile* pile) -> std::unique_ptr<Player> {
        auto seat = std::make_unique<BotMedium>(deck, pile);
        seat->matchDriver = &driver;
        seat->steeringReader = SteeringOfRegisteredLayer;
        return seat;
    });
}

// Seats already built keep their driver and steering reader; only the factory is cleared.
void UnregisterComputerSeat() { SetComputerSeatFactory(nullptr); }

}  // namespace gin
