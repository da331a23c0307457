#pragma once
// The player's value class, as the steering layer reads it: the class stored in the player data
// (`GameData::levelTagWithIncomeData`). A plain singleton; main thread only.
//
// Classifying a player by ad revenue needs the remote income rules and the revenue record, which
// this library does not hold yet; until they arrive `GetUserValueType` answers the stored class.
#include "framework/core/base/TSingleton.h"
#include "game/data/DataEnums.h"

namespace gin {

class UserValueJudgeUtil : public vantor::TSingleton<UserValueJudgeUtil> {
public:
    // The stored class for the round count `level`; Unknown without player data or a stored class.
    UserValueType GetUserValueType(int level);
    // The stored class is Low (false without player data or a stored class).
    bool IsLowUser() const;
    // The stored class is not Low (true without player data or a stored class).
    bool IsNoLowUser() const { return !IsLowUser(); }
    // The stored class, Unknown when there is none.
    static UserValueType StoredUserValueType();
};

}  // namespace gin
