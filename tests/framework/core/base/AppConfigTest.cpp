/*
 * Checks how the application config is read from the packaged data folder and what it falls back
 * to when that fails, and also when a reference counter runs its zero hook. PackagedFolder points
 * the engine's packaged path at a temporary folder, a test writes its JSON there, and LoadInstance
 * reads it. The path and the config instance are static, so the folder's destructor puts both
 * back. One test reads the asset in the source tree instead.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/base/RefCounter.h"

using vantor::APP_MODE;
using vantor::AppConfig;
using vantor::Log;
using vantor::LogLevel;
using testsupport::LogCapture;
using vantor::test::TempDir;

namespace {

// Points the packaged data folder at a temporary one for the test's life.
struct PackagedFolder {
    TempDir dir;
    PackagedFolder() { engine::Paths::SetPackagedDataPath(dir.path()); }
    // This body runs before the member dir is destroyed, so the path is reset while the temporary
    // folder still exists.
    ~PackagedFolder() {
        engine::Paths::SetPackagedDataPath("");
        AppConfig::SetInstance(AppConfig());
    }
    // Returns void because ASSERT_TRUE needs that. A failed write ends this method and marks the
    // test as failed, but the calling test goes on.
    void Write(const std::string& text) {
        ASSERT_TRUE(engine::fs::WriteAtomic(dir / std::string(AppConfig::kRelativeFile), text));
    }
};

}  // namespace

TEST(AppConfig, MissingOrBrokenAssetFallsBackToCautiousDefaults) {
    // Null means that no file is written. The others are text that is not JSON, JSON that is not
    // an object, a level above the highest one and a flag of the wrong type; they must all end in
    // the same defaults.
    for (const char* content : {static_cast<const char*>(nullptr), "{not json", "[1]", R"({"m_LogLevel": 9})",
                                R"({"m_DebugSetting": {"m_DumpToFile": "yes"}})"}) {
        // A new folder for each round, so the file of the round before cannot be found.
        PackagedFolder folder;
        if (content) folder.Write(content);
        LogCapture log;
        const AppConfig& c = AppConfig::LoadInstance();
        EXPECT_EQ(c.logLevel(), LogLevel::Warning);
        EXPECT_EQ(c.appMode(), APP_MODE::DebugMode);
        EXPECT_FALSE(c.dumpToFile());
        EXPECT_FALSE(c.hasSavePhrases());
        // A broken file must log exactly one error, while a missing one gives a single notice with
        // a fixed text.
        if (content) {
            EXPECT_EQ(log.count(engine::LogType::Error), 1u) << content;
        } else {
            ASSERT_EQ(log.entries().size(), 1u);
            EXPECT_EQ(log.entries()[0].text, "Not find App config, will use default App config.");
        }
    }
}

TEST(AppConfig, ReadsTheAssetAndAppliesItsLevel) {
    PackagedFolder folder;
    // The last entry is one the config does not know; it must not stop the others from being read.
    folder.Write(R"({"m_ServerIp":"10.0.0.1","m_ServerPort":8080,"m_ServerMode":1,"m_AppMode":1,
        "m_DebugSetting":{"m_DumpPath":"/x","m_DumpToScreen":true,"m_DumpToFile":true},
        "m_LogLevel":5,"m_IsResUpdateActive":true,"m_ResUpdateVersion":"1.2","m_VersionDes":"d",
        "m_IsShowEventLog":true,"m_SaveKeyPhrase":"secret-key-1","m_SaveIvPhrase":"secret-iv-12","unknown":1})");
    LogCapture log(LogLevel::Warning);
    AppConfig& c = AppConfig::LoadInstance();
    EXPECT_EQ(c.serverIp(), "10.0.0.1");
    EXPECT_EQ(c.serverPort(), 8080u);
    EXPECT_EQ(c.serverMode(), vantor::eServerMode::kRemote);
    EXPECT_EQ(c.appMode(), APP_MODE::TestMode);
    EXPECT_EQ(c.dumpPath(), "/x");
    EXPECT_TRUE(c.dumpToScreen());
    EXPECT_TRUE(c.dumpToFile());
    EXPECT_TRUE(c.isResUpdateActive());
    EXPECT_EQ(c.resUpdateVersion(), "1.2");
    EXPECT_EQ(c.VersionDes(), "d");
    EXPECT_TRUE(c.isShowEventLog());
    EXPECT_EQ(c.saveKeyPhrase(), "secret-key-1");
    EXPECT_EQ(&AppConfig::S(), &c);

    // After this call Log must use the level from the file, where 5 is LogLevel::Max.
    c.InitAppConfig();
    EXPECT_EQ(Log::logLevel(), LogLevel::Max);
    // The reference and S() lead to the same object, so a change made through one is seen through
    // the other.
    c.set_appMode(APP_MODE::ReleaseMode);
    EXPECT_EQ(AppConfig::S().appMode(), APP_MODE::ReleaseMode);
    // Both phrases in the JSON above contain "secret", so this search finds either of them in a
    // captured line: the config must not log its phrases.
    for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("secret"), std::string::npos);
}

TEST(AppConfig, ThePackagedAssetCarriesTheSavePhrasesAndKeepsInfoLinesOff) {
    std::string text;
    ASSERT_TRUE(engine::fs::ReadText(std::string(GIN_SOURCE_DIR) + "/assets/" + std::string(AppConfig::kRelativeFile), text));
    AppConfig c;
    ASSERT_TRUE(AppConfig::Parse(text, c));
    EXPECT_EQ(c.saveKeyPhrase(), "pbmtulqrvah");
    EXPECT_EQ(c.saveIvPhrase(), "hgfoytnmlrp");
    // Levels rise with the amount of logging, so anything up to Warning keeps info lines out.
    EXPECT_LE(static_cast<int>(c.logLevel()), static_cast<int>(LogLevel::Warning));
    EXPECT_FALSE(c.dumpToFile());
}

TEST(RefCounter, ZeroHookRunsOnlyOnTheStepFromOneToZero) {
    struct Counted : vantor::RefCounter {
        int zero = 0;
        void OnZeroRef() override { ++zero; }
    } r;
    r.AddRef();
    r.AddRef();
    r.SubRef();
    EXPECT_EQ(r.zero, 0);
    r.SubRef();
    EXPECT_EQ(r.zero, 1);
    r.SubRef();  // below zero: keeps counting, no hook
    EXPECT_EQ(r.refCount(), -1);
    EXPECT_EQ(r.zero, 1);
    // The count stands at -1, so two steps up bring it to 1, and the SubRef after them goes from 1
    // to 0 and runs the hook a second time. Passing 0 on the way up did not run it.
    r.AddRef();
    r.AddRef();
    r.SubRef();
    EXPECT_EQ(r.zero, 2);
}
