#pragma once
// The base of the computer's seat: a seat that no human drives.
#include <string>

#include "game/match/Player.h"

namespace gin {

class BotPlayer : public Player {
public:
    using Player::Player;
    // The computer's widget is on the scene object "EnemyUI"; it has no ending-stretch action.
    void InitPlayerUI() override { BindSeatWidget("EnemyUI", false); }
    // Where the computer's decision texts would go; nothing shows them.
    void SayBotDecision(const std::string& /*decision*/) {}
};

}  // namespace gin
