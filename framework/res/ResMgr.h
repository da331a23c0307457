#pragma once
// The resource registry: one resource object per name, created by the factory on first request,
// shared by every loader that queues the name, and swept (unloaded, forgotten and pooled) once
// per frame after a release left it without references. It also runs the asynchronous load
// tasks, at most eight at once, and at start-up reloads the resource lists (packaged, then
// downloaded) with the new-install check that discards downloaded bundles older than the ones
// of a newly installed application.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/diagnostics/TimeDebugger.h"
#include "framework/res/AbstractRes.h"

namespace vantor {

class ResMgr : public TMonoSingleton<ResMgr> {
public:
    // Player-preference keys of the new-install check.
    static constexpr const char* INNER_RES_BUILDTIME = "eirv_1988520905";
    static constexpr const char* INNER_RES_PACKAGE = "eirp_1988520905";
    static constexpr int kMaxTaskCount = 8;

    ResMgr();
    ~ResMgr() override;

    // Start-up: loads the resource lists (ReloadABTable) and makes the framework core's loaders
    // and memory counters this layer's ones.
    void InitResMgr();
    // Reads every packaged list, runs the new-install check, reads every downloaded list (a
    // newer one replaces the packaged list of its group) and activates the language "cn".
    void ReloadABTable();

    // The registered resource; with createNew, one the factory makes for the name. With
    // listedOnly, only a name of the resource lists is created (never by prefix): names that
    // came from a list (dependencies) must not turn into network or file fetches.
    IRes* GetRes(const std::string& name, bool createNew, bool listedOnly = false);
    template <class T>
    T* GetRes(const std::string& name) {
        return dynamic_cast<T*>(GetRes(name, false));
    }
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& name) {
        IRes* res = GetRes(name, false);
        return res ? res->asset().As<T>() : nullptr;
    }

    void PostIEnumeratorTask(IEnumeratorTask* task);
    // Starts a routine at once on the manager, outside the task limit.
    void PostEnumeratorTask(std::function<engine::Routine()> make);
    void PostIEnumerator(engine::Routine routine);

    void SetResMapDirty() { m_IsResMapDirty = true; }
    int totalResCount() const { return static_cast<int>(m_ResList.size()); }
    int runningTaskCount() const { return m_CurrentTaskCount; }
    size_t waitingTaskCount() const { return m_IEnumeratorTaskStack.size(); }
    void Dump() const;
    TimeDebugger& timeDebugger();

    // Unloads, forgets and pools every resource without references that is not loading.
    void RemoveUnusedRes();

    // A bundle went together with the assets loaded from it: the registered assets of that
    // bundle drop their asset.
    void OnBundleUnloadedAll(const std::string& bundleName);

    void Update() override;

private:
    void TryStartNextIEnumeratorTask();
    void OnIEnumeratorTaskFinish();
    void ProcessNewInstall();
    bool CheckIsNewInstall();
    // Drops every resource, loader reference and queued download (the manager goes away).
    void ForgetEverything();

    std::unordered_map<std::string, IRes*> m_ResDictionary;
    std::vector<IRes*> m_ResList;
    int m_CurrentTaskCount = 0;
    std::unique_ptr<TimeDebugger> m_TimeDebugger;
    std::deque<IEnumeratorTask*> m_IEnumeratorTaskStack;
    bool m_IsWorking = true;
    bool m_IsResMapDirty = false;
};

}  // namespace vantor
