// The language choice, the table it names, lookups with their fallbacks and formatting.
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/time/DateFormatHelper.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/LanguageTable.h"

using namespace vantor;
using engine::SystemLanguage;

namespace {

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

class LanguageTest : public ::testing::Test {
protected:
    // Preferences go to the test's own folder and start empty, because a stored language would win
    // over the device language that the tests set.
    void SetUp() override {
        engine::PlayerPrefs::SetFolder(folders.root() + "/prefs");
        engine::PlayerPrefs::DeleteAll();
        I18Mgr::S().ResetForTests();
    }
    // The preferences are deleted while the folder is still the test's own. The language table is
    // static, so it is emptied here to keep its texts from reaching the next test.
    void TearDown() override {
        engine::Application::ResetDeviceFacts();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetFolder("");
        I18Mgr::S().ResetForTests();
        TDLanguageTable::Parse(nullptr);
    }
    // Acts as a start of the game on the given device. The device language must be set before
    // Init, which makes the choice. Preferences are kept, so a second call behaves like a later
    // start of the same installation.
    void StartOn(SystemLanguage device) {
        engine::Application::SetSystemLanguage(device);
        I18Mgr::S().ResetForTests();
        I18Mgr::S().Init();
    }

    restest::DataFolders folders;
    restest::LogCapture log;
};

// Three header rows stand before the data and are not counted as entries.
const std::string kHead = "key\ttext\nstring\tstring\nKey\tValue\n";

}  // namespace

TEST_F(LanguageTest, LanguageChoiceAndItsPrefix) {
    struct C { SystemLanguage device; int stored; int language; std::optional<std::string> prefix; };
    // A stored value of -1 means that nothing is stored. Chinese and ChineseSimplified have
    // different numbers, 6 and 40, but share "zh". Hindi has a number but no prefix, and an
    // unknown device language becomes 10, English.
    const C cases[] = {
        {SystemLanguage::English, -1, 10, "en"},
        {SystemLanguage::Finnish, -1, 13, "fu"},
        {SystemLanguage::ChineseSimplified, -1, 40, "zh"},
        {SystemLanguage::Chinese, -1, 6, "zh"},
        {SystemLanguage::ChineseTraditional, -1, 41, "tw"},
        {SystemLanguage::Norwegian, -1, 26, "nn"},
        {SystemLanguage::Hindi, -1, 42, std::nullopt},
        {SystemLanguage::Unknown, -1, 10, "en"},
        {SystemLanguage::German, 14, 14, "fr"},  // a stored choice wins over the device
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) engine::PlayerPrefs::SetInt("lan_key", c.stored);
        StartOn(c.device);
        EXPECT_EQ(I18Mgr::S().language(), c.language);
        EXPECT_EQ(I18Mgr::S().langugePrefix(), c.prefix);
    }
}

TEST_F(LanguageTest, FirstRunPrefixIsKeptAsTheCountryCode) {
    StartOn(SystemLanguage::Hindi);
    // Hindi has no prefix, so nothing is stored and "en" is just the fallback answer. The Spanish
    // start that follows therefore still counts as the first and stores "es".
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(I18Mgr::LAN_KEY_COUNTRY()));
    EXPECT_EQ(I18Mgr::S().GetCountryCode(), "en");

    StartOn(SystemLanguage::Spanish);
    EXPECT_EQ(I18Mgr::S().GetCountryCode(), "es");
    StartOn(SystemLanguage::French);  // written once only
    EXPECT_EQ(I18Mgr::S().GetCountryCode(), "es");
}

TEST_F(LanguageTest, TableFileFallsBackToTheDefault) {
    folders.Packaged("config/language.txt", kHead);
    StartOn(SystemLanguage::French);
    EXPECT_EQ(TDLanguageTable::GetLanguageMetaData().tableName, "language");
    folders.Packaged("config/language_fr.txt", kHead);
    // The file is looked for at each call: adding it changes the answer without a new start.
    EXPECT_EQ(TDLanguageTable::GetLanguageMetaData().tableName, "language_fr");
    StartOn(SystemLanguage::Hindi);  // "language_" is never found
    EXPECT_EQ(TDLanguageTable::GetLanguageMetaData().tableName, "language");
}

TEST_F(LanguageTest, SwitchStoresTheLanguageAndAnnouncesIt) {
    StartOn(SystemLanguage::English);
    int announced = 0;
    vantor::OnEvent listener = vantor::OnEvent::FromCallable([&](int, const vantor::EventParams&) { ++announced; });
    EventSystem::S().Register(EngineEventID::OnLanguageChange, listener);
    // 10 is already the current language, so the switch does nothing and no event is sent.
    I18Mgr::S().SwitchLanguage(10);
    EXPECT_EQ(announced, 0);
    I18Mgr::S().SwitchLanguage(15);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lan_key", -1), 15);
    EXPECT_EQ(I18Mgr::S().langugePrefix(), "de");
    // The listener refers to the local counter, so it has to be removed before the test returns.
    EventSystem::S().UnRegister(EngineEventID::OnLanguageChange, listener);
}

TEST_F(LanguageTest, LookupsAndFallbacks) {
    // Seven rows give six entries: the second Text_Pass is reported and dropped, and the first
    // text stays. A row without a text column still counts, with an empty text. The backslash and
    // "n" in Two_Lines are two characters in the data and become a line break.
    TDLanguageTable::Parse(AsBytes(kHead +
                                   "Text_Pass\tPass\n"
                                   "Two_Lines\tfirst\\nsecond\n"
                                   "OnlyKey\n"
                                   "KnockFor\tKnock {0}\n"
                                   "Score\t{0} of {1}\n"
                                   "Text_Pass\tduplicate\n"
                                   "Empty\t\n"));
    EXPECT_TRUE(log.has("Parse Success TDLanguage", engine::LogType::Info));
    EXPECT_TRUE(log.has("Invaild,  TDLanguageTable Id already exists Text_Pass", engine::LogType::Error));
    EXPECT_EQ(TDLanguageTable::count(), 6);

    EXPECT_EQ(TDLanguageTable::Get("Text_Pass"), "Pass");
    EXPECT_EQ(TDLanguageTable::Get("Two_Lines"), "first\nsecond");
    EXPECT_EQ(TDLanguageTable::Get("OnlyKey"), "");
    // These keys stand for "no text": they give an empty string without a warning, unlike an
    // unknown key.
    for (const char* invalid : {"", "-1", "null", "Null", "NULL"}) EXPECT_EQ(TDLanguageTable::Get(invalid), "") << invalid;
    EXPECT_EQ(log.countContaining("Can't find key"), 0);

    // An unknown key comes back as its own text, so a gap shows on screen. TryGet returns an empty
    // optional instead, for callers that must tell the difference.
    EXPECT_EQ(TDLanguageTable::Get("text_pass"), "text_pass");  // keys are case-sensitive
    EXPECT_TRUE(log.has("Can't find key text_pass in TDLanguage", engine::LogType::Warning));
    EXPECT_FALSE(TDLanguageTable::TryGet("Missing").has_value());
    EXPECT_EQ(TDLanguageTable::TryGet("Text_Pass"), "Pass");
}

TEST_F(LanguageTest, CompositeFormatting) {
    TDLanguageTable::Parse(AsBytes(kHead + "KnockFor\tKnock {0}\nScore\t{0} of {1}\nGin\tGin!\nEmpty\t\n"));
    EXPECT_EQ(TDLanguageTable::GetFormat("KnockFor", 7), "Knock 7");
    EXPECT_EQ(TDLanguageTable::GetFormat("Score", 40, "100"), "40 of 100");
    EXPECT_EQ(TDLanguageTable::GetFormat("Gin"), "Gin!");
    EXPECT_EQ(TDLanguageTable::GetFormat("Empty", 3), "");
    // A missing key formats the key itself.
    EXPECT_EQ(TDLanguageTable::GetFormat("Lost_{0}", 5), "Lost_5");
    // A text that asks for more arguments than given comes back as it is, with a warning.
    log.clear();
    // The text is returned whole and untouched: {0} is not filled in either, although its argument
    // was given.
    EXPECT_EQ(TDLanguageTable::GetFormat("Score", 1), "{0} of {1}");
    EXPECT_GE(log.count(engine::LogType::Warning), 1);
}

TEST_F(LanguageTest, NoDataGivesAnEmptyTableWithoutAMessage) {
    TDLanguageTable::Parse(AsBytes(kHead + "A\ta\n"));
    // Parsing real data logs a success message, which would spoil the count below.
    log.clear();
    TDLanguageTable::Parse(nullptr);
    EXPECT_EQ(TDLanguageTable::count(), 0);
    EXPECT_EQ(log.count(engine::LogType::Error) + log.count(engine::LogType::Info), 0);
}

TEST_F(LanguageTest, DateTextsComeFromTheTable) {
    StartOn(SystemLanguage::English);
    TDLanguageTable::Parse(AsBytes(kHead + "UI_Summon_Today\tToday\nUI_Summon_Days\tIn {0} days\nTwo\ttwo\n"));
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(1), "Today");
    // Day 1 is today, so day 3 lies two days ahead. The number is itself looked up in the table,
    // under "Two", before it is put into "In {0} days".
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(3), "In two days");
}
