/*
 * Creates the resource objects that loaders share, finds them by name and removes them once
 * unused. The map serves lookups and the list serves sweeps and dumps; both hold the same pointers
 * and must change together. Loaders set the dirty flag on release and Update answers it with
 * RemoveUnusedRes. Load tasks wait in a first-in, first-out queue, and each finish callback frees
 * a slot for the next. InitResMgr has to run before names are resolved through the resource lists,
 * since it fills the table.
 */
#include "framework/res/ResMgr.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/fs/File.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/base/ResLoaderService.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/FileMgr.h"
#include "framework/res/FilePath.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResDownloader.h"
#include "framework/res/ResFactory.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResLog.h"
#include "framework/res/SafePath.h"

namespace vantor {

namespace {

std::string ListFileName() { return ProjectPathConfig::SOrDefault().abConfigfileName(); }

// The framework core's loader interface on top of a ResLoader. Per-resource listeners get the
// resource's asset.
class CoreLoader final : public IResLoader {
public:
    // Allocate may return null, which is why the methods below test m_Loader first.
    explicit CoreLoader(const std::string& name) : m_Loader(ResLoader::Allocate(name)) {}
    ~CoreLoader() override { Recycle2Cache(); }

    void Add2Load(const std::string& name, Listener listener, bool lastOrder) override {
        if (!m_Loader) return;
        ResLoader::Listener wrapped;
        // An empty listener stays empty, so the loader records no callback. Wrapping it would
        // produce a callable that throws when invoked.
        if (listener)
            wrapped = [listener = std::move(listener)](bool ok, IRes* res) { listener(ok, res ? res->asset() : ResAsset()); };
        m_Loader->Add2Load(name, std::move(wrapped), lastOrder);
    }
    void LoadAsync(std::function<void()> allDone) override {
        if (m_Loader) m_Loader->LoadAsync(std::move(allDone));
    }
    void Recycle2Cache() override {
        // Clearing the pointer before recycling means that an explicit call followed by the
        // destructor returns the loader to the pool once.
        if (ResLoader* loader = std::exchange(m_Loader, nullptr)) loader->Recycle2Cache();
    }

private:
    ResLoader* m_Loader;
};

}  // namespace

ResMgr::ResMgr() = default;

ResMgr::~ResMgr() { ForgetEverything(); }

void ResMgr::InitResMgr() {
    reslog::Info("Init[ResMgr]");
    ReloadABTable();
    ResLoaderService::SetFactory([](const std::string& name) { return std::make_unique<CoreLoader>(name); });
    ResLoaderService::SetCounters([] {
        ResLoaderService::Counters c;
        c.activeResLoaderCount = ResLoader::activeResLoaderCount();
        ResMgr* mgr = ResMgr::S();
        c.totalResCount = mgr ? mgr->totalResCount() : 0;
        c.activeAssetBundleCount = AssetBundleRes::activeCount();
        return c;
    });
}

void ResMgr::ReloadABTable() {
    AssetDataTable& table = AssetDataTable::S();
    table.Reset();
    const std::string listName = ListFileName();
    std::vector<std::string> packaged;
    FileMgr::S().GetFileInInner(listName, packaged);
    for (const auto& path : packaged) table.LoadPackageFromFile(path);
    // The check compares against the packaged lists, so it runs after they are read and before
    // downloaded lists can replace them.
    ProcessNewInstall();
    std::vector<std::string> downloaded;
    FilePath::GetFileInFolder(FilePath::persistentDataPath4Res(), listName, downloaded);
    for (const auto& path : downloaded) table.LoadPackageFromFile(path);
    table.SwitchLanguage("cn");
}

// Counts as new when no package key is stored, when the stored package is no longer in the table,
// or when the build times differ by more than 1. Against a stored 100, a build time of 101 is the
// same installation and 102 is a new one.
bool ResMgr::CheckIsNewInstall() {
    const std::string key = engine::PlayerPrefs::GetString(INNER_RES_PACKAGE, "");
    if (key.empty()) return true;
    const int stored = engine::PlayerPrefs::GetInt(INNER_RES_BUILDTIME, 0);
    const AssetDataPackage* package = AssetDataTable::S().GetAssetDataPackage(key);
    if (!package) return true;
    // The preference holds an int, so the build time is cut to 32 bits as it was when stored.
    // Widening to 64 bits afterwards keeps the subtraction from overflowing for values at opposite
    // ends of the range.
    const auto low = static_cast<int64_t>(static_cast<int32_t>(package->buildTime()));
    return std::llabs(low - static_cast<int64_t>(stored)) > 1;
}

void ResMgr::ProcessNewInstall() {
    const bool isNew = CheckIsNewInstall();
    reslog::Info(std::string("Check Is New Install:") + (isNew ? "True" : "False"));
    if (!isNew) return;
    // Downloaded bundles older than the ones this installation brings are removed, so that the
    // newer packaged copy is used.
    AssetDataTable downloadedState;
    std::vector<std::string> lists;
    const std::string resFolder = FilePath::persistentDataPath4Res();
    FilePath::GetFileInFolder(resFolder, ListFileName(), lists);
    for (const auto& path : lists) downloadedState.LoadPackageFromFile(path);
    const ProjectPathConfig& config = ProjectPathConfig::SOrDefault();
    AssetDataTable& table = AssetDataTable::S();
    if (auto late = ABUnitHelper::CalculateLateList(&downloadedState, &table, false)) {
        for (const ABUnit& unit : *late) {
            const std::string path = config.AssetBundleName2ExterUrl(unit.abName);
            // The name comes from a list file and turns into a path to delete, so both the name
            // and the resulting path are checked before the file is touched.
            if (!SafePath::IsSafeRelativeName(unit.abName) || !SafePath::IsInside(resFolder, path)) continue;
            if (engine::fs::Exists(path)) engine::fs::Remove(path);
        }
    }
    // The record is written after the removals, so a run that stops earlier repeats them at the
    // next start. With no package nothing is stored, and the next start again counts as new.
    if (!table.allAssetDataPackages().empty()) {
        const auto& first = table.allAssetDataPackages().front();
        engine::PlayerPrefs::SetString(INNER_RES_PACKAGE, first->key());
        engine::PlayerPrefs::SetInt(INNER_RES_BUILDTIME, static_cast<int32_t>(first->buildTime()));
        engine::PlayerPrefs::Save();
    }
}

// A registered object is returned whatever the flags say. A new one starts in the registry without
// a loader's reference, which AddRes2Array adds; a name the factory rejects is not remembered, so
// a later request tries again.
IRes* ResMgr::GetRes(const std::string& name, bool createNew, bool listedOnly) {
    if (auto it = m_ResDictionary.find(name); it != m_ResDictionary.end()) return it->second;
    if (!createNew) return nullptr;
    IRes* res = listedOnly ? ResFactory::CreateListed(name) : ResFactory::Create(name);
    if (!res) return nullptr;
    m_ResDictionary.emplace(name, res);
    m_ResList.push_back(res);
    return res;
}

void ResMgr::PostIEnumeratorTask(IEnumeratorTask* task) {
    if (!task) return;
    m_IEnumeratorTaskStack.push_back(task);
    TryStartNextIEnumeratorTask();
}

void ResMgr::TryStartNextIEnumeratorTask() {
    if (m_IEnumeratorTaskStack.empty() || m_CurrentTaskCount >= kMaxTaskCount) return;
    IEnumeratorTask* task = m_IEnumeratorTaskStack.front();
    m_IEnumeratorTaskStack.pop_front();
    // The slot is taken before the coroutine starts, so a task that finishes during the start is
    // already counted. With ten tasks posted and none finished, eight run and two wait. A task has
    // to call its finish callback exactly once, or the count no longer matches what is running.
    ++m_CurrentTaskCount;
    StartCoroutine(task->StartIEnumeratorTask([this] { OnIEnumeratorTaskFinish(); }));
}

void ResMgr::OnIEnumeratorTaskFinish() {
    --m_CurrentTaskCount;
    TryStartNextIEnumeratorTask();
}

void ResMgr::PostEnumeratorTask(std::function<engine::Routine()> make) {
    if (make) StartCoroutine(make());
}

void ResMgr::PostIEnumerator(engine::Routine routine) { StartCoroutine(std::move(routine)); }

void ResMgr::Dump() const {
    std::string s = "## BEGIN DUMP ALL AssetBundle State\n# ActiveCount:" + std::to_string(AssetBundleRes::activeCount());
    // Lists registered bundle resources whether loaded or not, so the number of lines can differ
    // from ActiveCount.
    for (const IRes* r : m_ResList)
        if (dynamic_cast<const AssetBundleRes*>(r)) s += "\n    #ABName:" + r->name();
    s += "\n## END DUMP ALL AssetBundle State";
    reslog::Info(s);
}

TimeDebugger& ResMgr::timeDebugger() {
    if (!m_TimeDebugger) m_TimeDebugger = std::make_unique<TimeDebugger>("#Res");
    return *m_TimeDebugger;
}

void ResMgr::RemoveUnusedRes() {
    // Cleared before the loop, so a release caused by the sweep itself marks the map again for the
    // next frame.
    m_IsResMapDirty = false;
    for (size_t i = m_ResList.size(); i-- > 0;) {
        IRes* res = m_ResList[i];
        // ReleaseRes is reached only for an unreferenced resource that is not loading. One skipped
        // here stays registered until a later release sets the flag again.
        if (res->refCount() > 0 || res->resState() == eResState::kLoading || !res->ReleaseRes()) continue;
        m_ResList.erase(m_ResList.begin() + static_cast<std::ptrdiff_t>(i));
        // The name is read before Recycle2Cache hands the object back to be reset and reused.
        m_ResDictionary.erase(res->name());
        res->Recycle2Cache();
    }
}

// The asset objects stay registered with their references; they just let go of the loaded asset.
// Those without a bundle name are passed over.
void ResMgr::OnBundleUnloadedAll(const std::string& bundleName) {
    for (IRes* r : m_ResList)
        if (auto* asset = dynamic_cast<AssetRes*>(r))
            if (const std::string* b = asset->assetBundleName(); b && *b == bundleName) asset->DropAssetOfUnloadedBundle();
}

void ResMgr::Update() {
    if (m_IsWorking && m_IsResMapDirty) RemoveUnusedRes();
}

// The downloader and the loaders drop their pointers before the objects are deleted, so a loader
// recycled later finds nothing to release. Waiting tasks are discarded without being run, and the
// active bundle count is reset separately because the deletions do not go through the sweep.
void ResMgr::ForgetEverything() {
    ResDownloader::S().Forget();
    ResLoader::ForgetAllResources();
    for (IRes* r : m_ResList) delete r;
    m_ResList.clear();
    m_ResDictionary.clear();
    m_IEnumeratorTaskStack.clear();
    m_CurrentTaskCount = 0;
    AssetBundleRes::ForgetActiveCount();
}

}  // namespace vantor
