#pragma once
// The framework's sprite lookup by name: a packaged sprite of that name, or else the sprite of
// that name inside a packaged sprite data set.
//
//     PackagedResLoader loader;
//     auto back = CustomExtensions::FindSprite(loader, "Atlas/CardBacks", "back_blue");
//
// Sprite data sets belong to the UI framework, which is built on top of the core. The core
// reaches them through two seams that the UI layer fills at start-up
// (vantor::SpritesHandler::InstallSpriteLookup):
//   - ISpritesHandler, the shared handler that every FindSprite falls back to;
//   - PackagedResLoader::RegisterKind, which teaches the packaged loader the sprite data set kind.
// Until then FindSprite finds packaged sprites only. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "framework/core/base/ResLoaderService.h"

namespace vantor {

// Synchronous loading by name: what the sprite lookup needs of a loader. The resource layer's
// loaders implement it; PackagedResLoader is the packaged-resources form.
class ISyncResLoader {
public:
    virtual ~ISyncResLoader() = default;
    // The named resource, loaded now, whatever its kind; an empty asset after the error
    // "Failed to Load Res:" followed by the name when nothing of a known kind has that name.
    virtual ResAsset LoadSync(const std::string& name) = 0;
};

// Loads from the packaged resources (engine::Resources), trying the registered kinds in order
// of registration. Sprites are known from the start. Kinds are process-wide.
class PackagedResLoader final : public ISyncResLoader {
public:
    ResAsset LoadSync(const std::string& name) override;

    // Teaches every packaged loader the kind T, whose files end in `suffix` and which is
    // registered with engine::Resources under that suffix. Registering a suffix again replaces
    // the earlier entry.
    template <class T>
    static void RegisterKind(const std::string& suffix) {
        RegisterErased(suffix, [](const std::string& path) {
            auto asset = engine::Resources::Load<T>(path);
            return asset ? ResAsset(std::move(asset)) : ResAsset();
        });
    }

private:
    static void RegisterErased(const std::string& suffix, std::function<ResAsset(const std::string& path)> load);
};

// The UI framework's sprite handler as the core sees it.
class ISpritesHandler {
public:
    virtual ~ISpritesHandler() = default;
    // When `asset` is a sprite data set: makes it the handler's only data set and returns true.
    // Otherwise false, and the handler keeps what it had.
    virtual bool UseSingleDataSet(const ResAsset& asset) = 0;
    // The sprite of that name in the handler's data sets (the last set first), or null.
    virtual std::shared_ptr<engine::Sprite> FindSprite(const std::string& spriteName) const = 0;
};

namespace CustomExtensions {

// The handler shared by every FindSprite; null until the UI framework installs one. Installing
// null removes it (tests).
void SetGlobalSprHandler(std::shared_ptr<ISpritesHandler> handler);
ISpritesHandler* GlobalSprHandler();

// The resource named `spriteName` when it is a sprite. Otherwise, when the resource named
// `assetName` is a sprite data set, that set becomes the only data set of the shared handler and
// the result is the handler's sprite named `spriteName`. Null in every other case (the loader
// has logged what it could not load).
std::shared_ptr<engine::Sprite> FindSprite(ISyncResLoader& loader, const std::string& assetName,
                                           const std::string& spriteName);

}  // namespace CustomExtensions

}  // namespace vantor
