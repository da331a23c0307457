#include "game/steering/GameFlowController.h"

namespace gin {

HandCardsData GameFlowController::GetPlayerInitialHand(bool isPlayer, int round) {
    if (interferenceManagerPtr) return interferenceManagerPtr->GetPlayerInitialHand(isPlayer, round);
    return HandCardsData{};
}

}  // namespace gin
