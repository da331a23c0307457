#pragma once
// How the match driver gets its computer seat. The computer's brains lie above the match driver;
// they register a factory here (`SetComputerSeatFactory`). Without one the driver seats a
// `BotPlayer`, which plays by the greedy rule, so whole matches play.
#include <functional>
#include <memory>

namespace gin {

class Deck;
class DiscardPile;
class Player;

using ComputerSeatFactory = std::function<std::unique_ptr<Player>(Deck*, DiscardPile*)>;
void SetComputerSeatFactory(ComputerSeatFactory factory);
// The registered factory's seat, else a BotPlayer.
std::unique_ptr<Player> MakeComputerSeat(Deck* deck, DiscardPile* discardPile);

}  // namespace gin
