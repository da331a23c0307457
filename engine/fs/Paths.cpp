#include "engine/fs/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

std::string DefaultPackaged() {
    std::string dir = Env("GIN_ASSETS_DIR");
    if (!dir.empty()) return Clean(dir);
    const std::string exe = Paths::ExecutableDir();
    std::error_code ec;
    for (stdfs::path p = exe; !p.empty(); p = p.parent_path()) {
        const stdfs::path candidate = p / "assets";
        if (stdfs::is_directory(candidate, ec)) return candidate.string();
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

std::string Paths::TemporaryPath() {
    static std::once_flag once;
    static std::string path;
    std::call_once(once, [] {
        std::error_code ec;
        stdfs::path base = stdfs::temp_directory_path(ec);
        if (ec || base.empty()) base = "/tmp";
        path = Clean((base / (FolderName() + "-" + std::to_string(::getuid()))).string());
    });
    fs::CreateDirectories(path);
    return path;
}

std::string Paths::ExecutableDir() {
    std::error_code ec;
    const stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace engine
