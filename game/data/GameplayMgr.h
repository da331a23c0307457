#pragma once
// The gameplay shell (`TMonoSingleton<GameplayMgr>`): for now only the table settings and the game
// speed that the card table reads. Each setting is a player preference read at every access and
// written at once, so a change from the settings panel reaches the next read without a cache.
// The start-up work, the save ticks and the double-experience activity join this class later.
#include "framework/core/scene/MonoSingleton.h"

namespace gin {

class GameplayMgr : public vantor::TMonoSingleton<GameplayMgr> {
public:
    static constexpr vantor::TMonoSingletonAttribute kMonoSingletonAttribute{"[Game]/GameplayMgr"};

    static constexpr const char* kTargetDeadWoodSortKey = "TargetDeadwoodSort";
    static constexpr const char* kSequenceHorizontalPositionKey = "SequenceHorizontalPosition";
    static constexpr const char* kUseClickToDiscardKey = "UseClickToDiscard";

    // Deadwood sort order: 1 by values (the default), 2 by suits; stored as is.
    static int TargetDeadWoodSort();
    static void set_TargetDeadWoodSort(int value);

    // Which side of the fan the melds go: 0 left (the default), 1 right; stored as is.
    static int sequenceHorizontalPosition();
    static void set_sequenceHorizontalPosition(int value);

    // Tap to discard. Stored inverted: 0 (or no value) means on, so a fresh installation taps.
    bool UseClickToDiscard() const;
    void set_UseClickToDiscard(bool use);

    // The game speed; the engine's time scale equals it outside the deal.
    float gameSpeed = 1.0f;

    // The meld highlight on the human's draw phases (off by default). The settings panel that
    // switches it asks the match driver to clear and re-run the highlight.
    bool EnableMeldHighlight = false;
    // The target score of new matches (100, or 50 when chosen).
    int TargetMatchScore = 100;

    // Whether the double-experience activity already runs or cannot auto-start (true); false when
    // it started now. The activity is not built yet, so it never starts here.
    bool CheckDoubleExpRankStart() { return true; }
};

}  // namespace gin
