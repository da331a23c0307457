#pragma once
// The identities of one match: its random seed, the two seats and who starts.
#include <string>

namespace gin {

struct GinRummyGameData {
    // The match's seed. Each round's stock order comes from the seed raised by 100000 at that
    // round's start; a saved match keeps it.
    int gameRandomSeed = 0;
    std::string playerID = "player";
    std::string playerName = "Player";
    int playerAvatarID = 0;
    std::string opponentID = "bot";
    std::string opponentName = "bot";
    int opponentAvatarID = 0;
    int opponentLevel = 0;
    bool opponentIsBot = true;
    bool playerStarts = true;
};

}  // namespace gin
