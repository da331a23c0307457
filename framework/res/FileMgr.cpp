/*
 * Finds and reads files by relative name, trying the search folders first and then the packaged
 * copy, which is either an open zip archive or a plain folder. Names pass AcceptName before a path
 * or an archive entry is made from them; the calls that take a whole path skip that step. One
 * mutex guards the search list, the packaged path and the archive. It is not recursive, so a
 * method that holds it must not call another that locks it, which is why external lookups come
 * before the lock in the methods below.
 */
#include "framework/res/FileMgr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/net/WebClient.h"
#include "framework/res/FilePath.h"
#include "framework/res/ResLog.h"
#include "framework/res/SafePath.h"

namespace vantor {
namespace {

namespace stdfs = std::filesystem;

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing or unreachable path count as no file instead of
    // throwing.
    return stdfs::is_regular_file(path, ec);
}

// Folds ASCII letters only, so the result does not depend on the program's locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The file under `root` whose relative path matches `rel` ignoring ASCII letter case; the exact
// spelling wins when it exists, otherwise the first match in name order.
bool FileExistsIgnoreCase(const std::string& root, const std::string& rel) {
    if (IsFile(root + rel)) return true;
    stdfs::path current(root);
    std::stringstream parts(rel);
    std::string part;
    std::vector<std::string> pieces;
    while (std::getline(parts, part, '/'))
        if (!part.empty()) pieces.push_back(part);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        std::vector<stdfs::path> matches;
        std::error_code ec;
        for (stdfs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (!EqualsIgnoreCase(it->path().filename().string(), pieces[i])) continue;
            std::error_code e2;
            // The last piece must be a regular file and the earlier ones folders, so a folder that
            // bears the file's name does not count.
            if (last ? it->is_regular_file(e2) : it->is_directory(e2)) matches.push_back(it->path());
        }
        if (matches.empty()) return false;
        // Directory iteration has no fixed order; sorting makes the choice among several spellings
        // the same on every run.
        std::sort(matches.begin(), matches.end());
        current = matches.front();
    }
    // A name without pieces, such as an empty one, never enters the loop and must not count as
    // found.
    return !pieces.empty();
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
    Bytes out;
    if (!engine::fs::ReadBytes(path, out)) return std::nullopt;
    return out;
}

std::unique_ptr<std::istream> StreamOf(const Bytes& bytes) {
    // The stream owns a copy of the bytes, so it stays valid after the caller's buffer is gone.
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

// Names given to the file manager are relative names of plain characters (no parent step, no
// absolute path); anything else is refused before a path is made from it.
bool AcceptName(const std::string& name) {
    if (SafePath::IsSafeRelativeName(name)) return true;
    reslog::Warning("FileMgr: refused the file name \"" + name + "\" (not a plain relative name)");
    return false;
}

}  // namespace

FileMgr& FileMgr::S() {
    // Never destroyed: a table reader's worker may still read through it while the program's
    // statics are destroyed at exit (the batch that owns the worker waits for it only then).
    static FileMgr* instance = new FileMgr();
    return *instance;
}

FileMgr::FileMgr() { OnSingletonInit(); }

void FileMgr::OnSingletonInit() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SearchDirList = {FilePath::persistentDataPath4Res()};
    m_StreamingAssetsPath = FilePath::streamingAssetsPath();
    // An archive that is already open is kept, so ResetForTests has to drop it before it calls
    // this.
    if (!m_ZipFile) {
        // A packaged data path that is a file rather than a folder is an application archive.
        const std::string packaged = engine::Paths::PackagedDataPath();
        if (IsFile(packaged)) {
            try {
                auto archive = std::make_unique<engine::ZipArchive>();
                // Throwing here sends a failed open to the same handler as an exception from the
                // archive code. The member is set only after a successful open, so after a failure
                // it stays null and the manager goes on with the packaged folder path.
                if (!archive->OpenFile(packaged)) throw std::runtime_error("cannot open " + packaged + " as a zip archive");
                m_ZipFile = std::move(archive);
            } catch (const std::exception& e) {
                reslog::Error(std::string("FileMgr OnSingletonInit==》") + e.what() + "/n");
            }
        }
    }
}

void FileMgr::ResetForTests() {
    {
        // The inner scope releases the mutex before OnSingletonInit locks it again; holding it
        // across that call would deadlock. The cached paths are cleared in between so that the new
        // ones are worked out afresh.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_ZipFile.reset();
    }
    FilePath::ResetCache();
    OnSingletonInit();
}

void FileMgr::InitStreamingAssetPath() {
    std::string path = FilePath::streamingAssetsPath();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StreamingAssetsPath = std::move(path);
}

void FileMgr::AddSearchPath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Added folders come after the persistent one, so on a shared name the persistent copy wins,
    // then the folder added earliest.
    m_SearchDirList.push_back(dir);
}

bool FileMgr::HasArchive() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ZipFile != nullptr;
}

std::string FileMgr::FindFilePathInExteral(const std::string& name) const {
    std::vector<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Works on a copy of the list so that the disk checks below run without holding the mutex.
        dirs = m_SearchDirList;
    }
    if (!AcceptName(name)) return std::string();
    for (const auto& dir : dirs) {
        // Under() also refuses a name whose folders lead out of the search folder by a link.
        const auto path = SafePath::Under(dir, name);
        // The slash is added even when the folder already ends in one: "Res/" and "a.txt" give
        // "Res//a.txt". Compare such results with care, since the text differs from a path joined
        // without it.
        if (path && IsFile(*path)) return dir + "/" + name;
    }
    return std::string();
}

// Looks only for a plain file on disk and does not consult the archive, so an entry that exists
// only there gives none.
std::optional<std::string> FileMgr::FindFilePathInternal(const std::string& name) const {
    if (!AcceptName(name)) return std::nullopt;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        path = m_StreamingAssetsPath + name;
    }
    if (IsFile(path)) return path;
    return std::nullopt;
}

std::optional<std::string> FileMgr::FindFilePath(const std::string& name) const {
    std::string external = FindFilePathInExteral(name);
    if (!external.empty()) return external;
    return FindFilePathInternal(name);
}

bool FileMgr::FileExists(const std::string& name) const {
    if (!AcceptName(name)) return false;
    // FindFilePathInExteral takes the mutex itself, so this has to run before the lock below.
    if (!FindFilePathInExteral(name).empty()) return true;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_ZipFile) return m_ZipFile->Contains("assets/" + name, engine::ZipLookup::IgnoreCase);
    // Only this lookup in the folder ignores letter case. On a case-sensitive file system a true
    // answer for another spelling therefore does not mean that ReadSync opens the file under that
    // spelling.
    return FileExistsIgnoreCase(m_StreamingAssetsPath, name);
}

bool FileMgr::FindResInAppInternal(const std::string& name) const {
    if (!AcceptName(name)) return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_ZipFile) return m_ZipFile->Contains("assets/" + name, engine::ZipLookup::ExactCase);
    return IsFile(m_StreamingAssetsPath + name);
}

std::optional<Bytes> FileMgr::ReadSync(const std::string& name) const {
    std::string external = FindFilePathInExteral(name);
    if (!external.empty()) {
        // An external file that is found but cannot be read does not end the search; the packaged
        // copy is tried next.
        if (auto bytes = ReadWholeFile(external)) return bytes;
    }
    return ReadDataInAndriodApk(name);
}

std::optional<Bytes> FileMgr::ReadSyncExtenal(const std::string& name) const {
    std::string external = FindFilePathInExteral(name);
    // There is no fallback here: a name held only by the packaged copy gives none, without an
    // error line.
    if (external.empty()) return std::nullopt;
    return ReadWholeFile(external);
}

std::optional<Bytes> FileMgr::ReadFile(const std::string& path) { return ReadWholeFile(path); }

std::optional<Bytes> FileMgr::ReadSyncByAbsoluteFilePath(const std::string& path) const {
    if (!IsFile(path)) return std::nullopt;
    return ReadWholeFile(path);
}

std::optional<Bytes> FileMgr::ReadDataInAndriodApk(const std::string& name) const {
    if (!AcceptName(name)) return std::nullopt;
    // The lock is held through the read, which keeps the archive to one thread at a time; a long
    // read makes other lookups wait.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_ZipFile) {
        const std::string entry = "assets/" + name;
        if (!m_ZipFile->Contains(entry)) {
            reslog::Error("Can't Find File " + name);
            return std::nullopt;
        }
        return m_ZipFile->Read(entry);
    }
    const std::string path = m_StreamingAssetsPath + name;
    // A missing file and one that IsInside rejects end the same way, with the same error line.
    if (!IsFile(path) || !SafePath::IsInside(m_StreamingAssetsPath, path)) {
        reslog::Error("Can't Find File " + name);
        return std::nullopt;
    }
    return ReadWholeFile(path);
}

std::unique_ptr<std::istream> FileMgr::OpenReadStream(const std::string& path) const {
    if (path.empty()) return nullptr;
    // The text of the path decides before the disk is looked at, so a plain file below a folder
    // named "x.zip" is also taken for an archive entry.
    if (path.find(".zip/") != std::string::npos || path.find(".apk/") != std::string::npos ||
        path.find(".obb/") != std::string::npos)
        return OpenStreamInZip(path);
    if (!IsFile(path)) return nullptr;
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*stream) return nullptr;
    return stream;
}

std::unique_ptr<std::istream> FileMgr::OpenStreamInZip(const std::string& path) const {
    static const std::string kMarker = "!/assets/";
    auto pos = path.find(kMarker);
    if (pos == std::string::npos) return nullptr;
    // What precedes the marker is ignored, since the entry is always read from the application
    // archive: "base.apk/!/assets/ui/a.txt" gives the entry "assets/ui/a.txt".
    const std::string entry = "assets/" + path.substr(pos + kMarker.size());
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_ZipFile) return nullptr;
    if (!m_ZipFile->Contains(entry)) {
        reslog::Error("Can't Find File " + path);
        return nullptr;
    }
    auto bytes = m_ZipFile->Read(entry);
    if (!bytes) return nullptr;
    // The entry is already in memory, so the stream needs neither the archive nor the lock once it
    // is returned.
    return StreamOf(*bytes);
}

// Appends to `out` without clearing it. For entries below "assets/" the result has the form
// OpenStreamInZip takes apart: "base.apk" and "assets/a.txt" give "base.apk/!/assets/a.txt".
void FileMgr::GetFileInZip(const engine::ZipArchive& archive, const std::string& suffix, std::vector<std::string>& out) {
    const std::string name = archive.Name();
    for (const auto& entry : archive.Entries()) {
        // The length test must come before the subtraction below, which would wrap around for a
        // name shorter than the suffix.
        if (entry.isDirectory || entry.name.size() < suffix.size()) continue;
        if (entry.name.compare(entry.name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(name + "/!/" + entry.name);
    }
}

void FileMgr::GetFileInInner(const std::string& suffix, std::vector<std::string>& out) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_ZipFile) {
        GetFileInZip(*m_ZipFile, suffix, out);
        return;
    }
    std::string root = m_StreamingAssetsPath;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    for (const auto& path : engine::fs::ListFiles(root, true)) {
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(path);
    }
}

void FileMgr::ReadFromWebRequest(const std::string& url, WebReadCallback callback) const {
    // The handler captures the callback alone and uses no member of the manager, so no lock is
    // needed when the answer arrives.
    engine::WebClient::Shared().Send(engine::WebRequest::Get(url, kWebRequestTimeoutSeconds),
                                     [callback = std::move(callback)](const engine::WebResponse& response) {
                                         if (!response.ok()) {
                                             reslog::Error(">>>>> file request failed: " + response.error);
                                             if (callback) callback(std::nullopt);
                                             // Without this return a failed request would run the
                                             // callback a second time, with the response's data.
                                             return;
                                         }
                                         if (callback) callback(response.data);
                                     });
}

}  // namespace vantor
