/*
 * Carries each resource kind from its pool through loading to release. Allocate fills in what the
 * name implies (dependencies, bundle or url), LoadSync or LoadAsync starts only from the waiting
 * state, and the result is stored before the state becomes ready. Most asynchronous loads continue
 * in StartIEnumeratorTask, which has to end by finish being called or handed to a failure helper;
 * scenes complete at once, and hot-update files wait for the download queue. Bundle assets and
 * scenes rely on their bundle being loaded before them. OnCacheReset clears each kind's own
 * fields, so a pooled object starts afresh under its next name.
 */
#include "framework/res/ResKinds.h"

#include "engine/fs/File.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/FilePath.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResDownloader.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResLog.h"
#include "framework/res/ResMgr.h"
#include "framework/res/SafePath.h"

namespace vantor {

namespace {

// The "Photo_{0}" name of a url: a 32-bit FNV-1a hash in decimal.
std::string PhotoHash(const std::string& url) {
    // The unsigned arithmetic wraps at 32 bits, which the hash needs, and reading bytes as
    // unsigned char keeps values above 127 from being sign-extended. For example, "a" gives
    // "Photo_3826002220".
    uint32_t h = 2166136261u;
    for (unsigned char c : url) {
        h ^= c;
        h *= 16777619u;
    }
    return "Photo_" + std::to_string(h);
}

}  // namespace

// ---- Asset bundle ---------------------------------------------------------------------------

AssetBundleRes* AssetBundleRes::Allocate(const std::string& name) {
    auto* res = FromPool<AssetBundleRes>(name);
    if (!res) return nullptr;
    // Read at allocation, so the dependencies are known before the bundle itself is loaded.
    res->m_DependResList = AssetDataTable::S().GetAllDependenciesByUrl(name);
    return res;
}

std::shared_ptr<AssetBundle> AssetBundleRes::assetBundle() const { return asset().As<AssetBundle>(); }

// Checks the name before it becomes a path, then checks that the resulting path lies inside the
// persistent or the packaged folder. No value means the load fails just as for a missing file.
std::optional<std::string> AssetBundleRes::BundleFile() const {
    if (!SafePath::IsSafeRelativeName(name())) return std::nullopt;
    const std::string path = ProjectPathConfig::SOrDefault().AssetBundleName2Url(name());
    if (SafePath::IsInside(FilePath::persistentDataPath4Res(), path) || SafePath::IsInside(FilePath::streamingAssetsPath(), path))
        return path;
    return std::nullopt;
}

// Both load paths store their bundle here, so that each increment is matched by the decrement in
// OnReleaseRes. Callers set the ready state afterwards, so whoever sees it finds the bundle in
// place.
void AssetBundleRes::Loaded(std::shared_ptr<AssetBundle> bundle) {
    set_asset(ResAsset(std::move(bundle)));
    ++s_ActiveCount;
}

// False does not always mean a failed load: it is also the answer when the bundle is already
// loading or ready.
bool AssetBundleRes::LoadSync() {
    if (resState() != eResState::kWaiting) return false;
    set_resState(eResState::kLoading);
    m_UnloadFlag = true;
    const auto file = BundleFile();
    auto bundle = file ? AssetBundle::LoadFromFile(*file) : nullptr;
    if (!bundle) {
        reslog::Error("Failed Load AssetBundle:" + name());
        OnResLoadFaild();
        return false;
    }
    Loaded(std::move(bundle));
    set_resState(eResState::kReady);
    return true;
}

void AssetBundleRes::LoadAsync() {
    if (resState() != eResState::kWaiting) return;
    StartLoadTask();
}

// On the two early exits finish is passed to the helper and must not be called here as well. The
// bundle file is opened only after the wait for the next frame.
engine::Routine AssetBundleRes::StartIEnumeratorTask(std::function<void()> finish) {
    if (AbandonIfUnwanted(finish)) co_return;
    m_UnloadFlag = true;
    co_await engine::NextFrame();
    const auto file = BundleFile();
    auto bundle = file ? AssetBundle::LoadFromFile(*file) : nullptr;
    if (!bundle) {
        // A missing or unreadable bundle is a failure, not a ready bundle without content.
        reslog::Error("AssetBundleCreateRequest Not Done! Path:" + name());
        FailTask(finish);
        co_return;
    }
    Loaded(std::move(bundle));
    set_resState(eResState::kReady);
    finish();
}

// Only records how the bundle is to be unloaded; OnReleaseRes applies it. The flag is ignored
// while no bundle is loaded, and each load sets it back to true.
bool AssetBundleRes::UnloadImage(bool flag) {
    if (assetBundle()) m_UnloadFlag = flag;
    return true;
}

// Null means the table gave no dependency list, which differs from an empty list.
const std::vector<std::string>* AssetBundleRes::GetDependResList() const {
    return m_DependResList ? &*m_DependResList : nullptr;
}

// Repeated in each class rather than shared, so that the strategy receives this with its own class
// as the static type.
void AssetBundleRes::AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnSyncLoadFinish(loader, this);
}

void AssetBundleRes::AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnAsyncLoadFinish(loader, this);
}

// A resource whose load failed holds no bundle and leaves here early, so the active count drops
// only for bundles that Loaded counted. The local pointer keeps the bundle alive through the
// unload. With the flag true the assets loaded from it go too, and the manager is told the
// bundle's name so that it can react.
void AssetBundleRes::OnReleaseRes() {
    auto bundle = assetBundle();
    if (!bundle) return;
    bundle->Unload(m_UnloadFlag);
    if (m_UnloadFlag)
        if (ResMgr* mgr = ResMgr::S()) mgr->OnBundleUnloadedAll(name());
    set_asset({});
    --s_ActiveCount;
}

void AssetBundleRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    m_DependResList.reset();
    m_UnloadFlag = true;
}

// ---- Bundle asset ---------------------------------------------------------------------------

void BaseRes::OnReleaseRes() {
    // Dropping the reference is the unload: a packaged asset leaves the engine's cache at its
    // next sweep, a bundle's asset goes with its bundle.
    set_asset({});
}

// An object is returned even when its bundle cannot be found; the error shows again when it is
// loaded.
AssetRes* AssetRes::Allocate(const std::string& name) {
    auto* res = FromPool<AssetRes>(name);
    if (res) res->InitAssetBundleName();
    return res;
}

// On failure the bundle array stays unset, which is how the load methods recognize an asset that
// cannot be loaded. The cause is kept in m_InitError so that FailWithoutBundle can repeat it then.
void AssetRes::InitAssetBundleName() {
    const AssetData* data = AssetDataTable::S().GetAssetData(name());
    if (!data) {
        m_InitError = "Not Find AssetData For Asset:" + name();
        reslog::Error(m_InitError);
        return;
    }
    const auto bundle = AssetDataTable::S().GetAssetBundleName(data->assetName(), data->assetBundleIndex());
    if (!bundle || bundle->empty()) {
        m_InitError = "Not Find AssetBundle In Config:" + std::to_string(data->assetBundleIndex());
        reslog::Error(m_InitError);
        return;
    }
    // A list of one, so that GetDependResList can report the bundle in the same form as a bundle's
    // own dependencies.
    m_AssetBundleArray = std::vector<std::string>{*bundle};
}

// The pointer leads into this object's array and is valid only until OnCacheReset.
const std::string* AssetRes::assetBundleName() const {
    return m_AssetBundleArray && !m_AssetBundleArray->empty() ? &m_AssetBundleArray->front() : nullptr;
}

const std::vector<std::string>* AssetRes::GetDependResList() const {
    return m_AssetBundleArray ? &*m_AssetBundleArray : nullptr;
}

// Looks the bundle up but does not load it. An unregistered bundle and a registered one that is
// not loaded give the same error and null.
AssetBundleRes* AssetRes::LoadedBundle() const {
    const std::string* bundleName = assetBundleName();
    ResMgr* mgr = ResMgr::S();
    AssetBundleRes* bundle = bundleName && mgr ? mgr->GetRes<AssetBundleRes>(*bundleName) : nullptr;
    if (!bundle || !bundle->assetBundle()) {
        reslog::Error("Failed to Load Asset, Not Find AssetBundleImage:" + (bundleName ? *bundleName : std::string()));
        return nullptr;
    }
    return bundle;
}

void AssetRes::FailWithoutBundle() {
    reslog::Error(m_InitError.empty() ? "Not Find AssetData For Asset:" + name() : m_InitError);
    OnResLoadFaild();
}

bool AssetRes::LoadSync() {
    if (resState() != eResState::kWaiting) return false;
    if (!assetBundleName()) {
        FailWithoutBundle();
        return false;
    }
    AssetBundleRes* bundleRes = LoadedBundle();
    // The state is still waiting here, so the load can be tried again once the bundle is in. An
    // asset without a bundle name, by contrast, is reported as failed above.
    if (!bundleRes) return false;
    set_resState(eResState::kLoading);
    // The hold covers the read from the bundle and has to be matched by UnHoldDependRes; no return
    // may come between them.
    HoldDependRes();
    engine::AnyResource loaded = bundleRes->assetBundle()->LoadAsset(name());
    UnHoldDependRes();
    return FinishLoad(std::move(loaded.object), loaded.type, "Failed Load Asset:" + name());
}

void AssetRes::LoadAsync() {
    if (resState() != eResState::kWaiting) return;
    if (!assetBundleName()) {
        // Nothing could ever load it; failing now lets the loader waiting for it complete.
        FailWithoutBundle();
        return;
    }
    StartLoadTask();
}

// Checks the bundle before the wait to fail early, and again after it, because a frame passes in
// between.
engine::Routine AssetRes::StartIEnumeratorTask(std::function<void()> finish) {
    if (AbandonIfUnwanted(finish)) co_return;
    if (!LoadedBundle()) {
        FailTask(finish);
        co_return;
    }
    HoldDependRes();
    co_await engine::NextFrame();
    // Fetched anew rather than kept from before the wait, since the bundle may have been released
    // or recycled during that frame.
    AssetBundleRes* bundleRes = ResMgr::S() ? ResMgr::S()->GetRes<AssetBundleRes>(*assetBundleName()) : nullptr;
    engine::AnyResource loaded;
    // If the count fell from 1 to 0 during the wait, loaded stays empty and FinishLoad gets no
    // object.
    if (refCount() > 0 && bundleRes && bundleRes->assetBundle()) loaded = bundleRes->assetBundle()->LoadAsset(name());
    UnHoldDependRes();
    // Released meanwhile: a failure without an error line.
    FinishLoad(std::move(loaded.object), loaded.type, refCount() > 0 ? "Failed Load Asset:" + name() : std::string());
    finish();
}

void AssetRes::AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnSyncLoadFinish(loader, this);
}

void AssetRes::AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnAsyncLoadFinish(loader, this);
}

// InitAssetBundleName does not touch the array when it fails, so without this reset a reused
// object could keep the bundle of its former name.
void AssetRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    m_AssetBundleArray.reset();
    m_InitError.clear();
}

// ---- Bundle scene ---------------------------------------------------------------------------

SceneRes* SceneRes::Allocate(const std::string& name) {
    // Takes from the scene pool, matching Recycle2Cache; AssetRes::Allocate would give a plain
    // asset object.
    auto* res = FromPool<SceneRes>(name);
    if (res) res->InitAssetBundleName();
    return res;
}

// Stores no asset: ready only means that the bundle is loaded. A missing bundle leaves the state
// waiting, which LoadAsync relies on.
bool SceneRes::LoadSync() {
    if (resState() != eResState::kWaiting) return false;
    if (!assetBundleName()) {
        FailWithoutBundle();
        return false;
    }
    if (!LoadedBundle()) return false;
    set_resState(eResState::kReady);
    return true;
}

// Finishes within the call, without a task. LoadSync has already reported a scene without a bundle
// name, so only the case it left waiting is failed here and nobody is told twice.
void SceneRes::LoadAsync() {
    if (resState() != eResState::kWaiting) return;
    // A scene whose bundle is missing fails, so that a loader waiting for it completes.
    if (!LoadSync() && resState() == eResState::kWaiting && assetBundleName()) OnResLoadFaild();
}

// ---- Packaged resource ----------------------------------------------------------------------

InternalRes* InternalRes::Allocate(const std::string& name) {
    return FromPool<InternalRes>(name);
}

// Ten is the length of "Resources/"; the characters themselves are not checked. A name of ten
// characters or fewer gives an empty path.
std::string InternalRes::Name2Path(const std::string& name) { return name.size() >= 10 ? name.substr(10) : std::string(); }

bool InternalRes::LoadSync() {
    if (resState() != eResState::kWaiting || name().empty()) return false;
    set_resState(eResState::kLoading);
    const std::string path = Name2Path(name());
    engine::AnyResource loaded = engine::Resources::LoadAny(path);
    return FinishLoad(std::move(loaded.object), loaded.type, "Failed to Load Asset From Resources:" + path);
}

void InternalRes::LoadAsync() {
    if (resState() != eResState::kWaiting || name().empty()) return;
    StartLoadTask();
}

engine::Routine InternalRes::StartIEnumeratorTask(std::function<void()> finish) {
    if (AbandonIfUnwanted(finish)) co_return;
    // The request stays in the coroutine frame, which keeps the pointer polled below valid until
    // the load is done.
    auto request = engine::Resources::LoadAnyAsync(Name2Path(name()));
    // Raw pointers into what this frame keeps alive: GCC 12 destroys non-trivial captures of a
    // temporary inside a co_await expression twice.
    const engine::ResourceRequest* watched = request.get();
    co_await engine::WaitUntil([watched] { return watched->isDone(); });
    // Nothing at that path is a failure, not a ready resource without an asset.
    FinishLoad(request->asset<void>(), request->assetType(), "Failed to Load Resources:" + name());
    finish();
}

void InternalRes::AcceptLoaderStrategySync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnSyncLoadFinish(loader, this);
}

void InternalRes::AcceptLoaderStrategyAsync(ResLoader* loader, IResLoaderStrategy* strategy) {
    if (strategy) strategy->OnAsyncLoadFinish(loader, this);
}

// ---- Downloaded image and text, local audio -------------------------------------------------

void FetchedRes::SetUrl(const std::string& url) {
    // An empty url leaves both fields as they are, which is empty after a cache reset.
    if (url.empty()) return;
    m_Url = url;
    m_HashCode = PhotoHash(url);
}

std::string FetchedRes::localResPath() const { return FilePath::persistentDataPath4Photo() + m_HashCode; }

// There is no separate download step: success is reported at once, which posts the load task, and
// the fetch happens inside that task.
void FetchedRes::LoadAsync() {
    if (resState() != eResState::kWaiting || name().empty()) return;
    set_resState(eResState::kLoading);
    OnDownLoadResult(true);
}

void FetchedRes::OnDownLoadResult(bool result) {
    if (!TakesDownloadResult(result)) return;
    // If the task could not be posted nothing would finish the resource, so it fails here.
    if (!PostLoadTask()) OnResLoadFaild();
}

engine::WebRequest FetchedRes::MakeRequest() const { return engine::WebRequest::Get(m_Url); }

// A local file and a web answer are both brought into one WebResponse, so the checks after them
// are shared. A transport error is logged first, a resource nobody wants any more fails silently,
// and TakeResult logs its own refusals. Past the first check, each outcome reaches the single
// finish call at the end.
engine::Routine FetchedRes::StartIEnumeratorTask(std::function<void()> finish) {
    if (AbandonIfUnwanted(finish)) co_return;
    engine::WebResponse response;
    if (readsLocalFile()) {
        co_await engine::NextFrame();
        std::string content;
        // A read failure is given the form of a connection error, so that response.ok() catches it
        // below.
        if (m_Url.empty() || !engine::fs::ReadText(m_Url, content)) {
            response.result = engine::WebResult::ConnectionError;
            response.error = "Cannot read the file";
        } else {
            response.result = engine::WebResult::Success;
            response.data.assign(content.begin(), content.end());
        }
    } else {
        m_WWW = engine::WebClient::Shared().Send(MakeRequest());
        const auto transfer = m_WWW;
        const engine::WebTransfer* watched = transfer.get();  // raw: see InternalRes
        co_await engine::WaitUntil([watched] { return watched->IsDone(); });
        response = m_WWW->Response();
        m_WWW.reset();
    }
    if (!response.ok()) {
        reslog::Error("Res:" + FetchAddress() + ", WWW Errors:" + response.error);
        OnResLoadFaild();
    } else if (refCount() <= 0) {
        OnResLoadFaild();
    } else if (!TakeResult(response)) {
        OnResLoadFaild();
    } else {
        set_resState(eResState::kReady);
    }
    finish();
}

// Zero before the transfer starts, after it ends and for local files, since m_WWW is set only
// while a request is running.
float FetchedRes::CalculateProgress() const { return m_WWW ? m_WWW->DownloadProgress() : 0.0f; }

void FetchedRes::OnReleaseRes() {
    set_asset({});
    m_RawAsset = {};
}

void FetchedRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    m_Url.clear();
    m_HashCode.clear();
    m_RawAsset = {};
    // An unfinished transfer is aborted so that it does not run on for an object that is back in
    // the pool.
    if (m_WWW) m_WWW->Abort();
    m_WWW.reset();
}

NetImageRes* NetImageRes::Allocate(const std::string& name) {
    return FromPoolWithUrl<NetImageRes>(name);
}

engine::WebRequest NetImageRes::MakeRequest() const {
    engine::WebRequest request = engine::WebRequest::Get(m_Url);
    // Asks for the image form of the answer, because TakeResult refuses a response without image
    // data.
    request.download = engine::WebDownload::Image;
    return request;
}

bool NetImageRes::TakeResult(const engine::WebResponse& response) {
    if (!response.image) {
        reslog::Error(std::string(NotDoneText()) + m_Url);
        return false;
    }
    set_asset(ResAsset(std::make_shared<NetTexture>(NetTexture{*response.image, response.data})));
    return true;
}

NetTextRes* NetTextRes::Allocate(const std::string& name) {
    return FromPoolWithUrl<NetTextRes>(name);
}

// Any successful answer is accepted, even an empty text. It goes into m_RawAsset, so it is read
// through rawAsset() and not asset().
bool NetTextRes::TakeResult(const engine::WebResponse& response) {
    m_RawAsset = ResAsset(std::make_shared<std::string>(response.text()));
    return true;
}

LocalAudioRes* LocalAudioRes::Allocate(const std::string& name) {
    return FromPoolWithUrl<LocalAudioRes>(name);
}

// The file must decode to an audio clip; content that decodes to another kind is refused like
// unreadable data.
bool LocalAudioRes::TakeResult(const engine::WebResponse& response) {
    engine::AnyResource clip = engine::Resources::Decode(m_Url, response.text());
    if (!clip.As<engine::AudioClip>()) {
        reslog::Error(std::string(NotDoneText()) + m_Url);
        return false;
    }
    set_asset(ResAsset(clip.As<engine::AudioClip>()));
    return true;
}

// ---- Hot-update file ------------------------------------------------------------------------

HotUpdateRes* HotUpdateRes::Allocate(const std::string& name) {
    return FromPool<HotUpdateRes>(name);
}

// Only stores the values; they are used by LoadAsync and by the queue through the IDownloadTask
// methods. An empty checker means that any content is accepted.
void HotUpdateRes::SetUpdateInfo(const std::string& localPath, const std::string& url, int fileSize, Checker checker) {
    m_LocalPath = localPath;
    m_Url = url;
    m_FileSize = fileSize;
    m_Checker = std::move(checker);
}

void HotUpdateRes::LoadAsync() {
    if (resState() != eResState::kWaiting) return;
    if (m_Url.empty() || m_LocalPath.empty()) {
        // Without its download nothing would ever finish it; fail so that its loader completes.
        reslog::Error("HotUpdateRes Without Download Info:" + name());
        OnResLoadFaild();
        return;
    }
    set_resState(eResState::kLoading);
    m_TotalSize = 1;
    m_DownloadSize = 0;
    // The old copy goes before the download is queued, so it cannot be taken for the new file if
    // the download fails.
    if (engine::fs::Exists(m_LocalPath)) engine::fs::Remove(m_LocalPath);
    // Comes last because the queue can answer within this call, for example by refusing a path
    // that is already queued; the state and the counters must be set by then.
    ResDownloader::S().AddDownloadTask(this);
}

void HotUpdateRes::SetDownloadProgress(int total, int downloaded) {
    // The extra 1 keeps the ratio below 1 until the resource is ready: 99 of 99 bytes gives 99 /
    // 100 = 0.99. The total is the first argument here.
    m_TotalSize = total + 1;
    m_DownloadSize = downloaded;
}

// No load task follows, unlike for the fetched kinds: the file on disk is the result.
void HotUpdateRes::OnDownLoadResult(bool result) {
    if (TakesDownloadResult(result)) set_resState(eResState::kReady);
}

bool HotUpdateRes::OnValidCheck(const std::vector<uint8_t>& bytes) { return m_Checker ? m_Checker(bytes) : true; }

float HotUpdateRes::CalculateProgress() const {
    // A total reported as -1 becomes 0 in SetDownloadProgress, and this check then avoids the
    // division.
    return m_TotalSize > 0 ? static_cast<float>(m_DownloadSize) / static_cast<float>(m_TotalSize) : 0.0f;
}

// Takes the task out of the queue, which holds plain pointers to its tasks.
void HotUpdateRes::OnReleaseRes() { ResDownloader::S().RemoveDownloadTask(this); }

void HotUpdateRes::OnCacheReset() {
    AbstractRes::OnCacheReset();
    // Done before the path is cleared, since the queue keeps its tasks by local path.
    ResDownloader::S().RemoveDownloadTask(this);
    m_LocalPath.clear();
    m_Url.clear();
    m_Checker = nullptr;
    m_FileSize = 0;
    // One rather than zero, so that progress starts as 0 / 1.
    m_TotalSize = 1;
    m_DownloadSize = 0;
}

}  // namespace vantor
