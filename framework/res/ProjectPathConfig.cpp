/*
 * Loads the project's path settings from packaged JSON once and builds asset-bundle locations from
 * them. S() tries the project asset, then the default one, and keeps the outcome until Reset.
 * Parse lays the JSON's fields over the values already in the target, so a partial asset is
 * enough. The location methods join the configured bundle folder to a packaged, persistent or
 * streaming root.
 */
#include "framework/res/ProjectPathConfig.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/res/FilePath.h"
#include "framework/res/ResLog.h"

namespace vantor {
namespace {

// Guards g_instance and g_loaded. The lock ends when S() returns, so a pointer from S() must not
// be kept across Reset, which destroys the object.
std::mutex g_mutex;
std::unique_ptr<ProjectPathConfig> g_instance;
// Kept apart from g_instance so that a failed load is remembered too: S() then returns null
// without trying the files again until Reset.
bool g_loaded = false;

// The packaged JSON file of a "Resources/..." asset path; none when missing or unreadable.
std::unique_ptr<ProjectPathConfig> LoadAsset(const std::string& resourcePath) {
    // The prefix is cut off and put back: "Resources/Config/ProjectConfig" becomes
    // "Config/ProjectConfig", then "Resources/Config/ProjectConfig.json" under the packaged data
    // folder.
    const std::string file = engine::fs::Join(engine::Paths::PackagedDataPath(),
                                              "Resources/" + ProjectPathConfig::ResourcesPath2Path(resourcePath) + ".json");
    std::string text;
    if (!engine::fs::Exists(file) || !engine::fs::ReadText(file, text)) return nullptr;
    auto config = std::make_unique<ProjectPathConfig>();
    if (!ProjectPathConfig::Parse(text, *config)) {
        reslog::Error("Project config file is not readable: " + file);
        return nullptr;
    }
    return config;
}

}  // namespace

const ProjectPathConfig* ProjectPathConfig::S() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_loaded) {
        g_loaded = true;
        g_instance = LoadAsset(PROJECT_CONFIG_PATH);
        if (!g_instance) {
            reslog::Warning("Not Find Project Config File, Try Load Default Config.");
            g_instance = LoadAsset(DEFAULT_PROJECT_CONFIG_PATH);
            if (!g_instance) reslog::Error("Not Find Default Project Config File!");
        }
    }
    return g_instance.get();
}

const ProjectPathConfig& ProjectPathConfig::SOrDefault() {
    // Separate from the loaded instance, so Reset does not affect a reference to these defaults.
    static const ProjectPathConfig defaults;
    const ProjectPathConfig* loaded = S();
    return loaded ? *loaded : defaults;
}

void ProjectPathConfig::Reset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_instance.reset();
    g_loaded = false;
}

bool ProjectPathConfig::Parse(std::string_view json, ProjectPathConfig& out) {
    // The false argument turns exceptions off; bad text gives a discarded value, which the next
    // line checks.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // Fields are read into a copy, so a failure halfway leaves `out` untouched.
    ProjectPathConfig parsed = out;
    struct Field { const char* name; std::string ProjectPathConfig::*member; };
    static const Field kFields[] = {
        {"m_AppConfigPath", &ProjectPathConfig::m_AppConfigPath},
        {"m_UIRootPath", &ProjectPathConfig::m_UIRootPath},
        {"m_ABRelativePath", &ProjectPathConfig::m_ABRelativePath},
        {"m_ExportABConfigFile", &ProjectPathConfig::m_ExportABConfigFile},
        {"m_TableFolder", &ProjectPathConfig::m_TableFolder},
        {"m_BuildCodeWinShell", &ProjectPathConfig::m_BuildCodeWinShell},
        {"m_BuildTxtDataWinShell", &ProjectPathConfig::m_BuildTxtDataWinShell},
        {"m_BuildLrgDataWinShell", &ProjectPathConfig::m_BuildLrgDataWinShell},
        {"m_BuildCodeLinuxShell", &ProjectPathConfig::m_BuildCodeLinuxShell},
        {"m_BuildTxtDataLinuxShell", &ProjectPathConfig::m_BuildTxtDataLinuxShell},
        {"m_BuildTxtDataUnixShell", &ProjectPathConfig::m_BuildTxtDataUnixShell},
        {"m_BuildLrgDataLinuxShell", &ProjectPathConfig::m_BuildLrgDataLinuxShell},
        {"m_ProjectToolsFolder", &ProjectPathConfig::m_ProjectToolsFolder},
    };
    for (const auto& f : kFields) {
        auto it = j.find(f.name);
        // An absent or null field keeps its value, while one of another type fails the whole
        // parse.
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) return false;
        parsed.*(f.member) = it->get<std::string>();
    }
    out = std::move(parsed);
    return true;
}

std::string ProjectPathConfig::ResourcesPath2Path(const std::string& path) {
    // "Resources/" is 10 characters long. The prefix itself is not compared, so callers must pass
    // a path that starts with it; anything shorter gives an empty string.
    return path.size() >= 10 ? path.substr(10) : std::string();
}

// The parts are joined without a separator; the default tools folder brings its own leading slash.
std::string ProjectPathConfig::projectToolsFolder() const { return engine::Paths::PackagedDataPath() + m_ProjectToolsFolder; }

std::string ProjectPathConfig::absExportRootFolder() const { return FilePath::streamingAssetsPath() + m_ABRelativePath; }

std::string ProjectPathConfig::AssetBundleName2Url(const std::string& name) const {
    return FilePath::GetResPathInPersistentOrStream(m_ABRelativePath + name);
}

std::string ProjectPathConfig::AssetBundleName2ExterUrl(const std::string& name) const {
    return FilePath::persistentDataPath4Res() + m_ABRelativePath + name;
}

std::string ProjectPathConfig::AssetBundleName2WebGLUrl(const std::string& name) const {
    return FilePath::streamingAssetsPath() + m_ABRelativePath + name;
}

std::string ProjectPathConfig::AssetBundleUrl2Name(const std::string& url) const {
    const std::string prefix = FilePath::streamingAssetsPath() + m_ABRelativePath;
    std::string out = url;
    // An empty prefix would be found at every position and erase nothing, so the loop below would
    // not end.
    if (prefix.empty()) return out;
    // The search resumes at the same position because the erase has moved the following text
    // there.
    for (size_t pos = out.find(prefix); pos != std::string::npos; pos = out.find(prefix, pos)) out.erase(pos, prefix.size());
    return out;
}

}  // namespace vantor
