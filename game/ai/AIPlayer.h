#pragma once
// The computer's seat. The table tells it from the human's through `IsAIPlayer` (the deadwood
// counter leaves the knock button alone for it). Its turn decisions at the five difficulty levels
// build on this class.
#include "game/match/Player.h"

namespace gin {

class AIPlayer : public BotPlayer {
public:
    using BotPlayer::BotPlayer;
    bool IsAIPlayer() const override { return true; }
};

}  // namespace gin
