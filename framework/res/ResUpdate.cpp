/*
 * Brings the bundles of registered packages up to date in two passes, a check and then an update.
 * ResUpdateMgr checks its packages together but updates them one after another, each through a
 * ResPackageHandler that is created on the first check. The check leaves its result in the
 * handler's m_NeedUpdateFileList, which the update consumes, so StartUpdate finds nothing to do
 * unless CheckUpdate ran before. Downloads go through a ResLoader whose callbacks lead back into
 * the handler; while m_Loader is set the handler counts as working and turns new requests away.
 * DownloadPackage and UnZipPackage form a separate route for whole archives, and the caller runs
 * its two steps in that order.
 */
#include "framework/res/ResUpdate.h"

#include <algorithm>

#include "engine/archive/ZipArchive.h"
#include "engine/fs/File.h"
#include "framework/core/crypto/EncryptUtil.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/core/time/Timer.h"
#include "framework/res/FilePath.h"
#include "framework/res/PathHelper.h"
#include "framework/res/ResDownloader.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResLog.h"
#include "framework/res/ResMgr.h"
#include "framework/res/SafePath.h"
#include "framework/res/WWWDownloader.h"

namespace vantor {

namespace {

constexpr const char* kRecordFile = "update_config.bin";

// The returned closure owns its copy of the check, so it can run long after the caller's FileCheck
// is gone. A false result marks the downloaded bytes as not acceptable; the log names the sizes
// only, so equal numbers there mean that the digest differed.
HotUpdateRes::Checker CheckerOf(FileCheck check) {
    return [check = std::move(check)](const std::vector<uint8_t>& bytes) {
        if (check.Matches(bytes)) return true;
        reslog::Error("Downloaded File Does Not Match Its Size And Digest: expected " + std::to_string(check.size) +
                      " bytes, got " + std::to_string(bytes.size()));
        return false;
    };
}

}  // namespace

// ---- FileCheck ------------------------------------------------------------------------------

bool FileCheck::Matches(const std::vector<uint8_t>& bytes) const {
    // The sign is tested before the cast because -1 would turn into a huge unsigned number. A
    // check without a digest matches nothing, not even a file of the right size.
    if (size < 0 || static_cast<uint64_t>(size) != bytes.size() || sha256.empty()) return false;
    const std::string digest =
        EncryptUtil::Sha256(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Both sides are lowered, so "AB12" in a list equals "ab12" from the hash function.
    return ToLowerAscii(digest) == ToLowerAscii(sha256);
}

// The file is read into memory whole, and a missing or unreadable file counts as a mismatch.
bool FileCheck::MatchesFile(const std::string& path) const {
    std::vector<uint8_t> bytes;
    return engine::fs::Exists(path) && engine::fs::ReadBytes(path, bytes) && Matches(bytes);
}

// ---- ResPackage -----------------------------------------------------------------------------

std::string ResPackage::configFile() const { return m_RelativePath + m_PackageName + "/" + kAssetBundleConfigFile; }

// Built on the first call and kept in a mutable member, which is why a const method can fill it.
// Package "ui/common" gives "ui_common.zip", a single file name without folders.
const std::string& ResPackage::zipFileName() const {
    if (m_ZipFileName.empty()) {
        m_ZipFileName = m_PackageName;
        std::replace(m_ZipFileName.begin(), m_ZipFileName.end(), '/', '_');
        m_ZipFileName += ".zip";
    }
    return m_ZipFileName;
}

// With relative path "ab/", package "ui/common" gives "ab/ui/", while package "common" has no
// slash and gives just "ab/".
std::string ResPackage::relativeLocalParentFolder() const {
    const size_t slash = m_PackageName.rfind('/');
    return m_RelativePath + (slash == std::string::npos ? std::string() : m_PackageName.substr(0, slash + 1));
}

// ---- ResUpdateRecord ------------------------------------------------------------------------

bool ResUpdateRecord::RecordCell::SetData(std::string_view n, std::string_view m, std::string_view size,
                                          std::string_view time) {
    int32_t s = 0;
    int64_t t = 0;
    // Both numbers are parsed into locals first, so a failure leaves the cell as it was.
    if (!TryParseInt32(size, s) || !TryParseInt64(time, t)) return false;
    SetData(std::string(n), std::string(m), s, t);
    return true;
}

void ResUpdateRecord::RecordCell::SetData(std::string n, std::string m, int32_t size, int64_t time) {
    name = std::move(n);
    md5 = std::move(m);
    fileSize = size;
    buildTime = time;
}

// The names come from the package, so the joined path goes through SafePath too. Callers must
// handle an empty result, which also stands for a record without a package.
std::optional<std::string> ResUpdateRecord::recordFilePath() const {
    if (!m_Package) return std::nullopt;
    return SafePath::Under(FilePath::persistentDataPath4Res(),
                           m_Package->relativeLocalPackageFolder() + "/" + kRecordFile);
}

std::vector<ResUpdateRecord::RecordCell> ResUpdateRecord::Parse(std::string_view text, std::string* error) {
    std::vector<RecordCell> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line feed is still read.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        std::vector<std::string_view> fields;
        // Cuts the line at each colon and keeps empty fields: "a::5:7" gives four fields, the
        // second one empty. The piece after the last colon is pushed before the loop breaks, so a
        // line without colons yields one field.
        for (size_t f = 0;;) {
            const size_t colon = line.find(':', f);
            fields.push_back(line.substr(f, colon == std::string_view::npos ? std::string_view::npos : colon - f));
            if (colon == std::string_view::npos) break;
            f = colon + 1;
        }
        // Fields beyond the fourth are ignored.
        if (fields.size() < 4) continue;
        RecordCell cell;
        if (!cell.SetData(fields[0], fields[1], fields[2], fields[3])) {
            if (error) *error = "a number of the record \"" + std::string(line) + "\" does not parse";
            // Stops here but returns the cells collected so far, so one bad number costs the lines
            // from that point on and not the earlier ones.
            break;
        }
        out.push_back(std::move(cell));
    }
    return out;
}

void ResUpdateRecord::Load() {
    // Cleared before the file is looked for, so a missing or unreadable file leaves an empty list
    // and not the one from an earlier load.
    m_UpdateRecordList.clear();
    const auto path = recordFilePath();
    std::string text;
    if (!path || !engine::fs::Exists(*path) || !engine::fs::ReadText(*path, text)) return;
    std::string error;
    m_UpdateRecordList = Parse(text, &error);
    if (!error.empty()) reslog::Error("[ResUpdateRecord] " + *path + ": " + error);
}

void ResUpdateRecord::AddRecord(const std::string& name, const std::string& md5, int32_t fileSize, int64_t buildTime) {
    const auto path = recordFilePath();
    const std::string line = name + ":" + md5 + ":" + std::to_string(fileSize) + ":" + std::to_string(buildTime) + "\n";
    // The file is written before the list in memory: if the append fails, neither holds the
    // record. The line must keep the field order that Parse expects, for example
    // "ui/a:ab12:10:20".
    if (!path || !engine::fs::AppendText(*path, line)) {
        reslog::Error("[ResUpdateRecord] cannot add the record of " + name);
        return;
    }
    RecordCell cell;
    cell.SetData(name, md5, fileSize, buildTime);
    m_UpdateRecordList.push_back(std::move(cell));
}

// The list in memory is emptied even when there is no file to remove.
void ResUpdateRecord::Delete() {
    if (const auto path = recordFilePath(); path && engine::fs::Exists(*path)) engine::fs::Remove(*path);
    m_UpdateRecordList.clear();
}

// ---- ResPackageHandler ----------------------------------------------------------------------

ResPackageHandler::ResPackageHandler(ResPackage* package) : m_Package(package), m_Record(package) {}

// The retry callback captures this handler, so a pending timer has to be cancelled before the
// object goes away. Timer ids above 0 are live; -1 means that none is waiting.
ResPackageHandler::~ResPackageHandler() {
    if (m_RetryTimer > 0)
        if (Timer* timer = Timer::S()) timer->Cancel(m_RetryTimer);
    RecycleLoader();
}

// The member is set to null before the loader is handed back, so isWorking() is already false
// during the recycling and a second call does nothing.
void ResPackageHandler::RecycleLoader() {
    if (ResLoader* loader = std::exchange(m_Loader, nullptr)) loader->Recycle2Cache();
}

// The listener is moved out of its slot before it is called. This makes it fire once only, and
// lets it start a new operation that stores another listener in the same slot without being
// overwritten afterwards.
void ResPackageHandler::Fire(Listener& listener) {
    auto l = std::move(listener);
    listener = nullptr;
    if (l) l(this);
}

// Needs m_Loader to be allocated already, and has to run before LoadAsync, since the resource gets
// its target path, address and checker here. An unsafe path is refused before anything is added to
// the loader.
bool ResPackageHandler::QueueFile(const std::string& resName, const std::string& folder, const std::string& relativePath,
                                  const std::string& url, int fileSize, HotUpdateRes::Checker checker,
                                  ResLoader::Listener listener) {
    const auto local = SafePath::Under(folder, relativePath);
    if (!local) {
        reslog::Error("Refused Unsafe Update Path:" + relativePath);
        return false;
    }
    if (!m_Loader->Add2Load(resName, std::move(listener))) return false;
    auto* res = ResMgr::S() ? ResMgr::S()->GetRes<HotUpdateRes>(resName) : nullptr;
    if (!res) return false;
    res->SetUpdateInfo(*local, url, fileSize, std::move(checker));
    return true;
}

void ResPackageHandler::ModifyAssetDataTable(const ResUpdateRecord::RecordCell& record) {
    AssetDataTable& table = AssetDataTable::S();
    // An entry that the table already has is changed in place; a new one is added only when
    // ModifyABUnit reports false.
    if (!table.ModifyABUnit(record.name, record.md5, record.fileSize, record.buildTime))
        table.AddAssetBundleName(record.name, {}, record.md5, 1, record.buildTime);
}

// Feeds bundles finished by an interrupted update into the shared asset table. It must run before
// the remote list is compared, because that comparison uses this table as the local side.
void ResPackageHandler::ApplyUpdateRecord() {
    ResUpdateRecord record(m_Package);
    record.Load();
    const std::string res = FilePath::persistentDataPath4Res();
    for (const auto& cell : record.records()) {
        // A record counts only for a file that is still what was recorded; anything else at
        // that place is removed so that it is never loaded.
        const auto local = SafePath::IsSafeRelativeName(cell.name)
                               ? SafePath::Under(res, m_Package->GetABLocalRelativePath(cell.name))
                               : std::nullopt;
        // A refused name leads to no deletion, as there is no path inside the folder that could be
        // removed for it.
        if (!local) {
            reslog::Error("Update Record Refused:" + cell.name);
            continue;
        }
        if (!FileCheck{cell.fileSize, cell.md5}.MatchesFile(*local)) {
            reslog::Error("Update Record Does Not Match Its File:" + cell.name);
            if (engine::fs::Exists(*local)) engine::fs::Remove(*local);
            continue;
        }
        ModifyAssetDataTable(cell);
    }
    record.Close();
}

// A call made while the handler is working is dropped together with its listener, which is then
// never called. In the other cases the listener runs once, possibly before this method returns.
void ResPackageHandler::CheckUpdateList(Listener listener) {
    if (isWorking()) {
        reslog::Warning("Package Handler is Working.");
        return;
    }
    ApplyUpdateRecord();
    m_CheckListener = std::move(listener);
    m_Loader = ResLoader::Allocate("ResPackageHolder");
    const std::string configFile = m_Package->configFile();
    bool queued = false;
    if (m_Package->configCheck()) {
        // The 1000 goes to the resource as its file size, while the checker compares against the
        // size held in configCheck().
        queued = QueueFile(AssetName2ResName(configFile), FilePath::persistentDownloadCachePath(), configFile,
                           m_Package->GetAssetUrl(configFile), 1000, CheckerOf(*m_Package->configCheck()),
                           [this](bool ok, IRes* res) { OnRemoteABConfigDownloadFinish(ok, res); });
    } else {
        reslog::Error("Remote abConfig Has No Digest To Check:" + m_Package->packageName());
    }
    if (!queued) {
        // Takes the same way out as a failed download, so the loader is recycled and the listener
        // still hears back.
        OnRemoteABConfigDownloadFinish(false, nullptr);
        return;
    }
    m_Loader->LoadAsync();
}

// Runs as the loader's callback for the list file, so the file is read into a local table before
// RecycleLoader gives the loader back. A failed download leaves the list, count and size of an
// earlier check untouched.
void ResPackageHandler::OnRemoteABConfigDownloadFinish(bool result, IRes* res) {
    if (result && dynamic_cast<HotUpdateRes*>(res)) {
        AssetDataTable remote;
        remote.LoadPackageFromFile(dynamic_cast<HotUpdateRes*>(res)->localResPath());
        // The shared table is the local side and the downloaded one the remote side. No result
        // from the helper is treated as nothing to update.
        std::vector<ABUnit> late = ABUnitHelper::CalculateLateList(&AssetDataTable::S(), &remote, true).value_or(std::vector<ABUnit>());
        const auto& black = m_Package->updateBlackList();
        // Blacklisted names are dropped before the totals are taken and must equal abName exactly.
        // Late bundles of 100, 200 and 300 bytes with the second one blacklisted give a count of 2
        // and a size of 400.
        std::erase_if(late, [&](const ABUnit& u) { return std::find(black.begin(), black.end(), u.abName) != black.end(); });
        m_NeedUpdateFileList = std::move(late);
        m_NeedUpdateFileCount = static_cast<int>(m_NeedUpdateFileList.size());
        m_NeedUpdateFileSize = 0;
        for (const auto& u : m_NeedUpdateFileList) m_NeedUpdateFileSize += static_cast<float>(u.fileSize);
    } else {
        reslog::Error("Download remote abConfig File Failed.");
    }
    RecycleLoader();
    Fire(m_CheckListener);
}

// With nothing to update the listener is called at once; while the handler is working the call is
// dropped and the listener with it. The progress counters and the retry count start from zero here
// only, so retries go on adding to the same totals.
void ResPackageHandler::StartUpdate(Listener listener) {
    if (!needUpdate()) {
        reslog::Info("No Update List For Update");
        if (listener) listener(this);
        return;
    }
    if (isWorking()) {
        reslog::Warning("Package Handler is Working.");
        return;
    }
    m_UpdateListener = std::move(listener);
    m_AlreadyUpdateFileSize = 0;
    m_AlreadyUpdateFileCount = 0;
    m_RetryCount = 0;
    InnerStartUpdate(m_NeedUpdateFileList);
}

// Runs one batch, either the full list or the failures of the batch before. An empty list returns
// without any callback, so both callers make sure that something is in it.
void ResPackageHandler::InnerStartUpdate(std::vector<ABUnit> list) {
    if (list.empty()) return;
    if (isWorking()) {
        reslog::Warning("Package Handler is Working.");
        return;
    }
    m_Loader = ResLoader::Allocate("ResPackageHolder");
    m_UpdateUnitMap.clear();
    const std::string res = FilePath::persistentDataPath4Res();
    for (const ABUnit& unit : list) {
        const std::string name = AssetName2ResName(unit.abName);
        // Keyed by the prefixed resource name, because that is what the loader's callback can
        // offer for finding the unit again.
        m_UpdateUnitMap[name] = unit;
        const bool queued = QueueFile(name, res, m_Package->GetABLocalRelativePath(unit.abName),
                                      m_Package->GetAssetUrl(unit.abName), unit.fileSize,
                                      CheckerOf(FileCheck{unit.fileSize, unit.md5}),
                                      [this](bool ok, IRes* r) { OnResUpdateFinish(ok, r); });
        if (!queued) {
            reslog::Error("Update Res Failed:" + name);
            // A file that could not be queued is handled like a failed download, so it takes part
            // in the retries and keeps the update from being reported as complete.
            m_UpdateFailedList.push_back(unit);
        }
    }
    m_Loader->LoadAsync([this] { OnPackageUpdateFinish(); });
}

// Called per file. Only successes move the counters, so a file that fails twice and then arrives
// is counted once.
void ResPackageHandler::OnResUpdateFinish(bool result, IRes* res) {
    if (!res) return;
    auto it = m_UpdateUnitMap.find(res->name());
    if (it == m_UpdateUnitMap.end()) return;
    const ABUnit& unit = it->second;
    if (result) {
        ++m_AlreadyUpdateFileCount;
        m_AlreadyUpdateFileSize += static_cast<float>(unit.fileSize);
        // Written as soon as the file is finished and not at the end of the batch, so that
        // stopping midway loses none of the completed files. The record holds the plain bundle
        // name, not the prefixed resource name.
        m_Record.AddRecord(unit.abName, unit.md5, unit.fileSize, unit.buildTime);
    } else {
        reslog::Error("Update Res Failed:" + res->name());
        m_UpdateFailedList.push_back(unit);
    }
}

// Decides after each batch between a retry, giving up and completion. The update listener is
// called in the last two cases only, so it stays silent while a retry is waiting.
void ResPackageHandler::OnPackageUpdateFinish() {
    if (!m_UpdateFailedList.empty()) {
        // The loader must be gone before the retry, or InnerStartUpdate would see the handler as
        // working and return.
        RecycleLoader();
        Timer* timer = Timer::S();
        // With kMaxRetries at 3 there are at most four batches, the first one included. Without a
        // timer no retry is possible and the update gives up at once.
        if (m_RetryCount < kMaxRetries && timer) {
            reslog::Warning("## Try Start Update Failed Res.");
            // The count is used before it is raised: 0, 1 and 2 give 1 << n = 1, 2 and 4.
            const float delay = static_cast<float>(1 << m_RetryCount);
            ++m_RetryCount;
            m_RetryTimer = timer->Post2Really(Run<int>([this](int n) { OnFailedStartTimeReach(n); }), delay, 1);
            return;
        }
        // Given up: what is still missing stays to be updated, the record keeps what arrived,
        // and the new list is not put in place.
        reslog::Error("Update Failed For Package:" + m_Package->packageName());
        m_NeedUpdateFileList = std::move(m_UpdateFailedList);
        m_UpdateFailedList.clear();
        m_UpdateResult = false;
        Fire(m_UpdateListener);
        return;
    }
    m_UpdateResult = true;
    m_NeedUpdateFileList.clear();
    m_UpdateUnitMap.clear();
    RecycleLoader();
    // The list is moved before the record is deleted. In the other order, a stop between the two
    // steps would leave finished bundles with neither a record nor the new list to vouch for them.
    MoveABConfig2Use();
    m_Record.Delete();
    Fire(m_UpdateListener);
}

void ResPackageHandler::OnFailedStartTimeReach(int) {
    // The timer has fired, so its id is forgotten and the destructor will not try to cancel it.
    m_RetryTimer = -1;
    reslog::Warning("## Try Start Update Failed Res.");
    // The failures are taken out and the member emptied first, because the new batch appends its
    // own failures to that same list. The explicit clear is needed since a moved-from vector has
    // no guaranteed content.
    std::vector<ABUnit> failed = std::move(m_UpdateFailedList);
    m_UpdateFailedList.clear();
    InnerStartUpdate(std::move(failed));
}

// Brings the checked list from the download cache to the same relative path under the resource
// folder. When there is no downloaded list, the one in use stays untouched.
void ResPackageHandler::MoveABConfig2Use() {
    const std::string configFile = m_Package->configFile();
    const auto from = SafePath::Under(FilePath::persistentDownloadCachePath(), configFile);
    const auto to = SafePath::Under(FilePath::persistentDataPath4Res(), configFile);
    if (!from || !to || !engine::fs::Exists(*from)) return;
    if (engine::fs::Exists(*to)) engine::fs::Remove(*to);
    engine::fs::CreateDirectories(PathHelper::GetFolderPath(*to));
    engine::fs::Rename(*from, *to);
}

// The listener is told that the attempt is over, not whether it worked: it also runs when the
// archive had no digest or could not be queued. Extraction is left to a separate UnZipPackage
// call.
void ResPackageHandler::DownloadPackage(Listener listener) {
    if (isWorking()) {
        reslog::Warning("Package Handler is Working.");
        return;
    }
    m_Loader = ResLoader::Allocate("ResPackageHolder");
    m_DownloadListener = std::move(listener);
    const std::string relative = m_Package->relativeLocalParentFolder() + m_Package->zipFileName();
    bool queued = false;
    if (m_Package->zipCheck()) {
        queued = QueueFile(AssetName2ResName(relative), FilePath::persistentDownloadCachePath(), relative,
                           m_Package->zipUrl(), 10000, CheckerOf(*m_Package->zipCheck()), nullptr);
    } else {
        reslog::Error("Package Archive Has No Digest To Check:" + m_Package->packageName());
    }
    auto done = [this] {
        RecycleLoader();
        Fire(m_DownloadListener);
    };
    if (!queued) {
        done();
        return;
    }
    m_Loader->LoadAsync(done);
}

bool ResPackageHandler::UnZipPackage() {
    const std::string relative = m_Package->relativeLocalParentFolder() + m_Package->zipFileName();
    const auto archivePath = SafePath::Under(FilePath::persistentDownloadCachePath(), relative);
    const std::string res = FilePath::persistentDataPath4Res();
    const std::string parent = m_Package->relativeLocalParentFolder();
    const std::string dest = parent.empty() ? res : res + parent;
    // The trailing slash is cut off for the path check, so "ab/ui/" is tested as "ab/ui". An empty
    // parent means the resource folder itself and needs no check.
    const std::string parentName = !parent.empty() && parent.back() == '/' ? parent.substr(0, parent.size() - 1) : parent;
    if (!archivePath || (!parentName.empty() && !SafePath::Under(res, parentName))) {
        reslog::Error("Refused Unsafe Package Path:" + relative);
        return false;
    }
    engine::ZipArchive archive;
    if (!archive.OpenFile(*archivePath)) return false;
    // Every entry is checked before anything is written: one bad entry refuses the archive.
    std::vector<std::pair<std::string, std::string>> files;  // entry, target
    for (const auto& entry : archive.Entries()) {
        std::string name = entry.name;
        // Directory entries in a zip end with a slash, which is removed so that the name can be
        // checked like that of a file.
        if (entry.isDirectory) name.pop_back();
        const auto target = entry.isLink ? std::nullopt : SafePath::Under(dest, name);
        if (!target) {
            reslog::Error("Refused Package Entry:" + entry.name + " In " + *archivePath);
            return false;
        }
        // Directories are checked but not put on the list; only files are extracted.
        if (!entry.isDirectory) files.emplace_back(entry.name, *target);
    }
    for (const auto& [entry, target] : files) {
        const auto bytes = archive.Read(entry);
        // Each target is written atomically, but the archive as a whole is not: if a later entry
        // fails, the files before it stay and the result is false.
        if (!bytes || !engine::fs::WriteAtomic(target, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
            return false;
    }
    return true;
}

std::string ResPackageHandler::currentUpdateFile() const {
    WWWDownloader* downloader = WWWDownloader::S();
    return downloader ? downloader->targetFile() : std::string();
}

void ResPackageHandler::Dump() const {
    if (!needUpdate()) {
        reslog::Info("Not Need 2 Update");
        return;
    }
    std::string s = "#Package:" + m_Package->packageName();
    for (const auto& u : m_NeedUpdateFileList) s += "\n    :" + u.ToString();
    reslog::Info(s);
}

// ---- ResUpdateMgr ---------------------------------------------------------------------------

ResPackageHandler* ResUpdateMgr::ResPackageWrap::handler() {
    // Created on first use. Code that only asks for state reads m_Handler directly, so a package
    // that was never checked counts as needing nothing.
    if (!m_Handler) m_Handler = std::make_unique<ResPackageHandler>(m_Package);
    return m_Handler.get();
}

namespace {
// Returns a reference to the pointer itself, so that ResetInstance can swap the object. The
// instance is not destroyed at program exit.
ResUpdateMgr*& UpdateMgrSlot() {
    static ResUpdateMgr* instance = new ResUpdateMgr();
    return instance;
}
}  // namespace

ResUpdateMgr& ResUpdateMgr::S() { return *UpdateMgrSlot(); }

// References obtained from S() earlier are invalid after this call.
ResUpdateMgr& ResUpdateMgr::ResetInstance() {
    delete UpdateMgrSlot();
    UpdateMgrSlot() = new ResUpdateMgr();
    return *UpdateMgrSlot();
}

// The package is not owned and must outlive its entry here. Wraps are held by pointer, so their
// addresses stay valid for the callbacks when the list grows.
void ResUpdateMgr::AddPackage(ResPackage* package, PackageListener listener) {
    if (!package) return;
    auto wrap = std::make_unique<ResPackageWrap>();
    wrap->m_Package = package;
    wrap->m_Listener = std::move(listener);
    m_UpdatePackageList.push_back(std::move(wrap));
}

// Ignored, listener included, while a check or an update is running, as both share one flag.
void ResUpdateMgr::CheckUpdate(Listener listener) {
    if (m_IsUpdateing) return;
    m_OnCheckUpdateListener = std::move(listener);
    m_IsUpdateing = true;
    if (m_UpdatePackageList.empty()) {
        FireCheckUpdateEvent();
        return;
    }
    // Reset before the loop because a handler may report back from inside CheckUpdateList. With
    // three packages, the third report brings the count to 3 and fires the event, whatever order
    // they finish in.
    m_CheckFinishCount = 0;
    const size_t total = m_UpdatePackageList.size();
    for (auto& wrap : m_UpdatePackageList) {
        wrap->handler()->CheckUpdateList([this, total](ResPackageHandler*) {
            if (++m_CheckFinishCount >= static_cast<int>(total)) FireCheckUpdateEvent();
        });
    }
}

void ResUpdateMgr::FireCheckUpdateEvent() {
    // The flag is cleared and the listener moved out first, so the listener can call StartUpdate
    // directly. It receives true when something needs updating.
    m_IsUpdateing = false;
    auto listener = std::move(m_OnCheckUpdateListener);
    m_OnCheckUpdateListener = nullptr;
    if (listener) listener(needUpdate());
}

bool ResUpdateMgr::needUpdate() const {
    return std::any_of(m_UpdatePackageList.begin(), m_UpdatePackageList.end(),
                       [](const auto& w) { return w->m_Handler && w->m_Handler->needUpdate(); });
}

void ResUpdateMgr::StartUpdate(Listener listener) {
    if (m_IsUpdateing) return;
    m_OnUpdateListener = std::move(listener);
    m_IsUpdateing = true;
    if (!needUpdate()) {
        FireUpdateEvent();
        return;
    }
    // One before the first package, since StartNextPackage increments before it looks.
    m_UpdateIndex = -1;
    StartNextPackage();
}

// Starts the next package that needs work and returns; that package's completion calls this method
// again. With packages 0 and 2 of three in need, it starts 0, then skips 1 and starts 2, then
// reaches index 3 and reports the end. A package that fails does not stop those after it, and its
// listener gets the finish event as well.
void ResUpdateMgr::StartNextPackage() {
    while (++m_UpdateIndex < static_cast<int>(m_UpdatePackageList.size())) {
        ResPackageWrap* wrap = m_UpdatePackageList[static_cast<size_t>(m_UpdateIndex)].get();
        if (!wrap->m_Handler || !wrap->m_Handler->needUpdate()) continue;
        wrap->m_Handler->StartUpdate([this, wrap](ResPackageHandler*) {
            wrap->FireEvent(RES_UPDATE_EVENT_FINISH);
            StartNextPackage();
        });
        return;
    }
    FireUpdateEvent();
}

void ResUpdateMgr::FireUpdateEvent() {
    m_IsUpdateing = false;
    auto listener = std::move(m_OnUpdateListener);
    m_OnUpdateListener = nullptr;
    // The opposite sense of the check event: true means that nothing is left to update. A package
    // that gave up keeps its missing files listed and so makes this false.
    if (listener) listener(!needUpdate());
}

ResPackageHandler* ResUpdateMgr::currentUpdateHandler() const {
    // The flag is also set during a check, so the index is tested as well: it is -1 before the
    // first update and equals the list size after a completed run.
    if (!m_IsUpdateing || m_UpdateIndex < 0 || m_UpdateIndex >= static_cast<int>(m_UpdatePackageList.size())) return nullptr;
    return m_UpdatePackageList[static_cast<size_t>(m_UpdateIndex)]->m_Handler.get();
}

float ResUpdateMgr::needUpdateFileSize() const {
    float total = 0;
    for (const auto& w : m_UpdatePackageList)
        if (w->m_Handler) total += w->m_Handler->needUpdateFileSize();
    return total;
}

float ResUpdateMgr::alreadyUpdateFileSize() const {
    float total = 0;
    for (const auto& w : m_UpdatePackageList)
        if (w->m_Handler) total += w->m_Handler->alreadyUpdateFileSize();
    // While busy, the downloader's own byte count is added to the finished files, so progress can
    // move within a file and not just at its end.
    if (m_IsUpdateing)
        if (WWWDownloader* downloader = WWWDownloader::S()) total += static_cast<float>(downloader->alreadyDownloadSize());
    return total;
}

// These totals date from the last check and do not shrink as files arrive, so they can serve as
// the fixed end of a progress display.
int ResUpdateMgr::needUpdateFileCount() const {
    int total = 0;
    for (const auto& w : m_UpdatePackageList)
        if (w->m_Handler) total += w->m_Handler->needUpdateFileCount();
    return total;
}

int ResUpdateMgr::alreadyUpdateFileCount() const {
    int total = 0;
    for (const auto& w : m_UpdatePackageList)
        if (w->m_Handler) total += w->m_Handler->alreadyUpdateFileCount();
    return total;
}

// Destroying the wraps destroys their handlers, which cancels waiting retries and recycles
// loaders. The packages themselves are left alone.
void ResUpdateMgr::Clear() {
    m_UpdatePackageList.clear();
    m_OnCheckUpdateListener = nullptr;
    m_OnUpdateListener = nullptr;
}

}  // namespace vantor
