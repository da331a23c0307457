#pragma once
// Looks sprites up by name over an ordered array of sprite data sets; the later sets take
// precedence, so a set added last can override the sprites of the ones before it.
//
// The framework core's sprite lookup (CustomExtensions::FindSprite) shares one handler; the
// start-up installs it with InstallSpriteLookup. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/scene/SpriteExtensions.h"
#include "framework/ui/SpritesData.h"

namespace vantor {

class SpritesHandler : public ISpritesHandler {
public:
    SpritesHandler() = default;
    explicit SpritesHandler(std::vector<std::shared_ptr<SpritesData>> data) : m_SpritesData(std::move(data)) {}

    void SetData(std::vector<std::shared_ptr<SpritesData>> data) { m_SpritesData = std::move(data); }
    const std::vector<std::shared_ptr<SpritesData>>& spritesData() const { return m_SpritesData; }

    // From the last set to the first, skipping empty entries; the first sprite found, or null.
    std::shared_ptr<engine::Sprite> FindSprite(const std::string& spriteName) const override;
    // A SpritesData asset becomes the only set.
    bool UseSingleDataSet(const ResAsset& asset) override;

    // Start-up, once: registers the sprite data set kind with the packaged resources and the
    // packaged loader, and installs a fresh shared handler for CustomExtensions::FindSprite.
    static void InstallSpriteLookup();

private:
    std::vector<std::shared_ptr<SpritesData>> m_SpritesData;
};

}  // namespace vantor
