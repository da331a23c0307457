#pragma once
// The identities of one match: its random seed, the two seats and who starts.
#include <string>

namespace gin {

struct GinRummyGameData {
    // The match's seed. The stock's order of a round is drawn from the round's seed, which is this
    // value raised by `GinGameManager::kRoundSeedStep` at every new round; a saved match keeps it.
    int gameRandomSeed = 0;
    std::string playerID;
    std::string playerName;
    int playerAvatarID = 0;
    std::string opponentID;
    std::string opponentName;
    int opponentAvatarID = 0;
    int opponentLevel = 0;
    bool opponentIsBot = true;
    bool playerStarts = true;
};

}  // namespace gin
