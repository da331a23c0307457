/*
 * Keeps the load state, asset and waiting listeners that resource kinds share. StartLoadTask hands
 * the object to ResMgr as a task; FinishLoad or FailTask settles the state, and listeners are
 * called from that change. The reference count decides whether a load is still wanted when its
 * task starts or its download ends, and a count of zero unloads a ready asset. Dependencies are
 * looked up by name in ResMgr whenever they are checked, held or let go.
 */
#include "framework/res/AbstractRes.h"

#include "framework/res/ResLoader.h"
#include "framework/res/ResLog.h"
#include "framework/res/ResMgr.h"

namespace vantor {

void AbstractRes::set_resState(int16_t state) {
    m_ResState = state;
    // The state is written first, so listeners already see a ready resource. The asset must be set
    // before this call.
    if (state == eResState::kReady) NotifyResEvent(true);
}

float AbstractRes::progress() const {
    if (m_ResState == eResState::kLoading) return CalculateProgress();
    return m_ResState == eResState::kReady ? 1.0f : 0.0f;
}

void AbstractRes::RegisteResListener(const ResListener& listener) {
    if (!listener) return;
    if (m_ResState == eResState::kReady) {
        listener(true, this);
        return;
    }
    m_ResListener.Add(listener);
}

void AbstractRes::UnRegisteResListener(const ResListener& listener) {
    if (listener) m_ResListener.Remove(listener);
}

void AbstractRes::LoaderRegisteListener(const ResListener& listener) {
    if (!listener) return;
    if (m_ResState == eResState::kReady) {
        listener(true, this);
        return;
    }
    m_LoaderListener.Add(listener);
}

bool AbstractRes::LoaderUnRegisteListener(const ResListener& listener) {
    return listener && m_LoaderListener.Remove(listener);
}

void AbstractRes::NotifyResEvent(bool result) {
    // Each list is taken before it is called: listeners are one-shot, and a listener may
    // register new ones for a later load.
    auto owners = std::move(m_ResListener);
    m_ResListener.Clear();
    owners.Invoke(result, this);
    // Taken only after the owners' listeners have run, so whatever they add to or remove from the
    // loaders' list still counts in this notification.
    auto loaders = std::move(m_LoaderListener);
    m_LoaderListener.Clear();
    loaders.Invoke(result, this);
}

void AbstractRes::OnResLoadFaild() {
    // Back to waiting before anyone is told, so a listener that starts a new load does not have
    // its state overwritten here.
    m_ResState = eResState::kWaiting;
    NotifyResEvent(false);
}

bool AbstractRes::UnloadImage(bool) { return false; }
bool AbstractRes::LoadSync() { return false; }
void AbstractRes::LoadAsync() {}
const std::vector<std::string>* AbstractRes::GetDependResList() const { return nullptr; }

bool AbstractRes::IsDependResLoadFinish() const {
    const std::vector<std::string>* depends = GetDependResList();
    if (!depends || depends->empty()) return true;
    ResMgr* mgr = ResMgr::S();
    // Without a manager the dependencies cannot be looked up, so they count as not loaded. So does
    // a name for which the manager returns null.
    if (!mgr) return false;
    for (const auto& name : *depends) {
        IRes* res = mgr->GetRes(name, false);
        if (!res || res->resState() != eResState::kReady) return false;
    }
    return true;
}

void AbstractRes::HoldDependRes() {
    const std::vector<std::string>* depends = GetDependResList();
    ResMgr* mgr = ResMgr::S();
    if (!depends || !mgr) return;
    for (auto it = depends->rbegin(); it != depends->rend(); ++it)
        if (IRes* res = mgr->GetRes(*it, false)) res->AddRef();
}

void AbstractRes::UnHoldDependRes() {
    const std::vector<std::string>* depends = GetDependResList();
    ResMgr* mgr = ResMgr::S();
    if (!depends || !mgr) return;
    for (auto it = depends->rbegin(); it != depends->rend(); ++it)
        if (IRes* res = mgr->GetRes(*it, false)) res->SubRef();
}

bool AbstractRes::ReleaseRes() {
    // The listeners go even when a load is running and the result is false, so that load will end
    // without calling them.
    m_ResListener.Clear();
    m_LoaderListener.Clear();
    if (m_ResState == eResState::kLoading) return false;
    if (m_ResState == eResState::kReady) {
        OnReleaseRes();
        m_ResState = eResState::kWaiting;
    }
    return true;
}

void AbstractRes::OnZeroRef() {
    // Unlike in ReleaseRes, the listeners are kept here, so the load can still tell them how it
    // ended.
    if (m_ResState == eResState::kLoading) return;  // the running load sees the zero count
    m_ResListener.Clear();
    m_LoaderListener.Clear();
    if (m_ResState == eResState::kReady) {
        OnReleaseRes();
        m_ResState = eResState::kWaiting;
    }
}

void AbstractRes::AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) {
    // Here this is a plain AbstractRes pointer, so the general overload is chosen. A kind reaches
    // its own overload only by overriding this method.
    if (strategy) strategy->OnSyncLoadFinish(loader, this);
}

void AbstractRes::AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnAsyncLoadFinish(loader, this);
}

void AbstractRes::OnCacheReset() {
    m_Name.clear();
    m_ResListener.Clear();
    m_LoaderListener.Clear();
    m_ResState = eResState::kWaiting;
    // Without this a pooled object would hold on to its old asset until a later load replaced it.
    m_Asset = {};
    ResetRefCount();  // a recycled object starts with no references
}

// The base has nothing to load: it reports the task as finished and leaves the state as it is.
// Kinds with real work override it.
engine::Routine AbstractRes::StartIEnumeratorTask(std::function<void()> finish) {
    if (finish) finish();
    co_return;
}

bool AbstractRes::FinishLoad(std::shared_ptr<void> object, std::type_index type, const std::string& error) {
    if (!object) {
        if (!error.empty()) reslog::Error(error);
        OnResLoadFaild();
        return false;
    }
    // The asset goes in before the state, because setting kReady calls the listeners at once and
    // they may read it.
    set_asset(ResAsset(std::move(object), type));
    set_resState(eResState::kReady);
    return true;
}

bool AbstractRes::TakesDownloadResult(bool result) {
    // Failure is tested before the count, so listeners hear of a failed download even when no
    // references are left.
    if (!result) {
        OnResLoadFaild();
        return false;
    }
    if (refCount() <= 0) {
        m_ResState = eResState::kWaiting;
        return false;
    }
    return true;
}

void AbstractRes::StartLoadTask() {
    // Set before posting: done afterwards, it would overwrite the outcome of a task that finished
    // within the call.
    set_resState(eResState::kLoading);
    if (!PostLoadTask()) OnResLoadFaild();
}

void AbstractRes::FailTask(const std::function<void()>& finish) {
    // The state is settled and the listeners are told before the runner learns that the task is
    // over.
    OnResLoadFaild();
    finish();
}

bool AbstractRes::AbandonIfUnwanted(const std::function<void()>& finish) {
    if (refCount() > 0) return false;
    // This already calls finish, so on true the task must return without calling it a second time.
    FailTask(finish);
    return true;
}

bool AbstractRes::PostLoadTask() {
    ResMgr* mgr = ResMgr::S();
    if (!mgr) return false;
    mgr->PostIEnumeratorTask(this);
    return true;
}

}  // namespace vantor
