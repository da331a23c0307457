#pragma once
// How the UI framework loads what it shows: panel templates, page templates, sprites and
// textures, by resource name, for one owner (a panel entry, a page, the manager itself).
//
//     auto loader = UIResLoader::Allocate("PanelInfo");
//     loader->Add2Load("Resources/UI/Panels/LogoPanel/LogoPanel", [](bool ok, const ResAsset& a) { ... });
//     loader->LoadAsync();
//     ...
//     loader.reset();          // releases what it holds; results still on their way are dropped
//
// Names: "Resources/<path>" is a packaged resource; any other name is an asset name, looked up
// among the packaged resources by its last path segment (the way an asset bundle names its
// assets), else taken as a packaged path. This is the one place that knows where UI resources
// come from: the resource layer's reference-counted loader replaces the packaged resources here.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/ResLoaderService.h"

namespace vantor {

class UIResLoader {
public:
    using Listener = std::function<void(bool ok, const ResAsset& asset)>;

    static std::unique_ptr<UIResLoader> Allocate(std::string loaderName);
    ~UIResLoader();
    UIResLoader(const UIResLoader&) = delete;
    UIResLoader& operator=(const UIResLoader&) = delete;

    const std::string& loaderName() const { return m_LoaderName; }

    // Queues a name (first in the queue unless lastOrder); an empty name is refused with the
    // error "Res Name Is Null.".
    bool Add2Load(const std::string& name, Listener listener = nullptr, bool lastOrder = true);
    // Starts loading what is queued. Each listener runs from a later frame, never inside this
    // call; `allDone` after the last one (at once when nothing is queued).
    void LoadAsync(std::function<void()> allDone = nullptr);
    // Loads a name now and holds it; an empty asset (logged) when nothing of that name exists.
    ResAsset LoadSync(const std::string& name);
    // Lets go of a held resource, or of all of them (queued loads are dropped too).
    void ReleaseRes(const std::string& name);
    void ReleaseAllRes();

    size_t heldCount() const { return m_Held.size(); }
    // Loaders alive now (diagnostics and tests).
    static int activeLoaderCount();
    // Where a resource name is found among the packaged resources ("" when nowhere).
    static std::string PackagedPath(const std::string& name);

private:
    explicit UIResLoader(std::string loaderName);
    struct Item {
        std::string name;
        Listener listener;
    };
    struct Held {
        std::string name;
        ResAsset asset;
    };
    void Deliver(const std::string& name, const ResAsset& asset, const Listener& listener);

    std::string m_LoaderName;
    std::vector<Item> m_WaitLoadList;
    std::vector<Held> m_Held;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace vantor
