#pragma once
// Hot update of asset bundles after installation. Bundles are grouped in packages; for each the
// server offers a resource list and the bundle files. A check downloads each package's remote
// list and finds the bundles that are new or newer there; an update downloads them into the
// persistent "Res/" folder (where they override the packaged copies), records each finished
// file in the package's record file so that an interrupted update is not lost, and finally moves
// the new list into place.
//
// What comes from the server is checked before it is used:
//  - addresses follow the web client's rule (https://, or http:// to the loopback host);
//  - every file must match its expected size and SHA-256 digest: a bundle the digest in the
//    list (its "md5" field holds the SHA-256 hex digest), the remote list and a package archive
//    the digest the package was given (SetConfigCheck, SetZipCheck); without one they are not
//    downloaded. A file that fails is not written, and the failure is reported;
//  - names from a list or a record file become paths only when they are safe relative names,
//    and only inside the folder they belong to (SafePath.h); archive entries that would land
//    elsewhere, and links, make the whole archive refused;
//  - records of an interrupted update are applied only to files that still match them; a file
//    that does not is deleted.
// Failed bundle downloads are retried as a batch up to kMaxRetries times, 1, 2 and 4 seconds
// apart (real time); then the update reports failure and the new list is not moved into place.
//
// Nothing in the game registers a package and both server addresses are empty. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/res/AssetDataTable.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResLoader.h"

namespace vantor {

class ResLoader;

struct ResUpdateConfig {
    // Prefix of every file address and of package archive addresses.
    static inline std::string RES_WEB_URL;
    static inline std::string ZIP_WEB_URL;
};

// An expected file: its size in bytes and its SHA-256 digest (hex, any letter case).
struct FileCheck {
    int64_t size = 0;
    std::string sha256;
    bool Matches(const std::vector<uint8_t>& bytes) const;
    // The file on disk matches.
    bool MatchesFile(const std::string& path) const;
};

class ResPackage {
public:
    ResPackage(std::string packageName, std::string relativePath)
        : m_PackageName(std::move(packageName)), m_RelativePath(std::move(relativePath)) {}

    const std::string& packageName() const { return m_PackageName; }
    const std::string& relativePath() const { return m_RelativePath; }
    // "{relativePath}{packageName}/asset_bundle_config.txt"
    std::string configFile() const;
    // The package name with every "/" replaced by "_", + ".zip".
    const std::string& zipFileName() const;
    std::string zipUrl() const { return ResUpdateConfig::ZIP_WEB_URL + zipFileName(); }
    // relativePath + the package name up to and including its last "/".
    std::string relativeLocalParentFolder() const;
    std::string relativeLocalPackageFolder() const { return m_RelativePath + m_PackageName; }
    std::string GetABLocalRelativePath(const std::string& abName) const { return m_RelativePath + abName; }
    std::string GetAssetUrl(const std::string& assetName) const { return ResUpdateConfig::RES_WEB_URL + assetName; }

    // Bundles never updated.
    std::vector<std::string>& updateBlackList() { return m_UpdateBlackList; }
    const std::vector<std::string>& updateBlackList() const { return m_UpdateBlackList; }

    // What the remote list and the package archive must be.
    void SetConfigCheck(FileCheck check) { m_ConfigCheck = std::move(check); }
    void SetZipCheck(FileCheck check) { m_ZipCheck = std::move(check); }
    const std::optional<FileCheck>& configCheck() const { return m_ConfigCheck; }
    const std::optional<FileCheck>& zipCheck() const { return m_ZipCheck; }

private:
    std::string m_PackageName;
    std::string m_RelativePath;
    mutable std::string m_ZipFileName;
    std::vector<std::string> m_UpdateBlackList;
    std::optional<FileCheck> m_ConfigCheck;
    std::optional<FileCheck> m_ZipCheck;
};

// The record of the files an update has finished: "{name}:{md5}:{size}:{buildTime}" per line in
// "Res/{relativePath}{packageName}/update_config.bin" (text, despite the extension).
class ResUpdateRecord {
public:
    struct RecordCell {
        std::string name;
        std::string md5;
        int64_t buildTime = 0;
        int32_t fileSize = 0;
        // From the four fields as text; false when a number does not parse.
        bool SetData(std::string_view name, std::string_view md5, std::string_view fileSize, std::string_view buildTime);
        void SetData(std::string name, std::string md5, int32_t fileSize, int64_t buildTime);
        bool operator==(const RecordCell&) const = default;
    };

    explicit ResUpdateRecord(const ResPackage* package) : m_Package(package) {}

    // The record file's path; none when the package's names would lead outside "Res/".
    std::optional<std::string> recordFilePath() const;
    // Reads the file if it exists (never creates it). A line that does not parse is logged and
    // ends the reading; the records read before it stay.
    void Load();
    // Splits the text at line feeds; empty lines and lines of fewer than four ':'-separated
    // fields are skipped; a number that does not parse stops the parse with `error` set.
    static std::vector<RecordCell> Parse(std::string_view text, std::string* error = nullptr);
    // Appends a line (creating the file) and the record.
    void AddRecord(const std::string& name, const std::string& md5, int32_t fileSize, int64_t buildTime);
    void Close() {}
    void Delete();
    const std::vector<RecordCell>& records() const { return m_UpdateRecordList; }

private:
    std::vector<RecordCell> m_UpdateRecordList;
    const ResPackage* m_Package;
};

class ResPackageHandler {
public:
    using Listener = std::function<void(ResPackageHandler* handler)>;
    static constexpr int kMaxRetries = 3;

    explicit ResPackageHandler(ResPackage* package);
    ~ResPackageHandler();
    ResPackageHandler(const ResPackageHandler&) = delete;
    ResPackageHandler& operator=(const ResPackageHandler&) = delete;

    static std::string AssetName2ResName(const std::string& name) { return std::string(HotUpdateRes::PREFIX_KEY) + name; }

    // Applies the record of an interrupted update, downloads the remote list and finds what
    // needs updating; the listener is called once with the answer (not while working).
    void CheckUpdateList(Listener listener);
    // Downloads the bundles that need updating; the listener is called once at the end.
    void StartUpdate(Listener listener);
    // Downloads the package archive (checked against SetZipCheck).
    void DownloadPackage(Listener listener);
    // Extracts the downloaded archive into "Res/{relativeLocalParentFolder}". False, extracting
    // nothing, when an entry would land outside that folder or is a link.
    bool UnZipPackage();
    void Dump() const;

    bool updateResult() const { return m_UpdateResult; }
    ResPackage* package() const { return m_Package; }
    bool isWorking() const { return m_Loader != nullptr; }
    bool needUpdate() const { return !m_NeedUpdateFileList.empty(); }
    const std::vector<ABUnit>& needUpdateFileList() const { return m_NeedUpdateFileList; }
    float needUpdateFileSize() const { return m_NeedUpdateFileSize; }
    int needUpdateFileCount() const { return m_NeedUpdateFileCount; }
    float alreadyUpdateFileSize() const { return m_AlreadyUpdateFileSize; }
    int alreadyUpdateFileCount() const { return m_AlreadyUpdateFileCount; }
    // The file the web downloader is writing.
    std::string currentUpdateFile() const;
    const ResUpdateRecord& record() const { return m_Record; }

private:
    void ApplyUpdateRecord();
    void ModifyAssetDataTable(const ResUpdateRecord::RecordCell& record);
    void OnRemoteABConfigDownloadFinish(bool result, IRes* res);
    void InnerStartUpdate(std::vector<ABUnit> list);
    void OnResUpdateFinish(bool result, IRes* res);
    void OnPackageUpdateFinish();
    void OnFailedStartTimeReach(int);
    void MoveABConfig2Use();
    void RecycleLoader();
    void Fire(Listener& listener);
    // Queues a hot-update file on the running loader; false when its path is not safe.
    bool QueueFile(const std::string& resName, const std::string& folder, const std::string& relativePath,
                   const std::string& url, int fileSize, HotUpdateRes::Checker checker, ResLoader::Listener listener);

    bool m_UpdateResult = false;
    ResPackage* m_Package;
    std::vector<ABUnit> m_NeedUpdateFileList;
    std::unordered_map<std::string, ABUnit> m_UpdateUnitMap;
    ResLoader* m_Loader = nullptr;
    Listener m_CheckListener;
    Listener m_DownloadListener;
    Listener m_UpdateListener;
    ResUpdateRecord m_Record;
    std::vector<ABUnit> m_UpdateFailedList;
    float m_NeedUpdateFileSize = 0;
    int m_NeedUpdateFileCount = 0;
    float m_AlreadyUpdateFileSize = 0;
    int m_AlreadyUpdateFileCount = 0;
    int m_RetryCount = 0;
    int m_RetryTimer = -1;
};

class ResUpdateMgr {
public:
    static constexpr int RES_UPDATE_EVENT_FINISH = 1;
    using PackageListener = std::function<void(ResPackage* package, int eventId)>;
    using Listener = std::function<void(bool)>;

    struct ResPackageWrap {
        ResPackage* m_Package = nullptr;
        PackageListener m_Listener;
        std::unique_ptr<ResPackageHandler> m_Handler;
        ResPackageHandler* handler();
        void FireEvent(int id) const {
            if (m_Listener) m_Listener(m_Package, id);
        }
    };

    static ResUpdateMgr& S();
    static ResUpdateMgr& ResetInstance();  // tests

    void AddPackage(ResPackage* package, PackageListener listener = nullptr);
    void CheckUpdate(Listener listener);
    void StartUpdate(Listener listener);
    bool needUpdate() const;
    bool isUpdating() const { return m_IsUpdateing; }
    ResPackageHandler* currentUpdateHandler() const;
    float needUpdateFileSize() const;
    float alreadyUpdateFileSize() const;
    int needUpdateFileCount() const;
    int alreadyUpdateFileCount() const;
    void Clear();

private:
    void FireCheckUpdateEvent();
    void FireUpdateEvent();
    void StartNextPackage();

    std::vector<std::unique_ptr<ResPackageWrap>> m_UpdatePackageList;
    Listener m_OnCheckUpdateListener;
    Listener m_OnUpdateListener;
    int m_CheckFinishCount = 0;
    int m_UpdateIndex = -1;
    bool m_IsUpdateing = false;
};

}  // namespace vantor
