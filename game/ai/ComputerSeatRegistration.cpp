#include "game/ai/ComputerSeatRegistration.h"

#include <memory>

#include "game/ai/BotMedium.h"
#include "game/match/ComputerSeat.h"
#include "game/match/GinGameManager.h"

namespace gin {

namespace {

// The computer's pass and declarations go to the running match driver.
class DriverForBot final : public IBotMatchDriver {
public:
    void OnPass() override { GinGameManager::S().OnPass(); }
    void OnKnock(int knockScore) override { GinGameManager::S().OnKnock(knockScore); }
    void OnGin() override { GinGameManager::S().OnGin(); }
    void OnBigGin() override { GinGameManager::S().OnBigGin(); }
};

}  // namespace

void RegisterComputerSeat() {
    static DriverForBot driver;
    SetComputerSeatFactory([](Deck* deck, DiscardPile* pile) -> std::unique_ptr<Player> {
        auto seat = std::make_unique<BotMedium>(deck, pile);
        seat->matchDriver = &driver;
        return seat;
    });
}

void UnregisterComputerSeat() { SetComputerSeatFactory(nullptr); }

}  // namespace gin
