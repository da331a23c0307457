#pragma once
// The computer's seat. The table tells it from the human's through `IsAIPlayer` (the deadwood
// counter leaves the knock button alone for it). Its turn decisions at the five difficulty levels
// are `BotMedium`'s.
//
// Header-only: the match layer's tests seat a plain `AIPlayer` without linking this library.
#include "game/ai/BotPlayer.h"
#include "game/cards/Card.h"
#include "game/match/GinRummyTimer.h"
#include "game/match/Randomizer.h"

namespace gin {

class AIPlayer : public BotPlayer {
public:
    // How long a zoomed card stays lifted before it is thrown.
    static constexpr float kZoomedThrowDelay = 0.45f;

    using BotPlayer::BotPlayer;
    ~AIPlayer() override { m_ZoomTimer.Kill(); }
    bool IsAIPlayer() const override { return true; }

    // Throws the card on action, on a coin flip either at once or after lifting it for a moment.
    void ZoomOrDiscardCard() {
        Card* card = cardOnAction();
        if (card && Randomizer::GetRandomDecision()) {
            card->ZoomCard(true);
            m_ZoomTimer.RestartTimer(kZoomedThrowDelay, [this] { DiscardSelectedCard(); });
            return;
        }
        DiscardSelectedCard();
    }

private:
    GinRummyTimer m_ZoomTimer;
};

}  // namespace gin
