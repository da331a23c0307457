#include "game/data/UserValueJudgeUtil.h"

#include "game/data/GameData.h"

namespace gin {

UserValueType UserValueJudgeUtil::StoredUserValueType() {
    const GameData* data = GameData::Current();
    if (!data || !data->levelTagWithIncomeData) return UserValueType::Unknown;
    return data->levelTagWithIncomeData->userType;
}

UserValueType UserValueJudgeUtil::GetUserValueType(int /*level*/) { return StoredUserValueType(); }

bool UserValueJudgeUtil::IsLowUser() const { return StoredUserValueType() == UserValueType::Low; }

}  // namespace gin
