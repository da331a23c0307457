/*
 * Builds the framework's folder paths on first request, keeps them in one mutex-guarded cache, and
 * searches folder trees by exact name. The public getters take the lock and then call helpers that
 * expect it to be held; the mutex is not recursive, so those helpers must not call the getters.
 * The two tree walks use no cached state and append to the caller's list.
 */
#include "framework/res/FilePath.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"

namespace vantor {
namespace {

namespace stdfs = std::filesystem;

// An empty slot means "not asked for yet"; the mutex guards all five.
struct Cache {
    std::mutex mutex;
    std::optional<std::string> persistent, res, photo, download, streaming;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

std::string WithSlash(std::string p) {
    if (p.empty() || p.back() != '/') p.push_back('/');
    return p;
}

// Runs make only for an empty slot. The reference points into the cache, so callers copy the
// string before they release the lock.
const std::string& Cached(std::optional<std::string>& slot, const auto& make) {
    if (!slot) slot = make();
    return *slot;
}

std::string PersistentLocked(Cache& c) {
    return Cached(c.persistent, [] { return WithSlash(engine::Paths::PersistentDataPath()); });
}

// Fills the persistent slot first if needed, then its own. The folder is created only while the
// slot is being filled, so later calls cost no file access.
std::string Created(Cache& c, std::optional<std::string>& slot, const char* sub) {
    return Cached(slot, [&] {
        std::string p = PersistentLocked(c) + sub;
        engine::fs::CreateDirectories(p);
        return p;
    });
}

// Sub-folders of a folder in name order, and whether a folder is a hidden system folder.
std::vector<stdfs::path> SubFolders(const stdfs::path& dir) {
    std::vector<stdfs::path> out;
    std::error_code ec;
    // The error_code overloads turn an unreadable folder into an empty or shortened list instead
    // of an exception.
    for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code, so that one entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code e2;
        if (it->is_directory(e2)) out.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting makes the search results repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool IsSystemFolder(const stdfs::path& dir) {
    // The platform's "System" attribute has no counterpart here; dot-folders of the file
    // system's own (lost+found, .Trash and the like) play its role.
    const std::string name = dir.filename().string();
    return name == "lost+found" || (!name.empty() && name[0] == '.');
}

void WalkFiles(const stdfs::path& dir, const std::string& fileName, std::vector<std::string>& out, bool top) {
    // The folder the caller named is searched even when its own name starts with a dot.
    if (!top && IsSystemFolder(dir)) return;
    std::error_code ec;
    std::vector<std::string> files;
    for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2) && it->path().filename() == fileName) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    out.insert(out.end(), files.begin(), files.end());
    for (const auto& sub : SubFolders(dir)) WalkFiles(sub, fileName, out, false);
}

void WalkFolders(const stdfs::path& dir, const std::string& name, std::vector<std::string>& out, bool top) {
    if (!top && IsSystemFolder(dir)) return;
    for (const auto& sub : SubFolders(dir)) {
        // The name is compared before the hidden-folder test, so asking for ".cache" finds it,
        // though a hidden folder with another name is not entered.
        if (sub.filename() == name) out.push_back(sub.string());
        else WalkFolders(sub, name, out, false);
    }
}

}  // namespace

std::string FilePath::persistentDataPath() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return PersistentLocked(c);
}

std::string FilePath::persistentDataPath4Res() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return Created(c, c.res, "Res/");
}

std::string FilePath::persistentDataPath4Photo() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return Created(c, c.photo, "Photos\\");
}

std::string FilePath::persistentDownloadCachePath() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return Created(c, c.download, "Download/");
}

std::string FilePath::streamingAssetsPath() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return Cached(c.streaming, [] { return WithSlash(engine::Paths::PackagedDataPath()); });
}

std::string FilePath::GetPersistentPath(const std::string& sub) {
    // No slash is added after sub: "a/b" comes back without one.
    std::string p = persistentDataPath() + sub;
    if (!engine::fs::IsDirectory(p)) engine::fs::CreateDirectories(p);
    return p;
}

std::string FilePath::GetResPathInPersistentOrStream(const std::string& rel) {
    std::string persistent = persistentDataPath4Res() + rel;
    if (engine::fs::Exists(persistent) && !engine::fs::IsDirectory(persistent)) return persistent;
    return streamingAssetsPath() + rel;
}

// "/a/b/c" with 2 gives "/a". A trailing slash uses up a level: "a/b/" with 1 gives "a/b". Without
// a slash left the loop ends early, so "a" stays "a".
std::string FilePath::GetParentDir(const std::string& path, int levels) {
    std::string p = path;
    for (int i = 0; i < levels; ++i) {
        auto pos = p.rfind('/');
        if (pos == std::string::npos) break;
        p = p.substr(0, pos);
    }
    return p;
}

void FilePath::GetFileInFolder(const std::string& folder, const std::string& fileName, std::vector<std::string>& out) {
    if (folder.empty() || !engine::fs::IsDirectory(folder)) return;
    WalkFiles(folder, fileName, out, true);
}

void FilePath::GetFolderInFolder(const std::string& folder, const std::string& name, std::vector<std::string>& out) {
    if (folder.empty() || !engine::fs::IsDirectory(folder)) return;
    WalkFolders(folder, name, out, true);
}

void FilePath::ResetCache() {
    Cache& c = TheCache();
    std::lock_guard<std::mutex> lock(c.mutex);
    // The Res, Photos and Download paths contain the persistent one, so they have to be forgotten
    // together with it.
    c.persistent.reset();
    c.res.reset();
    c.photo.reset();
    c.download.reset();
    c.streaming.reset();
}

}  // namespace vantor
