#pragma once
// The base of every resource kind: one shared, reference-counted object per resource name,
// owned by the registry (ResMgr) and referenced by loaders (ResLoader).
//
// A resource is kWaiting until a load starts, kLoading while it runs, and kReady once its asset
// is there; a failed load returns it to kWaiting and tells its listeners false. Listeners are
// one-shot: owners' listeners first, then loaders' ones, each list taken and cleared before it
// is called. A listener registered on a ready resource is called at once with true and not kept.
// When the last reference goes, a ready resource unloads its asset at once; a loading one lets
// its running load notice the zero count. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/base/RefCounter.h"
#include "framework/core/base/ResLoaderService.h"

namespace vantor {

struct eResState {
    static constexpr int16_t kWaiting = 0;
    static constexpr int16_t kLoading = 1;
    static constexpr int16_t kReady = 2;
    static constexpr int16_t kDisposing = 4;  // declared for completeness; never set
    static bool isReady(int16_t state) { return state == kReady; }
};

// The kind of a listed resource (the asset type of a resource list entry).
struct eResType {
    static constexpr int16_t kAssetBundle = 0;
    static constexpr int16_t kABAsset = 1;
    static constexpr int16_t kABScene = 2;
    static constexpr int16_t kInternal = 3;
    static constexpr int16_t kNetImageRes = 4;
    static constexpr int16_t kHotUpdateRes = 5;
};

class AbstractRes;
class AssetBundleRes;
class AssetRes;
class InternalRes;
class ResLoader;

// The resource interface is the base class itself; every kind derives it.
using IRes = AbstractRes;

// (result, resource). Comparable, so a loader can take off the handler it put on.
using ResListener = engine::Delegate<void(bool, IRes*)>;

// Hooks a loader calls when each resource and all resources have loaded; one overload per kind
// family (bundle scenes use the bundle-asset one, downloads the general one).
class IResLoaderStrategy {
public:
    virtual ~IResLoaderStrategy() = default;
    virtual void OnAllTaskFinish(ResLoader* loader) = 0;
    virtual void OnSyncLoadFinish(ResLoader* loader, IRes* res) = 0;
    virtual void OnSyncLoadFinish(ResLoader* loader, AssetBundleRes* res) = 0;
    virtual void OnSyncLoadFinish(ResLoader* loader, AssetRes* res) = 0;
    virtual void OnSyncLoadFinish(ResLoader* loader, InternalRes* res) = 0;
    virtual void OnAsyncLoadFinish(ResLoader* loader, IRes* res) = 0;
    virtual void OnAsyncLoadFinish(ResLoader* loader, AssetBundleRes* res) = 0;
    virtual void OnAsyncLoadFinish(ResLoader* loader, AssetRes* res) = 0;
    virtual void OnAsyncLoadFinish(ResLoader* loader, InternalRes* res) = 0;
};

// A load task stepped once per frame by the resource manager's runner.
class IEnumeratorTask {
public:
    virtual ~IEnumeratorTask() = default;
    // The routine of the task; it calls `finish` exactly once, on success and on failure.
    virtual engine::Routine StartIEnumeratorTask(std::function<void()> finish) = 0;
};

class AbstractRes : public RefCounter, public ICacheAble, public ICacheType, public IEnumeratorTask {
public:
    ~AbstractRes() override = default;

    const std::string& name() const { return m_Name; }
    int16_t resState() const { return m_ResState; }
    // Setting kReady notifies the listeners with true.
    void set_resState(int16_t state);
    const ResAsset& asset() const { return m_Asset; }
    void set_asset(ResAsset asset) { m_Asset = std::move(asset); }
    virtual ResAsset rawAsset() const { return {}; }
    // CalculateProgress() while loading, 1 when ready, else 0.
    float progress() const;

    void RegisteResListener(const ResListener& listener);
    void UnRegisteResListener(const ResListener& listener);
    void LoaderRegisteListener(const ResListener& listener);
    // Whether the listener was waiting.
    bool LoaderUnRegisteListener(const ResListener& listener);

    virtual bool UnloadImage(bool flag);
    virtual bool LoadSync();
    virtual void LoadAsync();
    // Names of the resources this one needs loaded first; null when none.
    virtual const std::vector<std::string>* GetDependResList() const;
    bool IsDependResLoadFinish() const;
    // Clears the listeners and unloads a ready asset; false while a load runs.
    bool ReleaseRes();
    virtual void AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy);
    virtual void AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy);

    // One reference on every registered dependency (from the last to the first), and back.
    void HoldDependRes();
    void UnHoldDependRes();

    // Pooling.
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void set_cacheFlag(bool value) override { m_CacheFlag = value; }
    void Recycle2Cache() override {}

    engine::Routine StartIEnumeratorTask(std::function<void()> finish) override;

    // Listeners waiting (tests, dumps).
    size_t listenerCount() const { return m_ResListener.size() + m_LoaderListener.size(); }

protected:
    void SetName(std::string name) { m_Name = std::move(name); }
    void OnZeroRef() override;
    virtual float CalculateProgress() const { return 0; }
    virtual void OnReleaseRes() {}
    void NotifyResEvent(bool result);
    // Back to kWaiting, listeners told false.
    void OnResLoadFaild();
    // Hands the resource's task to the runner; false (the load failed at once) when there is
    // no resource manager (the application quits).
    bool PostLoadTask();
    // kLoading, and the task handed to the runner (failing at once without a runner).
    void StartLoadTask();
    // Load tasks: fails (listeners told false) and finishes the task.
    void FailTask(const std::function<void()>& finish);
    // The first part of a download's result: false fails it, and a resource nobody holds any more
    // goes back to waiting without a word. True when the result is to be taken.
    bool TakesDownloadResult(bool result);
    // At a task's start: a resource nobody holds any more fails at once, without its work being
    // started. True when it did.
    bool AbandonIfUnwanted(const std::function<void()>& finish);
    // The end of a load: ready with the object as its asset, or, without one, failed after the
    // error line `error` (none when empty). Returns whether it is ready.
    bool FinishLoad(std::shared_ptr<void> object, std::type_index type, const std::string& error);
    // An object of kind T from the pool of its kind, named `name`.
    template <class T>
    static T* FromPool(const std::string& name) {
        T* res = ObjectPool<T>::S().Allocate();
        if (res) static_cast<AbstractRes*>(res)->SetName(name);
        return res;
    }
    // Returns `self` to the pool of its kind, or deletes it when the pool is full.
    template <class T>
    static void RecycleTo(T* self) {
        if (!ObjectPool<T>::S().Recycle(self)) delete self;
    }

private:
    std::string m_Name;
    int16_t m_ResState = eResState::kWaiting;
    bool m_CacheFlag = false;
    ResAsset m_Asset;
    engine::MulticastDelegate<void(bool, IRes*)> m_ResListener;
    engine::MulticastDelegate<void(bool, IRes*)> m_LoaderListener;
};

}  // namespace vantor
