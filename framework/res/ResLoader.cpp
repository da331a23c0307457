/*
 * Takes resources from a queued name to a held reference and back again. Add2LoadImpl gets the
 * object from ResMgr, queues its dependencies and passes it to AddRes2Array, which takes one
 * reference and puts an object that is not ready into the wait list. m_LoadingCount covers queued
 * resources as well as those started asynchronously that have not reported back. LoadSync drains
 * the queue in one loop, while DoLoadAsync starts what it can and OnResLoadFinish triggers further
 * passes until the count reaches zero. Releasing drops the reference and marks the registry for
 * its sweep.
 */
#include "framework/res/ResLoader.h"

#include <algorithm>

#include "framework/core/scene/MonoSingleton.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/PathHelper.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResLog.h"
#include "framework/res/ResMgr.h"

namespace vantor {

std::vector<ResLoader*>& ResLoader::ActiveList() {
    static auto* list = new std::vector<ResLoader*>();  // lives for the whole run
    return *list;
}

IResLoaderStrategy* ResLoader::DefaultStrategy() {
    static auto* strategy = new DefaultLoaderStrategy();
    return strategy;
}

ResLoader* ResLoader::Allocate(const std::string& loaderName, IResLoaderStrategy* strategy) {
    ResLoader* loader = ObjectPool<ResLoader>::S().Allocate();
    if (!loader) return nullptr;
    loader->m_LoaderName = loaderName;
    loader->m_Strategy = strategy ? strategy : DefaultStrategy();
    // OnCacheReset takes the entry out again, so a loader counts as active from here until it is
    // recycled.
    ActiveList().push_back(loader);
    return loader;
}

void ResLoader::DumpAllResLoaderState() {
    std::string s = "## BEGIN DUMP ALL ResLoader State\n# ActiveCount:" + std::to_string(activeResLoaderCount());
    for (const ResLoader* l : ActiveList()) s += "\n    #LoaderName:" + l->m_LoaderName;
    s += "\n## END DUMP ALL ResLoader State";
    reslog::Info(s);
}

// No SubRef and no unregistering here: ResMgr deletes the resource objects right after this call,
// so the loaders must simply lose their pointers. The loaders themselves stay active and keep
// their name and strategy.
void ResLoader::ForgetAllResources() {
    for (ResLoader* l : ActiveList()) {
        l->m_ResArray.clear();
        l->m_WaitLoadList.clear();
        l->m_CallbackRecardList.clear();
        l->m_LoadingCount = 0;
        l->m_Listener = nullptr;
    }
}

IRes* ResLoader::FindHeld(const std::string& name) const {
    for (IRes* r : m_ResArray)
        if (r->name() == name) return r;
    return nullptr;
}

bool ResLoader::Add2Load(const std::string& name, Listener listener, bool lastOrder) {
    return Add2LoadImpl(name, std::move(listener), lastOrder, false);
}

void ResLoader::Add2Load(const std::vector<std::string>& names) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) Add2Load(*it, nullptr, true);
}

bool ResLoader::Add2LoadImpl(const std::string& name, Listener listener, bool lastOrder, bool listedOnly) {
    if (name.empty()) {
        reslog::Error("Res Name Is Null.");
        return false;
    }
    auto record = [this](IRes* res, Listener l) {
        if (!l) return;
        const ResListener wrapped = ResListener::FromCallable(std::move(l));
        // The record lets a later release unregister the listener. It is stored before the
        // registration because a resource that is ready may call the listener at once.
        m_CallbackRecardList.push_back({wrapped, res});
        res->RegisteResListener(wrapped);
    };
    // A held name gains a listener but no second reference or queue entry, so one ReleaseRes
    // undoes repeated Add2Load calls for it.
    if (IRes* held = FindHeld(name)) {
        record(held, std::move(listener));
        return true;
    }
    ResMgr* mgr = ResMgr::S();
    IRes* res = mgr ? mgr->GetRes(name, true, listedOnly) : nullptr;
    if (!res) return false;
    record(res, std::move(listener));
    // Dependencies come from the resource lists, so they are created only as listed kinds.
    if (const std::vector<std::string>* depends = res->GetDependResList()) {
        const std::vector<std::string> copy = *depends;
        for (const auto& d : copy) Add2LoadImpl(d, nullptr, true, true);
    }
    AddRes2Array(res, lastOrder);
    return true;
}

void ResLoader::AddRes2Array(IRes* res, bool lastOrder) {
    // A listener that ran at once in Add2LoadImpl may have queued this name already; checking
    // again keeps it to one reference per loader.
    if (FindHeld(res->name())) return;
    res->AddRef();
    m_ResArray.push_back(res);
    // A ready resource is held but neither queued nor counted. Past this line, the count and the
    // queue must grow together.
    if (res->resState() == eResState::kReady) return;
    ++m_LoadingCount;
    if (lastOrder) m_WaitLoadList.push_back(res);
    else m_WaitLoadList.push_front(res);
}

void ResLoader::LoadSync() {
    // Each resource is popped before it loads because the strategy may push more names to the
    // front, and the loop picks those up next. The count drops even when a load fails, so a
    // failure does not leave the loader waiting.
    while (!m_WaitLoadList.empty()) {
        IRes* res = m_WaitLoadList.front();
        m_WaitLoadList.pop_front();
        --m_LoadingCount;
        if (res->LoadSync()) res->AcceptLoaderStrategySync(this, m_Strategy);
    }
    m_Strategy->OnAllTaskFinish(this);
}

// Loads the whole queue, not just this name. The error depends on the registry having no such
// resource; one that exists but failed to load returns whatever its asset() holds.
ResAsset ResLoader::LoadSync(const std::string& name) {
    Add2Load(name, nullptr, true);
    LoadSync();
    ResMgr* mgr = ResMgr::S();
    IRes* res = mgr ? mgr->GetRes(name, false) : nullptr;
    if (!res) {
        reslog::Error("Failed to Load Res:" + name);
        return {};
    }
    return res->asset();
}

void ResLoader::LoadAsync(std::function<void()> listener) {
    m_Listener = std::move(listener);
    DoLoadAsync();
}

void ResLoader::CompleteLoad() {
    // The listener is moved out and the member cleared before the call, so a listener that starts
    // another LoadAsync does not have its new listener wiped afterwards.
    auto listener = std::move(m_Listener);
    m_Listener = nullptr;
    if (listener) listener();
}

void ResLoader::DoLoadAsync() {
    if (m_LoadingCount == 0) {
        CompleteLoad();
        return;
    }
    // A resource's load may finish (and run another pass) inside its LoadAsync, so the queue
    // is searched afresh for the first startable resource each time instead of being walked.
    for (;;) {
        auto it = std::find_if(m_WaitLoadList.begin(), m_WaitLoadList.end(),
                               [this](IRes* r) { return DependenciesSettled(r); });
        if (it == m_WaitLoadList.end()) break;
        IRes* res = *it;
        m_WaitLoadList.erase(it);
        if (res->resState() == eResState::kReady) {
            --m_LoadingCount;  // another loader finished it meanwhile
            continue;
        }
        // Registration comes first because LoadAsync may finish inside the call. The count stays
        // up until OnResLoadFinish lowers it.
        res->LoaderRegisteListener(LoaderListener());
        res->LoadAsync();
    }
    // Covers a pass that ends without a finish call. With two queued resources both made ready by
    // another loader, the count goes 2, 1, 0 in the loop and completion has to come from here. If
    // a nested pass has completed already, m_Listener is empty and the call does nothing.
    if (m_LoadingCount == 0) CompleteLoad();
}

bool ResLoader::DependenciesSettled(const IRes* res) const {
    if (res->IsDependResLoadFinish()) return true;
    // A dependency that failed (or that no kind could create) will never be ready; waiting for
    // it would keep the load from ever completing, so the resource starts and fails itself.
    ResMgr* mgr = ResMgr::S();
    for (const auto& name : *res->GetDependResList()) {
        IRes* d = mgr ? mgr->GetRes(name, false) : nullptr;
        if (!d || d->resState() == eResState::kReady) continue;
        if (d->resState() == eResState::kLoading) return false;
        // A dependency still in this queue has not been tried yet. One that is neither ready,
        // loading nor queued here has ended without success and no longer holds the resource back.
        if (std::find(m_WaitLoadList.begin(), m_WaitLoadList.end(), d) != m_WaitLoadList.end()) return false;
    }
    return true;
}

void ResLoader::OnResLoadFinish(bool, IRes* res) {
    --m_LoadingCount;
    // The hook runs before the count is tested so that it can extend the load. If a single bundle
    // takes the count from 1 to 0 and the strategy queues three assets that are not ready, the
    // count is 3 and another pass follows instead of completion.
    res->AcceptLoaderStrategyAsync(this, m_Strategy);
    if (m_LoadingCount > 0) {
        DoLoadAsync();
        return;
    }
    // The records are dropped without unregistering, since nothing is left loading. The owner's
    // listener comes last because it may recycle this loader.
    RemoveAllCallbacks(false);
    m_Strategy->OnAllTaskFinish(this);
    CompleteLoad();
}

void ResLoader::CallBackWrap::Release() const {
    if (m_Res) m_Res->UnRegisteResListener(m_Listener);
}

void ResLoader::RemoveAllCallbacks(bool release) {
    if (release)
        for (const auto& w : m_CallbackRecardList) w.Release();
    m_CallbackRecardList.clear();
}

void ResLoader::ReleaseRes(const std::string& name) {
    if (name.empty()) return;
    ResMgr* mgr = ResMgr::S();
    IRes* res = mgr ? mgr->GetRes(name, false) : nullptr;
    if (!res) return;
    // A pending resource is either still queued or already started with the loader's listener
    // registered. The flag merges both cases so that the count drops once.
    bool counted = false;
    if (auto it = std::find(m_WaitLoadList.begin(), m_WaitLoadList.end(), res); it != m_WaitLoadList.end()) {
        m_WaitLoadList.erase(it);
        counted = true;
    }
    auto held = std::find(m_ResArray.begin(), m_ResArray.end(), res);
    if (held != m_ResArray.end()) {
        // A resource whose load this loader is waiting for no longer counts as loading either,
        // or the loader would wait for it for ever.
        if (res->LoaderUnRegisteListener(LoaderListener())) counted = true;
        m_ResArray.erase(held);
        res->SubRef();
        mgr->SetResMapDirty();
    }
    // With two loads pending, releasing one gives 1 and keeps the completion listener; releasing
    // the other gives 0 and drops it uncalled.
    if (counted && --m_LoadingCount <= 0) {
        m_LoadingCount = 0;
        m_Listener = nullptr;  // nothing left to load: the pending listener is dropped
    }
}

void ResLoader::ReleaseRes(const std::vector<std::string>& names) {
    for (auto it = names.rbegin(); it != names.rend(); ++it) ReleaseRes(*it);
}

void ResLoader::ReleaseAllRes() {
    if (MonoSingleton::isApplicationQuit()) return;  // nothing is unloaded while the engine tears down
    m_Listener = nullptr;
    m_LoadingCount = 0;
    m_WaitLoadList.clear();
    if (!m_ResArray.empty()) {
        // The array is emptied before the references go, so a call that comes back into this
        // loader meanwhile finds nothing held.
        const std::vector<IRes*> held = std::move(m_ResArray);
        m_ResArray.clear();
        for (IRes* res : held) {
            res->LoaderUnRegisteListener(LoaderListener());
            res->SubRef();
        }
        if (ResMgr* mgr = ResMgr::S()) mgr->SetResMapDirty();
    }
    // The records still point at resources whose reference was just dropped. This relies on the
    // registry keeping such objects until its sweep in ResMgr::Update.
    RemoveAllCallbacks(true);
}

void ResLoader::UnloadImage(bool flag) {
    // Walking from the end keeps the indices still to be visited valid when an entry is erased. A
    // resource whose UnloadImage returns false stays held.
    for (size_t i = m_ResArray.size(); i-- > 0;) {
        IRes* res = m_ResArray[i];
        if (!res->UnloadImage(flag)) continue;
        if (auto it = std::find(m_WaitLoadList.begin(), m_WaitLoadList.end(), res); it != m_WaitLoadList.end()) {
            m_WaitLoadList.erase(it);
            --m_LoadingCount;
        }
        for (auto it = m_CallbackRecardList.begin(); it != m_CallbackRecardList.end();) {
            if (it->IsRes(res)) {
                it->Release();
                it = m_CallbackRecardList.erase(it);
            } else {
                ++it;
            }
        }
        res->LoaderUnRegisteListener(LoaderListener());
        m_ResArray.erase(m_ResArray.begin() + static_cast<std::ptrdiff_t>(i));
        res->SubRef();
    }
    if (ResMgr* mgr = ResMgr::S()) mgr->SetResMapDirty();
}

// Adds the share of resources no longer loading to the partial progress of the queued ones. With 4
// held, 2 queued at 0.5 and 0.0 and none in flight, that is 0.25 * 2 + 0.25 * 0.5 = 0.625.
float ResLoader::progress() const {
    if (m_WaitLoadList.empty() || m_ResArray.empty()) return 1.0f;
    const float unit = 1.0f / static_cast<float>(m_ResArray.size());
    float p = unit * static_cast<float>(static_cast<int>(m_ResArray.size()) - m_LoadingCount);
    for (const IRes* r : m_WaitLoadList) p += unit * r->progress();
    return p;
}

// True for a loader that holds nothing; false while a held resource is unfinished or has failed.
bool ResLoader::IsAllResLoadSuccess() const {
    return std::all_of(m_ResArray.begin(), m_ResArray.end(),
                       [](const IRes* r) { return r->resState() == eResState::kReady; });
}

void ResLoader::Dump() const {
    for (const IRes* r : m_ResArray) reslog::Info("Res:" + r->name());
}

void ResLoader::Recycle2Cache() { ObjectPool<ResLoader>::S().Recycle(this); }

void ResLoader::Dispose() { ReleaseAllRes(); }

// The strategy stays null until Allocate sets it again, so a recycled loader must not load before
// that.
void ResLoader::OnCacheReset() {
    std::erase(ActiveList(), this);
    ReleaseAllRes();
    m_Strategy = nullptr;
}

UILoaderStrategy& UILoaderStrategy::S() {
    static auto* strategy = new UILoaderStrategy();
    return *strategy;
}

namespace {
// Pushing to the front from last to first leaves the queue in bundle order: for a, b, c the pushes
// are c, b, a and the queue starts a, b, c, ahead of what was waiting. Without a loaded bundle
// nothing is queued.
void QueueBundleAssets(ResLoader* loader, AssetBundleRes* res) {
    const auto bundle = res ? res->assetBundle() : nullptr;
    if (!loader || !bundle) return;
    const std::vector<std::string> paths = bundle->GetAllAssetNames();
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        loader->Add2Load(PathHelper::FullAssetPath2Name(*it), nullptr, false);
}
}  // namespace

void UILoaderStrategy::OnSyncLoadFinish(ResLoader* loader, AssetBundleRes* res) { QueueBundleAssets(loader, res); }
void UILoaderStrategy::OnAsyncLoadFinish(ResLoader* loader, AssetBundleRes* res) { QueueBundleAssets(loader, res); }

}  // namespace vantor
