#pragma once
// The framework's packaged settings: the build's mode, the log level, the debug-log output,
// the saved-data cipher's pass phrases, a server address and mode, and the resource-update
// switch and version. Loaded once from the packaged resource "Config/AppConfig" (a JSON file,
// assets/Resources/Config/AppConfig.json) and reached through AppConfig::S().
//
// Without the asset the defaults below apply. They are the cautious ones: information lines
// and the debug log file stay off unless the asset asks for them, and there are no cipher
// phrases, so saved data is neither read nor written (see DataClass.h) rather than guessed at.
//
// The pass phrases are secrets of the save format: nothing here logs or prints them.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/text/Log.h"

namespace vantor {

enum class APP_MODE { DebugMode = 0, TestMode = 1, ReleaseMode = 2 };
enum class eServerMode { kLocal = 0, kRemote = 1 };

// Where the debug logger writes (see DebugLogger).
struct DebugSetting {
    std::string m_DumpPath;       // folder of the log file; empty: the persistent data folder
    bool m_DumpToScreen = false;  // show errors in the on-screen console
    bool m_DumpToFile = false;    // append every message to the log file
};

class AppConfig {
public:
    // Packaged resource path of the asset, and its file below the packaged data folder.
    static constexpr std::string_view kResourcePath = "Config/AppConfig";
    static constexpr std::string_view kRelativeFile = "Resources/Config/AppConfig.json";

    // The configuration; loaded on first use.
    static AppConfig& S();
    // (Re)loads the asset and makes it the instance. A missing asset writes the warning
    // "Not find App config, will use default App config." and the defaults are used; an
    // unreadable one writes an error and the defaults are used.
    static AppConfig& LoadInstance();
    // Replaces the instance (tests, tools).
    static void SetInstance(const AppConfig& config);
    // Reads the asset's JSON text; false (and `out` untouched) when it is not a JSON object or a
    // field has the wrong type. Missing fields keep their defaults.
    static bool Parse(std::string_view json, AppConfig& out);

    // Applied once at start-up: logs "Init [AppConfig]" and sets Log's level to the configured one.
    void InitAppConfig();

    const std::string& serverIp() const { return m_ServerIp; }
    uint32_t serverPort() const { return m_ServerPort; }
    eServerMode serverMode() const { return m_ServerMode; }
    APP_MODE appMode() const { return m_AppMode; }
    void set_appMode(APP_MODE mode) {
        if (m_AppMode != mode) m_AppMode = mode;
    }
    const std::string& dumpPath() const { return m_DebugSetting.m_DumpPath; }
    bool dumpToScreen() const { return m_DebugSetting.m_DumpToScreen; }
    bool dumpToFile() const { return m_DebugSetting.m_DumpToFile; }
    LogLevel logLevel() const { return m_LogLevel; }
    bool isResUpdateActive() const { return m_IsResUpdateActive; }
    const std::string& resUpdateVersion() const { return m_ResUpdateVersion; }
    const std::string& VersionDes() const { return m_VersionDes; }
    bool isShowEventLog() const { return m_IsShowEventLog; }

    // Pass phrases of the saved-data cipher (EncryptUtil::AesStr). Empty when not configured.
    const std::string& saveKeyPhrase() const { return m_SaveKeyPhrase; }
    const std::string& saveIvPhrase() const { return m_SaveIvPhrase; }
    bool hasSavePhrases() const { return !m_SaveKeyPhrase.empty() && !m_SaveIvPhrase.empty(); }

    // Setters for tests and tools that build a configuration in code.
    void set_logLevel(LogLevel level) { m_LogLevel = level; }
    void set_debugSetting(DebugSetting s) { m_DebugSetting = std::move(s); }
    void set_savePhrases(std::string key, std::string iv) {
        m_SaveKeyPhrase = std::move(key);
        m_SaveIvPhrase = std::move(iv);
    }

private:
    std::string m_ServerIp;
    uint32_t m_ServerPort = 0;
    eServerMode m_ServerMode = eServerMode::kLocal;
    APP_MODE m_AppMode = APP_MODE::DebugMode;
    DebugSetting m_DebugSetting;
    LogLevel m_LogLevel = LogLevel::Warning;
    bool m_IsResUpdateActive = false;
    std::string m_ResUpdateVersion;
    std::string m_VersionDes;
    bool m_IsShowEventLog = false;
    std::string m_SaveKeyPhrase;
    std::string m_SaveIvPhrase;
};

}  // namespace vantor
