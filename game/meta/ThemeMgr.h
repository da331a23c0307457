#pragma once
// The table's cosmetic choices (`TMonoSingleton<ThemeMgr>`): for now the current card-front and
// card-back skin ids and the card-back path. It is the cards' skin source: the card layer reads it
// through `ICardSkinSource`, which this manager takes over when it becomes the singleton. Loading
// the ids from the saved data, unlocks and re-skinning the table join this class later.
#include <string>

#include "framework/core/scene/MonoSingleton.h"
#include "game/cards/TableDriver.h"

namespace gin {

class ThemeMgr : public vantor::TMonoSingleton<ThemeMgr>, public ICardSkinSource {
public:
    static constexpr vantor::TMonoSingletonAttribute kMonoSingletonAttribute{"[Game]/ThemeMgr"};

    int m_CurCardFrontSkinId = 0;
    int m_CurCardBackSkinId = 0;

    // "GinRummy/Cards/ThemesIcon/card_back/" + the id in decimal + "/back".
    static std::string GetCardBackPath(int skinId);

    void OnSingletonInit() override;

    // ICardSkinSource.
    int CurCardFrontSkinId() const override { return m_CurCardFrontSkinId; }
    int CurCardBackSkinId() const override { return m_CurCardBackSkinId; }
    std::string CardBackPath(int skinId) const override { return GetCardBackPath(skinId); }

protected:
    void OnDestroy() override;
};

}  // namespace gin
