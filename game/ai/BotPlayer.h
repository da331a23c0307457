#pragma once
// The base of the computer's seat: a seat that no human drives.
#include <string>

#include "game/match/Player.h"

namespace gin {

class BotPlayer : public Player {
public:
    using Player::Player;
    // Where the computer's decision texts would go; nothing shows them.
    void SayBotDecision(const std::string& /*decision*/) {}
};

}  // namespace gin
