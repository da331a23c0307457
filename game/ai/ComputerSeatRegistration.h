#pragma once
// Seats the computer's brains at the match driver: after `RegisterComputerSeat()` every match's
// computer seat is a `BotMedium` that passes and declares through the driver and reads the round's
// steering from the registered steering layer.
#include "game/ai/BotInputs.h"

namespace gin {

void RegisterComputerSeat();
// Back to the driver's own greedy seat.
void UnregisterComputerSeat();

// The registered steering layer's view of the round for the computer (its facade, its round
// memory in steered rounds); what the table's steering interfaces tell when none is registered.
BotSteering SteeringOfRegisteredLayer();

}  // namespace gin
