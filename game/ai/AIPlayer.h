#pragma once
// The computer's seat. The table tells it from the human's through `IsAIPlayer` (the deadwood
// counter leaves the knock button alone for it). Its turn decisions at the five difficulty levels
// are `BotMedium`'s.
#include "game/ai/BotPlayer.h"
#include "game/match/GinRummyTimer.h"

namespace gin {

class AIPlayer : public BotPlayer {
public:
    // How long a zoomed card stays lifted before it is thrown.
    static constexpr float kZoomedThrowDelay = 0.45f;

    using BotPlayer::BotPlayer;
    ~AIPlayer() override;
    bool IsAIPlayer() const override { return true; }

    // Throws the card on action, on a coin flip either at once or after lifting it for a moment.
    void ZoomOrDiscardCard();

private:
    GinRummyTimer m_ZoomTimer;
};

}  // namespace gin
