// The remote configuration's fall-backs and its checks: the JSON records (field, persisted copy,
// SDK default; a wrong shape keeps the previous record), the activity string and its persistence
// across a restart, the first-game flag, the seven-day rewards and the channel choice.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "support/LogCapture.h"

namespace gin {
namespace {

using engine::PlayerPrefs;

// Spelt out here instead of taken from the manager, so a renamed key there fails these tests: a
// device that already holds a copy under this name would otherwise lose it.
constexpr const char* kIncomeCopy = "IncomeRuleConfigAll__Persisted";
// The two records differ in label and in level, so IncomeLevel() tells which one is held: 5 means
// A, 7 means B. Both fill only "tr", the variant used while no channel preference is stored.
constexpr const char* kRecordA = R"({"type":"A","tr":{"level_income_rules":[{"level":5}]}})";
constexpr const char* kRecordB = R"({"type":"B","tr":{"level_income_rules":[{"level":7}]}})";

// A test writes values into `remote`, calls a fetch and reads the manager back. The preferences,
// the SDK defaults and the singletons outlive a test, so Clear() and ResetInstance() run both
// before and after it.
class RemoteConfigFallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        Clear();
        mgr = &ClientRemoteConfigMgr::ResetInstance();
        // The lambda looks into `remote` at the time of the call, so a test may change a value
        // after set-up without installing the source again. A key that is not in the map gives an
        // empty string, the same as an empty remote value.
        mgr->SetRemoteValueSource([this](const std::string& key) {
            auto it = remote.find(key);
            return it == remote.end() ? std::string() : it->second;
        });
        vantor::CustomDataAnalysisTools::SetEventSink(
            [this](const std::string& name, const vantor::CustomDataAnalysisTools::Params& params) {
                // Joins the first two parameter values, for example "IncomeRuleConfigAll=B", and
                // drops events of other names.
                if (name == "s_user_segment") segments.push_back(params.at(0).second + "=" + params.at(1).second);
            });
    }
    void TearDown() override {
        // The sink and the value source both capture this fixture. The sink is removed and the
        // manager replaced here, before the fixture is destroyed, so that no later call reaches a
        // dead object.
        vantor::CustomDataAnalysisTools::SetEventSink(nullptr);
        Clear();
        ClientRemoteConfigMgr::ResetInstance();
    }
    // A test that stores under a further preference key has to add it here, or its value carries
    // over into the next test.
    static void Clear() {
        for (const char* key : {kIncomeCopy, ClientRemoteConfigMgr::kActivityPersistedKey, ClientRemoteConfigMgr::kFirstGameInterKey,
                                ClientRemoteConfigMgr::kSevenDayLoginPersistedKey, vantor::DataAnalysisMgr::kChannelKey})
            PlayerPrefs::DeleteKey(key);
        vantor::SDKConfig::S().remoteConfig.stirngConfigs.clear();
        vantor::RemoteConfigMgr::S().Reset();
    }
    // Level of the first rule of the strategy chosen for the current channel. A missing strategy,
    // a missing list and an empty list give -1, which matches none of the levels used in the
    // tests.
    int IncomeLevel() const {
        auto s = mgr->GetMatchedIncomeStrategy();
        return s && s->level_income_rules && !s->level_income_rules->empty() ? s->level_income_rules->front().level : -1;
    }
    // A fresh manager (a restart of the application) with the same preferences.
    void Restart() {
        // ResetInstance() replaces the manager, so the pointer has to be taken again and the value
        // source installed anew. The preferences, `remote`, `segments` and the event sink stay as
        // they were.
        mgr = &ClientRemoteConfigMgr::ResetInstance();
        mgr->SetRemoteValueSource([this](const std::string& key) {
            auto it = remote.find(key);
            return it == remote.end() ? std::string() : it->second;
        });
    }

    // Not owned; refers to the singleton's present instance and is renewed by SetUp() and
    // Restart().
    ClientRemoteConfigMgr* mgr = nullptr;
    std::map<std::string, std::string> remote;
    // Segment reports in the order sent. Tests clear it just before a step whose exact reports
    // they check.
    std::vector<std::string> segments;
    testsupport::LogCapture logs_;
};

// The SDK default is record B throughout, so level 7 means the default was used and level 5 means
// the persisted copy A was.
TEST_F(RemoteConfigFallbackTest, LocalLoadTakesThePersistedCopyThenTheSdkDefault) {
    vantor::SDKConfig::S().remoteConfig.stirngConfigs = {{"IncomeRuleConfigAll", kRecordB}};
    struct Case {
        const char* copy;
        int level;
        bool errorLogged;
    };
    // Without a copy the default is taken silently. Text that is not JSON, and valid JSON of the
    // wrong shape such as "[1,2]", are both logged and then also end at the default, level 7.
    for (const Case& c : {Case{nullptr, 7, false}, Case{kRecordA, 5, false}, Case{"{not json", 7, true}, Case{"[1,2]", 7, true}}) {
        // A manager that already holds a record keeps it, so without a restart the first row's
        // result would stand for the others.
        Restart();
        if (c.copy) PlayerPrefs::SetString(kIncomeCopy, c.copy);
        else PlayerPrefs::DeleteKey(kIncomeCopy);
        // The log capture grows over the rows; comparing the count before and after shows whether
        // this row added a message.
        const size_t errorsBefore = logs_.countContaining("FetchIncomeRuleConfigFromLocal failed");
        mgr->FetchIncomeRuleConfigFromLocal();
        EXPECT_EQ(IncomeLevel(), c.level) << (c.copy ? c.copy : "no copy");
        EXPECT_EQ(logs_.countContaining("FetchIncomeRuleConfigFromLocal failed") > errorsBefore, c.errorLogged);
    }
    // A record already held is kept.
    PlayerPrefs::SetString(kIncomeCopy, kRecordA);
    // The last row left the manager with level 7. The copy now says 5, yet a local load does not
    // replace a record in memory.
    mgr->FetchIncomeRuleConfigFromLocal();
    EXPECT_EQ(IncomeLevel(), 7);
    // Nothing anywhere: no record.
    vantor::SDKConfig::S().remoteConfig.stirngConfigs.clear();
    PlayerPrefs::DeleteKey(kIncomeCopy);
    Restart();
    mgr->FetchIncomeRuleConfigFromLocal();
    EXPECT_EQ(mgr->GetMatchedIncomeStrategy(), nullptr);
}

TEST_F(RemoteConfigFallbackTest, ARemoteRecordIsPersistedOnlyWhenItParsed) {
    PlayerPrefs::SetString(kIncomeCopy, kRecordA);
    // Init() reads the persisted copy, which gives level 5 before the remote side has answered.
    mgr->Init();
    ASSERT_EQ(IncomeLevel(), 5);
    // Before the fetch finished nothing is taken.
    remote["IncomeRuleConfigAll"] = kRecordB;
    mgr->FetchIncomeRuleConfig();
    EXPECT_EQ(IncomeLevel(), 5);
    // The wrong shape: logged, the record and its copy stay.
    remote["IncomeRuleConfigAll"] = "\"just a text\"";
    // Marks the remote values as available and runs the fetches itself. The value here is valid
    // JSON, but a string where an object is needed, so the income record is refused.
    mgr->OnFirebaseRemoteFinish();
    EXPECT_TRUE(mgr->getRemoteSuccess());
    EXPECT_EQ(IncomeLevel(), 5);
    EXPECT_EQ(PlayerPrefs::GetString(kIncomeCopy), kRecordA);
    EXPECT_GE(logs_.countContaining("FetchIncomeRuleConfig failed"), 1);
    // rfind with position 0 is a prefix test. Other settings may have reported their own segments
    // during the same finish, so only entries for this key are counted.
    EXPECT_EQ(std::count_if(segments.begin(), segments.end(), [](const std::string& s) { return s.rfind("IncomeRuleConfigAll", 0) == 0; }),
              0) << "a value that did not parse is not reported";
    // A good value replaces both and is reported by its label.
    remote["IncomeRuleConfigAll"] = kRecordB;
    segments.clear();
    mgr->FetchIncomeRuleConfig();
    EXPECT_EQ(IncomeLevel(), 7);
    // Compared character for character with the text received.
    EXPECT_EQ(PlayerPrefs::GetString(kIncomeCopy), kRecordB);
    EXPECT_EQ(segments, (std::vector<std::string>{"IncomeRuleConfigAll=B"}));
}

// The rows show the form "group-variant|minimum level|automatic seconds|video seconds". Variant b
// opens the activity, a leaves it closed; without an accepted value the fields stand at 8, 600 and
// 600.
TEST_F(RemoteConfigFallbackTest, ActivityStringAppliesPersistsAndSurvivesARestart) {
    struct Case {
        const char* value;
        bool open;
        int level, autoSeconds, videoSeconds;
        bool persisted;
    };
    // Fields are judged one by one once the shape is right. In the last row 99999 and 172800 are
    // refused, so level and video time stay at 8 and 600 while 300 is applied. A row with a
    // refused field is not persisted, although its good fields count for this run.
    const Case cases[] = {
        {"g1-b|5|300|900", true, 5, 300, 900, true},
        {"def-b|5|300|900", true, 5, 300, 900, false},   // "def" applies for this run only
        {"DEF-a|5|300|900", false, 5, 300, 900, false},
        {"g1-b|5|300", false, 8, 600, 600, false},       // wrong shape: nothing applied, nothing kept
        {"g1-b-5|300|900|1", false, 8, 600, 600, false},
        {"g1-b|x|300|900", true, 8, 300, 900, false},    // not a number: the field keeps its value
        {"g1-b|5|0|900", true, 5, 600, 900, false},      // out of range: the default
        {"g1-b|99999|300|172800", true, 8, 300, 600, false},
    };
    for (const Case& c : cases) {
        // A persisted string wins over remote ones, so the first row's copy would otherwise decide
        // the rows after it.
        PlayerPrefs::DeleteKey(ClientRemoteConfigMgr::kActivityPersistedKey);
        Restart();
        mgr->Init();
        remote["DoubleExpRankActivity"] = c.value;
        mgr->OnFirebaseRemoteFinish();
        EXPECT_EQ(mgr->DoubleExpRankActivityOpen, c.open) << c.value;
        EXPECT_EQ(mgr->DoubleExpRankActivityMinLevel, c.level) << c.value;
        EXPECT_EQ(mgr->freeActivityTime, c.autoSeconds) << c.value;
        EXPECT_EQ(mgr->adActivityTime, c.videoSeconds) << c.value;
        EXPECT_EQ(PlayerPrefs::HasKey(ClientRemoteConfigMgr::kActivityPersistedKey), c.persisted) << c.value;
    }
    // Three values in the table are out of range: the 0 in the seventh row, and 99999 and 172800
    // in the eighth. The capture may hold more, hence "at least".
    EXPECT_GE(logs_.countContaining("is out of range; the default"), 3);

    // Persisted: the next start applies it before any fetch, and later remote values are not taken.
    PlayerPrefs::DeleteKey(ClientRemoteConfigMgr::kActivityPersistedKey);
    Restart();
    mgr->Init();
    remote["DoubleExpRankActivity"] = "g2-b|3|120|240";
    mgr->OnFirebaseRemoteFinish();
    Restart();
    // A new manager alone starts closed; it is Init() that applies the persisted string.
    EXPECT_FALSE(mgr->DoubleExpRankActivityOpen);
    mgr->Init();
    EXPECT_TRUE(mgr->DoubleExpRankActivityOpen);
    EXPECT_EQ(mgr->DoubleExpRankActivityMinLevel, 3);
    // Differs from the stored string in variant, level and both times, so 120 below can only come
    // from the stored one.
    remote["DoubleExpRankActivity"] = "g3-a|9|60|60";
    segments.clear();
    mgr->OnFirebaseRemoteFinish();
    EXPECT_EQ(mgr->freeActivityTime, 120);
    EXPECT_EQ(PlayerPrefs::GetString(ClientRemoteConfigMgr::kActivityPersistedKey), "g2-b|3|120|240");
    // The report names the string in force, not the remote one that was passed over. The list is
    // searched because other settings may report too.
    EXPECT_NE(std::find(segments.begin(), segments.end(), "DoubleExpRankActivity=g2-b|3|120|240"), segments.end());
}

TEST_F(RemoteConfigFallbackTest, FirstGameInterstitialFlag) {
    mgr->Init();
    // Fetches take remote values only after this call, so it comes before the first one.
    mgr->OnFirebaseRemoteFinish();
    // The rows fit one rule: the part after the last dash decides. "b-a" and "g-b-c" are false
    // although they contain b, and a bare "b" is true.
    for (const auto& [value, flag] : std::vector<std::pair<std::string, bool>>{
             {"g-b", true}, {"b", true}, {"b-a", false}, {"g-b-c", false}, {"a", false}}) {
        remote["firstgameintercontrl"] = value;
        mgr->Fetchfirstgameintercontrl();
        EXPECT_EQ(mgr->firstgameintercontrl(), flag) << value;
    }
    // An empty value changes nothing.
    remote["firstgameintercontrl"] = "b";
    // Sets the flag first; had it been false, an empty value that cleared it would go unnoticed.
    mgr->Fetchfirstgameintercontrl();
    remote["firstgameintercontrl"] = "";
    mgr->Fetchfirstgameintercontrl();
    EXPECT_TRUE(mgr->firstgameintercontrl());
}

TEST_F(RemoteConfigFallbackTest, SevenDayRewardsAndOpenLevel) {
    // Days are separated by ';' and the rewards of a day by '|', as type:count with the type given
    // by name or number. Day one keeps the first Coin, 10, and reads 1:2 as two Prop_Undo. Day two
    // has an unknown type, a missing count and a count that is no number. Day three reads 3:4 as
    // four Prop_Tip.
    remote["SevenDayLoginRewardConfig"] = "Coin:10|Coin:20|1:2;x:1|Prop_Tip|Prop_Tip:z;3:4";
    const auto days = mgr->GetSevenDayLoginRewardConfig();
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0], (std::map<RewardType, int>{{RewardType::Coin, 10}, {RewardType::Prop_Undo, 2}}));
    // A day without a usable reward stays in the list as an empty map, so the days after it keep
    // their index.
    EXPECT_TRUE(days[1].empty());
    EXPECT_EQ(days[2], (std::map<RewardType, int>{{RewardType::Prop_Tip, 4}}));

    EXPECT_EQ(mgr->SevenDayLoginOpenLevel(), 6);
    mgr->OnFirebaseRemoteFinish();
    remote["SevenDayLoginConfig"] = "-3";  // out of range: the default, with a warning
    mgr->FetchSevenDayLoginConfig();
    EXPECT_EQ(mgr->SevenDayLoginOpenLevel(), 6);
    // The next fetch starts without a stored copy, whatever the one before left behind.
    PlayerPrefs::DeleteKey(ClientRemoteConfigMgr::kSevenDayLoginPersistedKey);
    remote["SevenDayLoginConfig"] = "9";
    mgr->FetchSevenDayLoginConfig();
    EXPECT_EQ(mgr->SevenDayLoginOpenLevel(), 9);
}

TEST_F(RemoteConfigFallbackTest, ChannelFromTheAttributionPreference) {
    auto wrapper = std::make_shared<IncomeRuleConfig>();
    // Gives the three variants the levels 1, 2 and 3, so that the level read back names the
    // variant chosen.
    for (auto [variant, level] : {std::pair{&wrapper->tr, 1}, std::pair{&wrapper->aj, 2}, std::pair{&wrapper->or_, 3}}) {
        *variant = std::make_shared<IncomeStrategy>();
        (*variant)->level_income_rules = std::vector<LevelIncomeRule>(1);
        (*variant)->level_income_rules->front().level = level;
    }
    // Set directly, without a fetch. The manager shares this object, so clearing a variant through
    // `wrapper` further down changes what the manager sees.
    mgr->IncomeRuleRemoteConfig = wrapper;
    // No stored channel and the first named one both select tr; the other two select aj and or_.
    for (const auto& [stored, level] :
         std::vector<std::pair<const char*, int>>{{nullptr, 1}, {"taurusx", 1}, {"adjoe", 2}, {"organic", 3}}) {
        if (stored) PlayerPrefs::SetString(vantor::DataAnalysisMgr::kChannelKey, stored);
        else PlayerPrefs::DeleteKey(vantor::DataAnalysisMgr::kChannelKey);
        EXPECT_EQ(IncomeLevel(), level) << (stored ? stored : "none");
    }
    // Other without its variant falls back to the default one.
    wrapper->or_.reset();
    EXPECT_EQ(IncomeLevel(), 1);
}

}  // namespace
}  // namespace gin
