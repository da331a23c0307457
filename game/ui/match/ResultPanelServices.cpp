/*
 * Hands out the registered ranking and seat objects, or a shared default instance when none is
 * registered, so that callers need no null test.
 */
#include "game/ui/match/ResultPanelServices.h"

#include "game/data/GameData.h"
#include "game/data/PlayerRecords.h"

namespace gin {

IResultRanking& IResultRanking::Current() {
    static IResultRanking neutral;
    return s_Current ? *s_Current : neutral;
}

int IResultRanking::PlayerTier() const {
    GameData* data = GameData::Current();
    return data && data->rankData ? static_cast<int>(data->rankData->playerTier) : 0;
}

void IResultRanking::RestorePlayerScore(int points) {
    GameData* data = GameData::Current();
    // Without rank data the points are dropped and the caller is not told.
    if (data && data->rankData) data->rankData->AddScore(points);
}

ISeatViews& ISeatViews::Current() {
    static ISeatViews none;
    return s_Current ? *s_Current : none;
}

}  // namespace gin
