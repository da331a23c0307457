#pragma once
// Seats the computer's brains at the match driver: after `RegisterComputerSeat()` every match's
// computer seat is a `BotMedium` that passes and declares through the driver.
namespace gin {

void RegisterComputerSeat();
// Back to the driver's own greedy seat.
void UnregisterComputerSeat();

}  // namespace gin
