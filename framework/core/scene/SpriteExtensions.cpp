/*
 * Resolves a name to a packaged asset by probing for a file under each registered suffix, and
 * looks sprites up first as such an asset and then in a data set. The kind list and the shared
 * handler are process-wide statics that registration and installation change without locking.
 */
#include "framework/core/scene/SpriteExtensions.h"

#include "engine/fs/File.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {

// The suffix is used only to find the file; `load` receives the name without suffix or root
// folder.
struct PackagedKind {
    std::string suffix;
    std::function<ResAsset(const std::string& path)> load;
};

// A static inside the function is built on first use, so registering a kind works even during
// static initialisation.
std::vector<PackagedKind>& Kinds() {
    static std::vector<PackagedKind> kinds = {
        {".sprite.json",
         [](const std::string& path) {
             auto sprite = engine::Resources::LoadSprite(path);
             return sprite ? ResAsset(std::move(sprite)) : ResAsset();
         }},
    };
    return kinds;
}

std::shared_ptr<ISpritesHandler>& HandlerSlot() {
    static std::shared_ptr<ISpritesHandler> handler;
    return handler;
}

}  // namespace

void PackagedResLoader::RegisterErased(const std::string& suffix, std::function<ResAsset(const std::string&)> load) {
    for (auto& k : Kinds()) {
        if (k.suffix == suffix) {
            // Replacing in place keeps the kind's position in the probing order.
            k.load = std::move(load);
            return;
        }
    }
    Kinds().push_back({suffix, std::move(load)});
}

ResAsset PackagedResLoader::LoadSync(const std::string& name) {
    if (name.empty()) {
        Log::e("Res Name Is Null.");
        return {};
    }
    // Only the kind whose file is there is asked, so that looking a name up does not leave a
    // "not found" line for every other kind.
    const std::string base = engine::fs::Join(engine::Resources::RootFolder(), name);
    for (const auto& k : Kinds()) {
        // A file that exists but fails to load does not end the search; the next kind is tried.
        if (!engine::fs::Exists(base + k.suffix)) continue;
        ResAsset asset = k.load(name);
        if (asset.object) return asset;
    }
    Log::e("Failed to Load Res:" + name);
    return {};
}

namespace CustomExtensions {

void SetGlobalSprHandler(std::shared_ptr<ISpritesHandler> handler) { HandlerSlot() = std::move(handler); }
// Non-owning: the pointer is good only while the slot or another owner keeps the handler alive.
ISpritesHandler* GlobalSprHandler() { return HandlerSlot().get(); }

std::shared_ptr<engine::Sprite> FindSprite(ISyncResLoader& loader, const std::string& assetName,
                                           const std::string& spriteName) {
    // The sprite's own name goes first, so a sprite found only in the data set still costs a
    // logged load error.
    if (auto sprite = loader.LoadSync(spriteName).As<engine::Sprite>()) return sprite;
    const ResAsset set = loader.LoadSync(assetName);
    ISpritesHandler* handler = GlobalSprHandler();
    // Success replaces the data set for every user of the shared handler, not just for this
    // lookup.
    if (handler == nullptr || !handler->UseSingleDataSet(set)) return nullptr;
    return handler->FindSprite(spriteName);
}

}  // namespace CustomExtensions

}  // namespace vantor
