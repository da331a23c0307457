/*
 * Copies plain cards into a hand whose melds are already worked out, and gives each kind of random
 * draw its own virtual method, so a subclass can replace one source and leave the others real.
 */
#include "game/ai/BotInputs.h"

#include "engine/base/Random.h"
#include "framework/core/random/RandomHelper.h"
#include "game/match/Randomizer.h"

namespace gin {

HandModel SearchedHand(std::span<const PlainCard> cards, bool isBot) {
    HandModel hand(isBot);
    hand.SetCards(cards);
    hand.gameIsStarted = true;
    hand.AutomaticFindSequences();
    return hand;
}

float BotRandom::EngineValue() { return engine::Random::value(); }
int BotRandom::EngineRange(int min, int max) { return engine::Random::Range(min, max); }
int BotRandom::FrameworkRange(int min, int max) { return vantor::RandomHelper::Range(min, max); }
int BotRandom::TableRange(int min, int max) { return Randomizer::GetRandomNumber(min, max); }

// Built on the first call; seats without their own `random` all draw through it.
BotRandom& BotRandom::Shared() {
    static BotRandom random;
    return random;
}

}  // namespace gin
