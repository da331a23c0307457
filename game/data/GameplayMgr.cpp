#include "game/data/GameplayMgr.h"

#include "engine/prefs/PlayerPrefs.h"

namespace gin {

int GameplayMgr::TargetDeadWoodSort() { return engine::PlayerPrefs::GetInt(kTargetDeadWoodSortKey, 1); }
void GameplayMgr::set_TargetDeadWoodSort(int value) { engine::PlayerPrefs::SetInt(kTargetDeadWoodSortKey, value); }

int GameplayMgr::sequenceHorizontalPosition() {
    return engine::PlayerPrefs::GetInt(kSequenceHorizontalPositionKey, 0);
}
void GameplayMgr::set_sequenceHorizontalPosition(int value) {
    engine::PlayerPrefs::SetInt(kSequenceHorizontalPositionKey, value);
}

bool GameplayMgr::UseClickToDiscard() const { return engine::PlayerPrefs::GetInt(kUseClickToDiscardKey, 0) == 0; }
void GameplayMgr::set_UseClickToDiscard(bool use) { engine::PlayerPrefs::SetInt(kUseClickToDiscardKey, use ? 0 : 1); }

}  // namespace gin
