/*
 * Loads the packaged JSON settings into one process-wide object and hands out references to it.
 * S() loads on first use through LoadInstance, which reads the file, lets Parse validate it and
 * falls back to defaults when that fails. LoadInstance and SetInstance both overwrite the same
 * object under a mutex and then raise the loaded flag, which S() checks without locking.
 */
#include "framework/core/base/AppConfig.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"

namespace vantor {

namespace {

using json = nlohmann::json;

// Reads `key` into `out` when present; false when present with the wrong type.
bool ReadString(const json& j, const char* key, std::string& out) {
    // A missing key and an explicit null both count as success and leave out alone, which is how
    // defaults survive.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
bool ReadBool(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}
bool ReadInt(const json& j, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    // An unsigned value beyond INT64_MAX would turn negative when read as signed, so it is
    // replaced by hi + 1, which the range check below rejects. hi itself must therefore stay below
    // INT64_MAX; the largest one passed here is UINT32_MAX.
    const int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                          ? hi + 1
                          : it->get<int64_t>();
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

std::mutex& InstanceMutex() {
    static std::mutex m;
    return m;
}

AppConfig& Instance() {
    // Never deleted, so references handed out by S() stay valid even while static objects are
    // being destroyed. A reload assigns into this object, so holders of a reference see the new
    // values.
    static AppConfig* instance = new AppConfig();  // lives for the whole run
    return *instance;
}

std::atomic<bool>& Loaded() {
    static std::atomic<bool> loaded{false};
    return loaded;
}

}  // namespace

bool AppConfig::Parse(std::string_view text, AppConfig& out) {
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    AppConfig c;
    // The integers start from the defaults in c, so an absent field casts back to its default
    // further down. They are 64 bits wide so that range checks come before any narrowing: an
    // m_AppMode of 3 fails here and never becomes an APP_MODE.
    int64_t port = c.m_ServerPort, serverMode = static_cast<int>(c.m_ServerMode),
            appMode = static_cast<int>(c.m_AppMode), level = static_cast<int>(c.m_LogLevel);
    bool ok = ReadString(j, "m_ServerIp", c.m_ServerIp) && ReadInt(j, "m_ServerPort", 0, UINT32_MAX, port) &&
              ReadInt(j, "m_ServerMode", 0, 1, serverMode) && ReadInt(j, "m_AppMode", 0, 2, appMode) &&
              ReadInt(j, "m_LogLevel", 0, 5, level) && ReadBool(j, "m_IsResUpdateActive", c.m_IsResUpdateActive) &&
              ReadString(j, "m_ResUpdateVersion", c.m_ResUpdateVersion) &&
              ReadString(j, "m_VersionDes", c.m_VersionDes) && ReadBool(j, "m_IsShowEventLog", c.m_IsShowEventLog) &&
              ReadString(j, "m_SaveKeyPhrase", c.m_SaveKeyPhrase) && ReadString(j, "m_SaveIvPhrase", c.m_SaveIvPhrase);
    if (!ok) return false;
    auto ds = j.find("m_DebugSetting");
    if (ds != j.end() && !ds->is_null()) {
        if (!ds->is_object()) return false;
        ok = ReadString(*ds, "m_DumpPath", c.m_DebugSetting.m_DumpPath) &&
             ReadBool(*ds, "m_DumpToScreen", c.m_DebugSetting.m_DumpToScreen) &&
             ReadBool(*ds, "m_DumpToFile", c.m_DebugSetting.m_DumpToFile);
        if (!ok) return false;
    }
    c.m_ServerPort = static_cast<uint32_t>(port);
    c.m_ServerMode = static_cast<eServerMode>(serverMode);
    c.m_AppMode = static_cast<APP_MODE>(appMode);
    c.m_LogLevel = static_cast<LogLevel>(level);
    // The only write to out, reached after every field has passed; one bad field rejects the whole
    // text rather than applying half of it.
    out = std::move(c);
    return true;
}

AppConfig& AppConfig::LoadInstance() {
    AppConfig loaded;
    const std::string path = engine::fs::Join(engine::Paths::PackagedDataPath(), kRelativeFile);
    std::string text;
    // A file that exists but cannot be read also lands here and gets the warning; the error below
    // is for text that Parse refuses.
    if (!engine::fs::Exists(path) || !engine::fs::ReadText(path, text)) {
        Log::w("Not find App config, will use default App config.");
    } else if (!Parse(text, loaded)) {
        // The path names the asset; the text itself may hold the cipher phrases and is not logged.
        Log::e("[AppConfig] Unreadable App config at " + path + ", will use default App config.");
        loaded = AppConfig();
    }
    std::lock_guard<std::mutex> lock(InstanceMutex());
    Instance() = std::move(loaded);
    // Raised after the assignment, so a thread that reads true in S() also sees the configuration
    // stored before it.
    Loaded() = true;
    return Instance();
}

AppConfig& AppConfig::S() {
    if (Loaded().load(std::memory_order_acquire)) return Instance();
    return LoadInstance();
}

void AppConfig::SetInstance(const AppConfig& config) {
    std::lock_guard<std::mutex> lock(InstanceMutex());
    Instance() = config;
    // From here on S() returns this configuration and does not read the asset, unless LoadInstance
    // is called explicitly.
    Loaded() = true;
}

void AppConfig::InitAppConfig() {
    // Logged before the new level is applied, so whether this line appears depends on the level in
    // force until now.
    Log::i("Init [AppConfig]");
    Log::SetLogLevel(m_LogLevel);
}

}  // namespace vantor
