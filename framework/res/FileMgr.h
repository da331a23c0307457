#pragma once
// Every read of a data table, a packaged resource list or a downloaded resource goes through
// FileMgr, which looks in the persistent "Res/" folder first and falls back to the packaged copy,
// so a file placed in "Res/" (a hot update) overrides the packaged file of the same relative name.
//
// The packaged copy is the game's packaged data folder, or, when the packaged data path names a
// zip archive instead of a folder, that archive's entries "assets/" + name (the layout of an
// application package). All operations are safe from any thread (the table reader's worker reads
// through here while the main thread may too); the archive is used by one thread at a time.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/archive/ZipArchive.h"

namespace vantor {

using Bytes = std::vector<uint8_t>;

class FileMgr {
public:
    static FileMgr& S();

    // Refreshes the packaged folder path. The table reader calls it on the main thread before
    // it starts its worker.
    void InitStreamingAssetPath();
    // Appends a folder (ending in "/") to the folders searched before the packaged copy.
    void AddSearchPath(const std::string& dir);

    // "{folder}/{name}" of the first search folder that holds the file; empty when none does.
    std::string FindFilePathInExteral(const std::string& name) const;
    // The packaged folder's path of the file when it exists there; none otherwise.
    std::optional<std::string> FindFilePathInternal(const std::string& name) const;
    // The external path, else the internal path, else none.
    std::optional<std::string> FindFilePath(const std::string& name) const;

    // An external file exists, or the packaged copy has the name, looked up ignoring letter case.
    bool FileExists(const std::string& name) const;
    // The packaged copy has the name, with its letter case.
    bool FindResInAppInternal(const std::string& name) const;

    // The whole file: the external copy when there is one, else the packaged one. None (and an
    // error line "Can't Find File {name}") when neither exists.
    std::optional<Bytes> ReadSync(const std::string& name) const;
    std::optional<Bytes> ReadSyncExtenal(const std::string& name) const;
    std::optional<Bytes> ReadSyncInternal(const std::string& name) const { return ReadDataInAndriodApk(name); }
    std::optional<Bytes> ReadSyncByAbsoluteFilePath(const std::string& path) const;
    // The whole of a file given by its path (opened, read and closed); none when unreadable.
    static std::optional<Bytes> ReadFile(const std::string& path);
    std::optional<Bytes> ReadDataInAndriodApk(const std::string& name) const;

    // A readable stream: a path holding ".zip/", ".apk/" or ".obb/" names an archive entry (see
    // OpenStreamInZip), any other path a plain file. None for an empty or missing path.
    std::unique_ptr<std::istream> OpenReadStream(const std::string& path) const;
    // The part of the path after the first "!/assets/" names the entry "assets/" + that part of
    // the application archive.
    std::unique_ptr<std::istream> OpenStreamInZip(const std::string& path) const;
    // For every file entry ending in `suffix`: archive name + "/!/" + entry name.
    static void GetFileInZip(const engine::ZipArchive& archive, const std::string& suffix, std::vector<std::string>& out);
    // The same on the application archive; with a packaged folder instead, the paths of the
    // folder's files ending in `suffix` (which OpenReadStream opens as plain files).
    void GetFileInInner(const std::string& suffix, std::vector<std::string>& out) const;

    // Fetches a file over HTTP(S): a GET of `url` with a time-out of kWebRequestTimeoutSeconds
    // on the engine's web client. `callback` (optional) runs on the main thread, in the frame's
    // poll of the client, with the body; on any failure (no answer, time-out, an HTTP status
    // of 400 or more, a URL the client's address policy refuses) with none, after the error
    // line ">>>>> file request failed: " + the request's error text. Safe from any thread.
    using WebReadCallback = std::function<void(std::optional<Bytes> bytes)>;
    static constexpr double kWebRequestTimeoutSeconds = 3.0;
    void ReadFromWebRequest(const std::string& url, WebReadCallback callback) const;

    // Whether the packaged copy is an archive.
    bool HasArchive() const;

    // Starts over as a newly created manager would (tests that move the folders).
    void ResetForTests();

private:
    FileMgr();
    void OnSingletonInit();

    mutable std::mutex m_Mutex;  // guards the search list, the packaged path and the archive
    std::vector<std::string> m_SearchDirList;
    std::string m_StreamingAssetsPath;
    std::unique_ptr<engine::ZipArchive> m_ZipFile;
};

}  // namespace vantor
