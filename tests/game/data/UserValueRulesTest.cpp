// The user-value rules: the level tags of the income rules, the classification by revenue and
// install day, the country and class checks, and the pacing handed to the ads manager.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/sdk/ads/AdsMgr.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/UserValueJudgeUtil.h"
#include "support/LogCapture.h"

namespace gin {
namespace {

using engine::PlayerPrefs;
using vantor::DataAnalysisMgr;

// Rules at levels 5 and 20: high at 10, middle strictly between 2 and 5, low up to 1 on days up
// to 1, or after day 3 up to 0.5.
constexpr const char* kIncome = R"({"type":"t","tr":{"level_income_rules":[
  {"level":5,"high_arpu":{"revenue_gte":10},"middle_arpu":{"l_r":2,"h_r":5},
   "low_arpu":[{"days_lte":1,"days_gt":0,"revenue_lte":1},{"days_lte":0,"days_gt":3,"revenue_lte":0.5}]},
  {"level":20,"high_arpu":{"revenue_gte":10},"middle_arpu":{"l_r":2,"h_r":5},"low_arpu":[]}]}})";

class UserValueRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        Clear();
        ClientRemoteConfigMgr::ResetInstance().IncomeRuleRemoteConfig = ParseRemoteRecord<IncomeRuleConfig>(kIncome);
        ASSERT_TRUE(ClientRemoteConfigMgr::S().IncomeRuleRemoteConfig);
        GameData::SetCurrent(&data);
        data.FirstPlayDate_Android = engine::WallClock::UtcNow().ToString("yyyy-MM-dd");
        vantor::CustomDataAnalysisTools::SetEventSink(
            [this](const std::string& name, const vantor::CustomDataAnalysisTools::Params& p) {
                if (name == "w_level_difficulty_control") reports.push_back(p);
            });
    }
    void TearDown() override {
        vantor::CustomDataAnalysisTools::SetEventSink(nullptr);
        GameData::SetCurrent(nullptr);
        Clear();
        ClientRemoteConfigMgr::ResetInstance();
    }
    static void Clear() {
        for (const char* k : {DataAnalysisMgr::kCountryCodeKey, DataAnalysisMgr::kRevenueKey, DataAnalysisMgr::kChannelKey})
            PlayerPrefs::DeleteKey(k);
    }
    static void Revenue(double r) { PlayerPrefs::SetFloat(DataAnalysisMgr::kRevenueKey, static_cast<float>(r)); }
    void InstalledDaysAgo(int days) {
        data.FirstPlayDate_Android = engine::WallClock::UtcNow().AddDays(-days).ToString("yyyy-MM-dd");
    }
    int StoredIndex() const { return data.levelTagWithIncomeData ? data.levelTagWithIncomeData->Index : -1; }

    GameData data;
    std::vector<vantor::CustomDataAnalysisTools::Params> reports;
    testsupport::LogCapture logs_;
};

TEST_F(UserValueRulesTest, EachLevelTagIsClassifiedOnce) {
    Revenue(3);  // middle
    struct Step {
        int round;
        UserValueType answer;
        int storedIndex;
        size_t reports;
    };
    const Step steps[] = {
        {5, UserValueType::Unknown, -1, 0},  // strictly above the tag's level is needed
        {6, UserValueType::Middle, 0, 1},
        {7, UserValueType::Middle, 0, 1},   // the same tag: nothing new
        {20, UserValueType::Middle, 0, 1},
        {21, UserValueType::Middle, 1, 2},  // the next tag classifies again
        {40, UserValueType::Middle, 1, 2},
    };
    for (const Step& s : steps) {
        if (s.round == 21) Revenue(12);  // the class at tag 1 follows the revenue then
        const UserValueType expected = s.round >= 21 ? UserValueType::High : s.answer;
        EXPECT_EQ(UserValueJudgeUtil::S().GetUserValueType(s.round), expected) << s.round;
        EXPECT_EQ(StoredIndex(), s.storedIndex) << s.round;
        EXPECT_EQ(reports.size(), s.reports) << s.round;
    }
    EXPECT_EQ(data.levelTagWithIncomeData->lastUserType, UserValueType::Middle);
    EXPECT_EQ(reports.back().at(0).second, "21");
    EXPECT_EQ(reports.back().at(1).second, "3");
    EXPECT_EQ(reports.back().at(2).second, "12.00");
    EXPECT_EQ(UserValueJudgeUtil::GetLevelTagIndex(30, std::nullopt), -1);
}

TEST_F(UserValueRulesTest, ClassByRevenueAndInstallDay) {
    struct Case {
        double revenue;
        int installDay;
        UserValueType type;
    };
    const Case cases[] = {
        {-999, 0, UserValueType::Low},     // not measured
        {10, 0, UserValueType::High},      // exactly the high bound
        {4.99, 0, UserValueType::Middle},
        {2, 0, UserValueType::NoLowHigh},  // the middle bounds are strict
        {5, 0, UserValueType::NoLowHigh},
        {0.5, 0, UserValueType::Low},      // the install day counts as day 1
        {0.5, 1, UserValueType::Low},
        {0.5, 2, UserValueType::NoLowHigh},
        {0.5, 4, UserValueType::Low},      // after day 3
        {0.75, 4, UserValueType::NoLowHigh},
    };
    for (const Case& c : cases) {
        data.levelTagWithIncomeData.reset();
        Revenue(c.revenue);
        InstalledDaysAgo(c.installDay);
        EXPECT_EQ(UserValueJudgeUtil::GetInstallDay(), c.installDay);
        EXPECT_EQ(UserValueJudgeUtil::S().GetUserValueType(6), c.type) << c.revenue << " day " << c.installDay;
        ASSERT_TRUE(data.levelTagWithIncomeData);
        EXPECT_EQ(data.levelTagWithIncomeData->userType, c.type);
    }
}

TEST_F(UserValueRulesTest, OnlyAValidUnitedStatesCodeClassifies) {
    Revenue(12);
    for (const auto& [code, classified] : std::vector<std::pair<const char*, bool>>{
             {nullptr, true}, {"US", true}, {"GB", false}, {"us", true}, {"U1", true}, {"USA", true}, {"", true}}) {
        // A code that is not two upper-case letters is not used: the default country applies.
        data.levelTagWithIncomeData.reset();
        if (code) PlayerPrefs::SetString(DataAnalysisMgr::kCountryCodeKey, code);
        else PlayerPrefs::DeleteKey(DataAnalysisMgr::kCountryCodeKey);
        EXPECT_EQ(UserValueJudgeUtil::CanOpenActivityByCountry(), classified) << (code ? code : "none");
        EXPECT_EQ(UserValueJudgeUtil::S().GetUserValueType(6), classified ? UserValueType::High : UserValueType::Unknown);
        EXPECT_EQ(data.levelTagWithIncomeData != nullptr, classified);
    }
}

TEST_F(UserValueRulesTest, AnUnknownStoredClassReadsAsUnknown) {
    data.levelTagWithIncomeData = std::make_shared<LevelTagWithIncomeData>(0, static_cast<UserValueType>(9));
    EXPECT_EQ(UserValueJudgeUtil::StoredUserValueType(), UserValueType::Unknown);
    EXPECT_EQ(UserValueJudgeUtil::S().GetUserValueType(-1), UserValueType::Unknown);
    // A rule without its parts cannot be evaluated: no result, the stored class stays.
    ClientRemoteConfigMgr::S().IncomeRuleRemoteConfig =
        ParseRemoteRecord<IncomeRuleConfig>(R"({"tr":{"level_income_rules":[{"level":1}]}})");
    Revenue(3);
    data.levelTagWithIncomeData.reset();
    EXPECT_EQ(UserValueJudgeUtil::S().GetUserValueType(6), UserValueType::Unknown);
    EXPECT_EQ(data.levelTagWithIncomeData, nullptr);
}

TEST_F(UserValueRulesTest, PacingOfTheStoredClass) {
    auto& ads = vantor::AdsMgr::S();
    ads = vantor::AdsMgr();
    UserValueJudgeUtil::S().ChangeInterConfig(true);
    EXPECT_GE(logs_.countContaining("_interVideoStrategy == null"), 1);
    ClientRemoteConfigMgr::S().InterVideoRulerRemoteConfig = ParseRemoteRecord<InterVideoRulerConfig>(
        R"({"tr":{"dv":{"ic":"1|2|3|4|5","ica":"h;3-1|2"},"hv":{"ic":"9|9|9|9|9"},"lv":{"ic":"1|x|3","ica":"h;2-1"}}})");
    struct Case {
        UserValueType type;
        const char* ic;
        const char* ica;
    };
    // Middle has no entry of its own: the default entry; Low's "ic" has a number out of range and
    // is not handed on (its valid "ica" is).
    for (const Case& c : {Case{UserValueType::Unknown, "1|2|3|4|5", "h;3-1|2"}, Case{UserValueType::High, "9|9|9|9|9", "h;3-1|2"},
                          Case{UserValueType::Middle, "1|2|3|4|5", "h;3-1|2"}, Case{UserValueType::Low, "1|2|3|4|5", "h;2-1"}}) {
        data.levelTagWithIncomeData = std::make_shared<LevelTagWithIncomeData>(0, c.type);
        UserValueJudgeUtil::S().ChangeInterConfig(true);
        EXPECT_EQ(ads.interCd, c.ic) << static_cast<int>(c.type);
        EXPECT_EQ(ads.interArgsCd, c.ica) << static_cast<int>(c.type);
    }
    EXPECT_GE(logs_.countContaining("has numbers out of range"), 1);
}

}  // namespace
}  // namespace gin
