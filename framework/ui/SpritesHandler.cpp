#include "framework/ui/SpritesHandler.h"

namespace vantor {

std::shared_ptr<engine::Sprite> SpritesHandler::FindSprite(const std::string& spriteName) const {
    for (auto it = m_SpritesData.rbegin(); it != m_SpritesData.rend(); ++it) {
        if (!*it) continue;
        if (auto sprite = (*it)->Find(spriteName)) return sprite;
    }
    return nullptr;
}

bool SpritesHandler::UseSingleDataSet(const ResAsset& asset) {
    auto data = asset.As<SpritesData>();
    if (!data) return false;
    m_SpritesData = {std::move(data)};
    return true;
}

void SpritesHandler::InstallSpriteLookup() {
    SpritesData::RegisterResourceKind();
    PackagedResLoader::RegisterKind<SpritesData>(SpritesData::kSuffix);
    CustomExtensions::SetGlobalSprHandler(std::make_shared<SpritesHandler>());
}

}  // namespace vantor
