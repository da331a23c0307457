/*
 * Throws the computer's card on action, at once or after a timed lift.
 */
#include "game/ai/AIPlayer.h"

#include "game/cards/Card.h"
#include "game/match/Randomizer.h"

namespace gin {

// The timer's callback captures `this`, so it must not outlive the seat.
AIPlayer::~AIPlayer() { m_ZoomTimer.Kill(); }

void AIPlayer::ZoomOrDiscardCard() {
    Card* card = cardOnAction();
    if (card && Randomizer::GetRandomDecision()) {
        card->ZoomCard(true);
        m_ZoomTimer.RestartTimer(kZoomedThrowDelay, [this] { DiscardSelectedCard(); });
        return;
    }
    DiscardSelectedCard();
}

}  // namespace gin
