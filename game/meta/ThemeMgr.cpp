#include "game/meta/ThemeMgr.h"

namespace gin {

std::string ThemeMgr::GetCardBackPath(int skinId) {
    return "GinRummy/Cards/ThemesIcon/card_back/" + std::to_string(skinId) + "/back";
}

void ThemeMgr::OnSingletonInit() { ICardSkinSource::SetCurrent(this); }

// Unregisters only if this object is still the current source, so a source installed later stays
// in place.
void ThemeMgr::OnDestroy() {
    if (ICardSkinSource::Current() == this) ICardSkinSource::SetCurrent(nullptr);
}

}  // namespace gin
