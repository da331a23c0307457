#pragma once
// An owner's handle on resources: it queues names, loads them (synchronously, or asynchronously
// with one completion call), holds one reference on each, and releases them when the owner is
// done. Dependencies (a bundle before the assets in it) are queued first and, in an
// asynchronous load, a resource starts only once its dependencies are ready.
//
//     ResLoader* loader = ResLoader::Allocate("PanelInfo");
//     loader->Add2Load("GamingPanel", [](bool ok, IRes* res) { ... });  // a bundle asset
//     loader->LoadAsync([] { ... });                                      // once, when all are done
//     ...
//     loader->Recycle2Cache();   // releases everything it holds; do not use it afterwards
//
// A failed resource still completes the load; owners learn of it through their listeners or
// IsAllResLoadSuccess(). Loaders are pooled. Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "framework/core/collections/ObjectPool.h"
#include "framework/res/AbstractRes.h"

namespace vantor {

class ResLoader final : public ICacheAble, public ICacheType {
public:
    using Listener = std::function<void(bool, IRes*)>;

    // A pooled loader named `loaderName`, with `strategy` or the shared default one.
    static ResLoader* Allocate(const std::string& loaderName, IResLoaderStrategy* strategy = nullptr);
    static int activeResLoaderCount() { return static_cast<int>(ActiveList().size()); }
    static void DumpAllResLoaderState();

    ResLoader() = default;
    ResLoader(const ResLoader&) = delete;
    ResLoader& operator=(const ResLoader&) = delete;

    // Queues a name (at the end of the queue, or at its front when !lastOrder). The listener is
    // called once with the result, at once when the resource is ready already. False for an
    // empty name (error "Res Name Is Null.") or a name no kind accepts.
    bool Add2Load(const std::string& name, Listener listener = nullptr, bool lastOrder = true);
    // Each name from the last to the first, at the end of the queue, without listener.
    void Add2Load(const std::vector<std::string>& names);

    void LoadSync();
    // Queues, loads and returns the asset; empty (error "Failed to Load Res:") when the name
    // gives no resource.
    ResAsset LoadSync(const std::string& name);
    // Starts an asynchronous load; `listener` (replacing an earlier one) runs once when nothing
    // is loading any more, at once when nothing needs loading.
    void LoadAsync(std::function<void()> listener = nullptr);

    void ReleaseRes(const std::string& name);
    void ReleaseRes(const std::vector<std::string>& names);
    void ReleaseAllRes();
    // Lets go of the bundles among the held resources; with `flag` their loaded assets go too
    // when a bundle unloads.
    void UnloadImage(bool flag);

    float progress() const;
    bool IsAllResLoadSuccess() const;
    const std::string& loaderName() const { return m_LoaderName; }
    int loadingCount() const { return m_LoadingCount; }
    size_t heldCount() const { return m_ResArray.size(); }
    void Dump() const;

    // Releases what it holds and returns the loader to its pool.
    void Recycle2Cache() override;
    void Dispose();
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void set_cacheFlag(bool value) override { m_CacheFlag = value; }

    // Every active loader forgets its resources without releasing them (the registry that owns
    // them is going away).
    static void ForgetAllResources();

private:
    struct CallBackWrap {
        ResListener m_Listener;
        IRes* m_Res = nullptr;
        bool IsRes(const IRes* res) const { return res && m_Res && res->name() == m_Res->name(); }
        void Release() const;
    };

    static std::vector<ResLoader*>& ActiveList();
    static IResLoaderStrategy* DefaultStrategy();

    bool Add2LoadImpl(const std::string& name, Listener listener, bool lastOrder, bool listedOnly);
    void AddRes2Array(IRes* res, bool lastOrder);
    void DoLoadAsync();
    // Every dependency is ready, or has finished without becoming so.
    bool DependenciesSettled(const IRes* res) const;
    void OnResLoadFinish(bool result, IRes* res);
    void RemoveAllCallbacks(bool release);
    void CompleteLoad();
    IRes* FindHeld(const std::string& name) const;
    ResListener LoaderListener() { return ResListener(this, &ResLoader::OnResLoadFinish); }

    std::vector<IRes*> m_ResArray;
    std::list<IRes*> m_WaitLoadList;
    std::function<void()> m_Listener;
    IResLoaderStrategy* m_Strategy = nullptr;
    bool m_CacheFlag = false;
    int32_t m_LoadingCount = 0;
    std::list<CallBackWrap> m_CallbackRecardList;
    std::string m_LoaderName;
};

// Strategies: hooks called as resources finish. All empty here.
class AbstractResLoaderStrategy : public IResLoaderStrategy {
public:
    void OnAllTaskFinish(ResLoader*) override {}
    void OnSyncLoadFinish(ResLoader*, IRes*) override {}
    void OnSyncLoadFinish(ResLoader*, AssetBundleRes*) override {}
    void OnSyncLoadFinish(ResLoader*, AssetRes*) override {}
    void OnSyncLoadFinish(ResLoader*, InternalRes*) override {}
    void OnAsyncLoadFinish(ResLoader*, IRes*) override {}
    void OnAsyncLoadFinish(ResLoader*, AssetBundleRes*) override {}
    void OnAsyncLoadFinish(ResLoader*, AssetRes*) override {}
    void OnAsyncLoadFinish(ResLoader*, InternalRes*) override {}
};

class DefaultLoaderStrategy final : public AbstractResLoaderStrategy {};

// Loads every asset of a bundle once the bundle has loaded: each asset path, from the last to
// the first, goes to the front of the same loader's queue under its asset name.
class UILoaderStrategy final : public AbstractResLoaderStrategy {
public:
    static UILoaderStrategy& S();
    using AbstractResLoaderStrategy::OnAsyncLoadFinish;
    using AbstractResLoaderStrategy::OnSyncLoadFinish;
    void OnSyncLoadFinish(ResLoader* loader, AssetBundleRes* res) override;
    void OnAsyncLoadFinish(ResLoader* loader, AssetBundleRes* res) override;
};

}  // namespace vantor
