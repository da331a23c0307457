#include "engine/fs/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/fs/File.h"

namespace engine {

namespace stdfs = std::filesystem;

namespace {

std::mutex g_mutex;
std::optional<std::string> g_persistent;  // resolved (or overridden) persistent folder
std::optional<std::string> g_packaged;
bool g_persistentCreated = false;  // creation tried for the current setting

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string Clean(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The product's folder under the user's folders (Application::dataFolderName); a program that
// names none (a test, a tool) gets one named after its executable.
std::string FolderName() {
    if (!Application::dataFolderName.empty()) return Application::dataFolderName;
    std::error_code ec;
    const stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
    return !ec && !exe.filename().empty() ? exe.filename().string() : std::string("engine");
}

std::string DefaultPersistent() {
    std::string dir = Env("GIN_DATA_DIR");
    if (!dir.empty()) return Clean(dir);
    dir = Env("XDG_DATA_HOME");
    if (!dir.empty()) return fs::Join(Clean(dir), FolderName());
    std::string home = Env("HOME");
    if (home.empty()) home = ".";
    return fs::Join(Clean(home), ".local/share/" + FolderName());
}

bool IsDir(const stdfs::path& p) {
    std::error_code ec;
    return stdfs::is_directory(p, ec);
}

// The packaged folder, in order: $GIN_ASSETS_DIR; "assets" next to the executable (a build
// stages it there); "../share/<executable name>/assets" (an installed game); the source tree's
// assets/ that the build was configured from (tests and benchmarks of a build folder anywhere);
// an "assets" folder in a folder above the executable.
std::string DefaultPackaged() {
    std::string dir = Env("GIN_ASSETS_DIR");
    if (!dir.empty()) return Clean(dir);
    const std::string exe = Paths::ExecutableDir();
    if (!exe.empty()) {
        const stdfs::path here = stdfs::path(exe) / "assets";
        if (IsDir(here)) return here.string();
        std::error_code ec;
        const stdfs::path self = stdfs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            const stdfs::path installed = stdfs::path(exe).parent_path() / "share" / self.filename() / "assets";
            if (IsDir(installed)) return installed.lexically_normal().string();
        }
    }
#ifdef GIN_SOURCE_ASSETS_DIR
    if (IsDir(GIN_SOURCE_ASSETS_DIR)) return Clean(GIN_SOURCE_ASSETS_DIR);
#endif
    for (stdfs::path p = exe; !p.empty(); p = p.parent_path()) {
        const stdfs::path candidate = p / "assets";
        if (IsDir(candidate)) return candidate.string();
        if (p == p.parent_path()) break;
    }
    const std::string fallback = fs::Join(exe.empty() ? "." : exe, "assets");
    PlatformLog::Warning("Packaged data folder not found; using \"" + fallback + "\"");
    return fallback;
}

}  // namespace

std::string Paths::PersistentDataPath() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_persistent) g_persistent = DefaultPersistent();
    if (!g_persistentCreated) {
        // One attempt per folder setting: a folder that cannot be made is reported once, and
        // writers create missing parents themselves anyway.
        fs::CreateDirectories(*g_persistent);
        g_persistentCreated = true;
    }
    return *g_persistent;
}

std::string Paths::PersistentDataPathSetting() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_persistent) g_persistent = DefaultPersistent();
    return *g_persistent;
}

void Paths::SetPersistentDataPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (path.empty()) g_persistent.reset();
    else g_persistent = Clean(std::move(path));
    g_persistentCreated = false;
}

std::string Paths::PackagedDataPath() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_packaged) g_packaged = DefaultPackaged();
    return *g_packaged;
}

void Paths::SetPackagedDataPath(std::string path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (path.empty()) g_packaged.reset();
    else g_packaged = Clean(std::move(path));
}

namespace {

// A folder only this user can enter: made here with mode 0700, or already there as a real folder
// (not a link) owned by this user with no access for others.
bool IsPrivateFolder(const std::string& path) {
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// The fresh folders made when the usual name was not usable, by the usual name: made once each.
std::map<std::string, std::string>& Replacements() {
    static std::map<std::string, std::string> m;
    return m;
}

std::string MakePrivateFolder() {
    std::error_code ec;
    stdfs::path base = stdfs::temp_directory_path(ec);
    if (ec || base.empty()) base = "/tmp";
    const std::string named = Clean((base / (FolderName() + "-" + std::to_string(::getuid()))).string());
    if (const auto it = Replacements().find(named); it != Replacements().end() && IsPrivateFolder(it->second))
        return it->second;
    if (::mkdir(named.c_str(), 0700) == 0 || errno == EEXIST) {
        // A folder of this user from before, made with open permissions: closed to others, on
        // the folder itself (opened without following a link).
        const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st = {};
            if (::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) != 0) ::fchmod(fd, 0700);
            ::close(fd);
        }
        if (IsPrivateFolder(named)) return named;
    }
    // The usual name is taken by something this user does not own alone (another user's folder,
    // a link, open permissions): a fresh folder with a random name instead.
    std::string templ = named + "-XXXXXX";
    if (::mkdtemp(templ.data()) != nullptr) {
        Replacements()[named] = templ;
        PlatformLog::Warning("Temporary folder \"" + named + "\" is not private; using \"" + templ + "\"");
        return templ;
    }
    PlatformLog::Error("Cannot make a private temporary folder under \"" + base.string() + "\"");
    return named;
}

}  // namespace

std::string Paths::TemporaryPath() {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // Checked at every call: the folder may have been removed since (a cleaner of the temporary
    // folder) or replaced by something else.
    return MakePrivateFolder();
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    const stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace engine
