// The game's tables: their lookups, and the packaged contents checked against what their
// readers (tasks, ranking, themes, the hand generator, notifications) rely on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>

#include "DataTestSupport.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/TableConvert.h"
#include "game/data/GameTables.h"
#include "game/data/RemoteConfigRecords.h"

using namespace gin;
using vantor::Bytes;
using vantor::TableConvert::Split;
using vantor::TableConvert::ToInt;

namespace {

// Copies the characters one to one without a terminating zero, so a table written inline in a test
// reaches Parse in the same form as the bytes of a packaged file.
Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Every packaged table parsed, once for the whole suite.
class PackagedTables : public ::testing::Test {
protected:
    // The tables are static, so the rows parsed here outlive this function and serve all tests of
    // the fixture. The lookup tests further down parse small tables into the same classes, so an
    // expectation about packaged contents belongs in this fixture and not in a plain TEST.
    static void SetUpTestSuite() {
        datatest::RepoAssets assets;
        // The recorder has to exist before the first Parse, or messages of the earlier tables
        // would be missing from the lists copied at the end.
        datatest::LogCapture log;
        TDExpTable::Parse(datatest::RepoAssets::Table("Exp"));
        TDTitleTable::Parse(datatest::RepoAssets::Table("Title"));
        TDRankTable::Parse(datatest::RepoAssets::Table("Rank"));
        TDThemeTable::Parse(datatest::RepoAssets::Table("Theme"));
        TDHeadTable::Parse(datatest::RepoAssets::Table("Head"));
        TDDailyTaskTable::Parse(datatest::RepoAssets::Table("DailyTask"));
        TDAchievementTable::Parse(datatest::RepoAssets::Table("Achievement"));
        TDPushMsgTable::Parse(datatest::RepoAssets::Table("PushMsg"));
        TDPushMsgOtherTable::Parse(datatest::RepoAssets::Table("PushMsgOther"));
        TDActivePushMsgTable::Parse(datatest::RepoAssets::Table("ActivePushMsg"));
        vantor::TDLanguageTable::Parse(datatest::RepoAssets::Table("language"));
        // The messages are copied because the recorder ends with this function. Nothing is judged
        // here; ParseWithoutErrors does that, so one bad table does not keep the other tests from
        // running.
        s_Errors = log.texts(engine::LogType::Error);
        s_Warnings = log.texts(engine::LogType::Warning);
    }
    // Static because the suite set-up runs without a fixture object, and gtest makes a new object
    // for each test.
    static inline std::vector<std::string> s_Errors, s_Warnings;

    // The language key exists (without the lookup's missing-key warning).
    static bool HasText(const std::string& key) { return vantor::TDLanguageTable::TryGet(key).has_value(); }
};

// Serves as the list of permitted pattern names and as the number of cards a pattern takes from
// the hand. "None" fills a list column that adds no cards. A row with 3 single cards, FourOfKind,
// ThreeSequence and two times None makes 3 + 4 + 3 = 10.
const std::map<std::string, int> kPatternCards = {
    {"None", 0}, {"SameSuitPair", 2}, {"Pair", 2}, {"HalfSameHalfPair", 3}, {"ThreeSequence", 3},
    {"ThreeOfKind", 3}, {"FourSequence", 4}, {"FourOfKind", 4}, {"FiveSequence", 5}, {"SixSequence", 6},
};

// Parses one card table and checks its rows. The caller must hold a RepoAssets, since the file is
// read from the packaged data folder. The function returns void because the ASSERT inside needs
// that; a failed ASSERT ends the check of this table, and the caller goes on with the next one.
void CheckCardConfig(const std::string& name) {
    SCOPED_TRACE(name);
    datatest::LogCapture log;
    TDGinRummyCardConfigTable::Parse(datatest::RepoAssets::Table(name));
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    std::set<int> difficulties;
    std::map<int, int> weightByDifficulty;
    for (const auto& row : TDGinRummyCardConfigTable::dataList()) {
        SCOPED_TRACE(row->id());
        // The count starts with the single cards, and the four pattern lists are added to it.
        int cards = row->singleCard();
        for (const auto* list : {&row->cardListA(), &row->cardListB(), &row->cardListC(), &row->cardListD()}) {
            auto it = kPatternCards.find(*list);
            // This must stop the function, not just record a failure: the next line reads through
            // the iterator, which is not allowed at end().
            ASSERT_NE(it, kPatternCards.end()) << "not a pattern the hand generator knows: " << *list;
            cards += it->second;
        }
        // Exactly ten cards: a row that makes more or fewer is refused by the opening-hand step.
        EXPECT_EQ(cards, 10);
        EXPECT_GE(row->difficulty(), 1);
        EXPECT_LE(row->difficulty(), 6);
        EXPECT_GT(row->weight(), 0);
        // A minimum of single points needs singles to reach it.
        if (row->count() > 0) {
            EXPECT_GT(row->singleCard(), 0);
            // The points asked for must stay below what the singles can reach. With 3 single cards
            // the limit is 3 * 10 - 5 = 25, with one it is 5. Rows whose count is 0 ask for no
            // minimum and skip this.
            EXPECT_LE(row->count(), row->singleCard() * 10 - 5);
        }
        difficulties.insert(row->difficulty());
        weightByDifficulty[row->difficulty()] += row->weight();
    }
    // Comparing whole sets catches a difficulty that has no row as well as one outside 1 to 6.
    EXPECT_EQ(difficulties, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace

TEST_F(PackagedTables, ParseWithoutErrors) {
    // The streamed front() is evaluated just when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(s_Errors.empty()) << s_Errors.front();
    EXPECT_TRUE(s_Warnings.empty()) << s_Warnings.front();
    // The set-up's RepoAssets cleared the data path when it ended, so a test that reads files
    // again needs one of its own.
    datatest::RepoAssets assets;
    // The two tables another layer reads must at least parse as tables of their columns.
    for (const char* name : {"InactivePushMsg", "eventToken"}) {
        vantor::DataStreamReader reader(&static_cast<const Bytes&>(datatest::RepoAssets::Table(name)));
        EXPECT_GT(reader.GetRowCount(), 0) << name;
    }
}

// UpExp is a running total, so the cost of a level is the difference from the row before. Totals
// of 10, 30 and 60 give steps of 10, 20 and 30, which pass; 10, 30 and 40 would fail, because the
// last step falls back to 10.
TEST_F(PackagedTables, ExperienceLevelsClimbSlowerAsTheyRise) {
    auto rows = TDExpTable::dataList();
    // Stops the test on a short table, which also keeps rows.back() at the end from being called
    // on an empty list.
    ASSERT_GE(rows.size(), 20u);
    int previousStep = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->lv(), static_cast<int>(i)) << "every level from 0, in order";
        // The first row has no predecessor, so its whole total counts as its step.
        const int step = rows[i]->upExp() - (i == 0 ? 0 : rows[i - 1]->upExp());
        EXPECT_GT(step, 0);
        // Equal steps are allowed; a step just may not be smaller than the one before it.
        EXPECT_GE(step, previousStep) << "level " << i;
        previousStep = step;
    }
    EXPECT_EQ(TDExpTable::GetMaxLevel(), rows.back()->lv());
}

TEST_F(PackagedTables, TitlesCoverEveryLevel) {
    for (const auto& row : TDTitleTable::dataList()) {
        // Lv is a text column, and the round trip through a number finds badly written cells.
        // std::to_string writes no leading zeros, plus signs or spaces, so a cell such as "05"
        // cannot match, whatever number ToInt reads from it.
        EXPECT_EQ(std::to_string(ToInt(row->lv())), row->lv()) << "Lv is a decimal integer";
        EXPECT_TRUE(HasText("TitleName_" + std::to_string(row->title()))) << row->title();
    }
    // The lookup returns null for a level below the lowest Lv, as TitlesByLevel shows, so the
    // packaged table needs a row that already applies at level 0.
    ASSERT_NE(TDTitleTable::GetTitleByPlayerLevel(0), nullptr);
    EXPECT_NE(TDTitleTable::GetTitleByPlayerLevel(TDExpTable::GetMaxLevel()), nullptr);
}

TEST_F(PackagedTables, RankLadderFitsTheRankingRules) {
    auto rows = TDRankTable::dataList();
    // With 31 rows and tiers equal to their index, the ladder runs from 0 to 30, and the two
    // checks after the loop tie those ends to Novice and Ginrummy.
    ASSERT_EQ(rows.size(), 31u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->tier());
        // The tier parsed from the row's name must equal the row's position, so a swapped, doubled
        // or left-out tier fails at the first row that is out of place.
        EXPECT_EQ(static_cast<int>(rows[i]->rankTier), static_cast<int>(i)) << "tiers in order, Novice to Ginrummy";
        // Neither a gap nor an overlap is allowed: after a range of 0 to 9 the next one must begin
        // at 10. The first begins at 0.
        EXPECT_EQ(rows[i]->minScore(), i == 0 ? 0 : rows[i - 1]->maxScore() + 1) << "ranges follow one another";
        // This is the distance between the ends, one less than the number of scores in the range:
        // 0 to 9 gives 9.
        const int width = rows[i]->maxScore() - rows[i]->minScore();
        EXPECT_GE(width, 2);
        // A win from the lowest score must end below the highest. In a tier of 0 to 9 with a win
        // worth 5, a player at 0 gets to 5; a win worth 9 would fail the check.
        EXPECT_GT(width, rows[i]->wScore()) << "a bot at the bottom can still win inside the tier";
        EXPECT_GT(rows[i]->wScore(), 0);
        // A loss is kept with its minus sign, so a positive number in this column is an error.
        EXPECT_LT(rows[i]->lScore(), 0);
        if (i > 0) {
            // A win may not be worth less in a higher tier than in the one before it; equal values
            // pass.
            EXPECT_GE(rows[i]->wScore(), rows[i - 1]->wScore());
        }
    }
    EXPECT_EQ(rows.front()->rankTier, RankTier::Novice);
    EXPECT_EQ(rows.back()->rankTier, RankTier::Ginrummy);
    for (int t = 1; t <= 9; ++t) EXPECT_TRUE(HasText("TierName_" + std::to_string(t)));
}

TEST_F(PackagedTables, ThemesAndHeads) {
    for (const char* kind : {"CardFront", "CardBack", "Bg"}) {
        auto rows = TDThemeTable::GetThemeConfig(kind);
        ASSERT_GE(rows.size(), 3u) << kind;
        // GetThemeConfig keeps the file order, so it is not enough that skin 0 exists: it must be
        // the first row of its kind.
        EXPECT_EQ(rows.front()->skinId(), 0) << "the skin unlocked from the start is listed";
    }
    // The kind is compared with its letter case, and an unknown kind gives an empty list.
    EXPECT_TRUE(TDThemeTable::GetThemeConfig("bg").empty());
    ASSERT_EQ(TDHeadTable::count(), 20);
    std::set<int> heads;
    for (const auto& row : TDHeadTable::dataList()) heads.insert(row->headId());
    // A set as large as the table means that no two rows share a HeadId. The parse itself refuses
    // a repeated Id but, as far as its message tells, not a repeated HeadId.
    EXPECT_EQ(heads.size(), 20u);
    EXPECT_TRUE(heads.count(1)) << "the avatar unlocked from the start";
}

// One row can hold several tasks, as four lists parted by '|'. The entries at the same index
// belong together: with needs "3|5" and rewards "10|20", the second task asks for 5 and pays 20.
TEST_F(PackagedTables, DailyTasksAreReadableAndNamed) {
    ASSERT_GT(TDDailyTaskTable::count(), 0);
    for (const auto& row : TDDailyTaskTable::dataList()) {
        SCOPED_TRACE(row->id());
        auto types = Split(row->taskType(), '|'), needs = Split(row->needNum(), '|');
        auto rewards = Split(row->rewardNum(), '|'), reqs = Split(row->needType(), '|');
        // The loop walks the types and uses the same index in the other three lists, so unequal
        // lengths must end the test before any entry is read.
        ASSERT_EQ(needs.size(), types.size());
        ASSERT_EQ(rewards.size(), types.size());
        ASSERT_EQ(reqs.size(), types.size());
        for (size_t i = 0; i < types.size(); ++i) {
            auto type = ParseTaskType(types[i]);
            ASSERT_TRUE(type.has_value()) << types[i];
            EXPECT_GT(ToInt(needs[i]), 0);
            EXPECT_GT(ToInt(rewards[i]), 0);
            const std::string req(reqs[i]);
            // A requirement is a plain number or a range. In "3-5" the dash is at index 1, so the
            // ends are "3" and "5"; a range with equal ends passes, while "5-3" does not.
            const auto dash = req.find('-');
            if (dash == std::string::npos) {
                EXPECT_EQ(std::to_string(ToInt(req)), req);
            } else {
                EXPECT_LE(ToInt(req.substr(0, dash)), ToInt(req.substr(dash + 1))) << req;
            }
            // The task text shows the requirement: for plain counters it is the count itself.
            if (static_cast<int>(*type) < 500) {
                // The two cells are compared as text. Types numbered 500 and above are left out,
                // so their requirement may differ from the count or be a range.
                EXPECT_EQ(req, std::string(needs[i]));
            }
            EXPECT_TRUE(HasText("Task_" + std::string(types[i])));
        }
    }
}

TEST_F(PackagedTables, AchievementsHaveAscendingStagesAndRewards) {
    for (const auto& row : TDAchievementTable::dataList()) {
        SCOPED_TRACE(row->id());
        ASSERT_TRUE(ParseTaskType(row->taskType()).has_value()) << row->taskType();
        EXPECT_TRUE(HasText("Task_" + row->taskType()));
        auto needs = Split(row->needNum(), '|'), rewards = Split(row->rewardNum(), '|');
        // There may be more rewards than stages, but each stage needs one. The loop runs over the
        // needs, so surplus rewards are not looked at.
        ASSERT_GE(rewards.size(), needs.size());
        for (size_t i = 0; i < needs.size(); ++i) {
            EXPECT_GT(ToInt(rewards[i]), 0);
            if (i > 0) {
                // Stages must strictly climb: "5|10|20" passes, "5|5|20" does not.
                EXPECT_GT(ToInt(needs[i]), ToInt(needs[i - 1]));
            }
        }
        if (row->taskType() == "Rank") {
            // The need of a Rank task is a tier number. As the stages climb, checking the last one
            // against the top tier bounds the earlier ones too.
            EXPECT_LE(ToInt(needs.back()), static_cast<int>(RankTier::Ginrummy));
        }
    }
}

// The two number ranges are written out by hand, both ends included. A task type added after 127
// or 508 is not covered until the bounds are moved.
TEST_F(PackagedTables, EveryTaskTypeHasAText) {
    for (int v = 100; v <= 127; ++v) EXPECT_TRUE(HasText("Task_" + std::string(ToString(static_cast<TaskType>(v))))) << v;
    for (int v = 501; v <= 508; ++v) EXPECT_TRUE(HasText("Task_" + std::string(ToString(static_cast<TaskType>(v))))) << v;
}

TEST_F(PackagedTables, NotificationTextsExist) {
    // A cell that does not count as a valid config string is passed over, so a message without a
    // title or text is accepted. A key that is given must exist in the language table.
    auto check = [](const std::string& key) {
        if (vantor::TableConvert::IsConfigStringValid(key)) {
            EXPECT_TRUE(HasText(key)) << key;
        }
    };
    for (const auto& row : TDPushMsgTable::dataList()) {
        check(row->title());
        check(row->msg());
        EXPECT_TRUE(row->type() >= 0 && row->type() <= 2);
    }
    for (const auto& row : TDPushMsgOtherTable::dataList()) {
        check(row->title());
        check(row->msg());
    }
    for (const auto& row : TDActivePushMsgTable::dataList()) {
        check(row->title());
        check(row->msg());
        EXPECT_GT(row->startDays(), 0);
    }
}

TEST_F(PackagedTables, TextsTheMatchAndPanelsAskFor) {
    for (const char* key : {"Text_Pass", "Text_KnockFor", "Text_Gin", "Text_BigGin", "ShowMsgNo2", "ShowMsgNo3",
                            "ShowMsgNo4", "KnockFor", "Gin", "BigGin", "DeadwoodPoints", "WrongTips1", "WrongTips2",
                            "WrongTips3", "WrongTips4", "Day", "Hours", "Minute", "Second", "Min", "Sec", "One", "Ten",
                            "UI_Summon_Today", "UI_Summon_Tomorrow", "UI_Summon_Days", "GameGuide_0", "GameGuide_1",
                            "GameGuide_2", "GameGuide_3_Knock", "GameGuide_3_Gin", "GameGuide_3_BigGin",
                            "DoubleActivity_Info2", "DoubleActivity_Info3", "DoubleActivity_Btn", "DoubleActivity_AD",
                            "DoubleActivity_Next", "DoubleActivity_Tomorrow", "Text_TimeDown", "Text_OverGin",
                            "Text_OverBigGin", "Text_OverUndercut", "Text_RoundNum", "Text_WinScoreNum", "RoundOverTip_2",
                            "AddExpTip_1", "AddExpTip_Knock", "AddExpTip_Gin", "AddExpTip_BigGin", "AddExpTip_Undercut",
                            "AddExpTip_3", "LvUpTitle", "Text_RankDesp", "Text_RankDown", "CongratulationsPanel",
                            "CongratulationsPanelTip", "CongratulationsPanelTipLoss", "NotePanel_4", "NotePanel_5",
                            "Streak_day", "Text_Email", "Text_BgNotUnlocked"})
        EXPECT_TRUE(HasText(key)) << key;
    // Texts with arguments take them.
    EXPECT_EQ(vantor::TDLanguageTable::GetFormat("DeadwoodPoints", 7, 10), "Deadwood: 7/10");
    // The gain gets a plus sign and the loss keeps the minus of its argument, with a real line
    // break between them. The expected words come from the packaged language table, so rewording
    // the text there means changing it here too.
    EXPECT_EQ(vantor::TDLanguageTable::GetFormat("Text_RankDesp", 6, -1), "Win a match: +6 points\nLose a match: -1 points");
}

// The card tables are not among those the fixture loads, so this test holds its own RepoAssets and
// parses both files one after the other.
TEST(CardConfigTables, RowsTheHandGeneratorCanBuild) {
    datatest::RepoAssets assets;
    CheckCardConfig("GinRummyCardConfig_b");
    CheckCardConfig("GinRummyCardConfig");
}

TEST(GameTableLookups, ExperienceByLevel) {
    // An inline table has the layout of a packaged one: three head lines, the second with the
    // column types and the third with the column names, then the rows, with tabs between the
    // cells.
    TDExpTable::Parse(AsBytes("d\td\nint\tint\nLv\tUpExp\n0\t10\n1\t30\n2\t60\n"));
    // The two ends behave differently: a level below the table needs 0, while one above it gets
    // the value of the last row, here 60 for level 3.
    EXPECT_EQ(TDExpTable::GetUpNeedExpByLv(-1), 0);
    EXPECT_EQ(TDExpTable::GetUpNeedExpByLv(0), 10);
    EXPECT_EQ(TDExpTable::GetUpNeedExpByLv(2), 60);
    EXPECT_EQ(TDExpTable::GetUpNeedExpByLv(3), 60);
    EXPECT_EQ(TDExpTable::GetMaxLevel(), 2);
}

TEST(GameTableLookups, TitlesByLevel) {
    // The fourth row is out of order on purpose of the checks: its Lv of 5 repeats that of row 2
    // and comes after the 10 of row 3, so taking the last row that fits would give wrong answers.
    TDTitleTable::Parse(AsBytes("d\td\td\nint\tint\tstring\nId\tTitle\tLv\n1\t11\t1\n2\t12\t5\n3\t13\t10\n4\t14\t5\n"));
    // The lookup takes the highest Lv that is not above the player's level. For 7 the rows with 1,
    // 5 and 5 qualify, and 5 wins.
    EXPECT_EQ(TDTitleTable::GetTitleByPlayerLevel(7)->id(), 2);  // the first of equal levels
    // The next title is the one with the lowest Lv above the player's level, here 10.
    EXPECT_EQ(TDTitleTable::GetNextTitle(7)->id(), 3);
    // No row applies below Lv 1, so the result is null and a caller has to be ready for that. The
    // next title still exists.
    EXPECT_EQ(TDTitleTable::GetTitleByPlayerLevel(0), nullptr);
    EXPECT_EQ(TDTitleTable::GetNextTitle(0)->id(), 1);
    EXPECT_EQ(TDTitleTable::GetTitleByPlayerLevel(12)->id(), 3);
    // Above the highest Lv there is no next title, and the result is null.
    EXPECT_EQ(TDTitleTable::GetNextTitle(12), nullptr);
}

TEST(GameTableLookups, ThemeKindsKeepFileOrder) {
    TDThemeTable::Parse(AsBytes("d\td\td\nstring\tstring\tint\nId\tSkinType\tSkinId\nb2\tBg\t2\nf0\tCardFront\t0\nb0\tBg\t0\n"));
    auto bgs = TDThemeTable::GetThemeConfig("Bg");
    ASSERT_EQ(bgs.size(), 2u);
    // Row b2 stays ahead of b0 although its SkinId is larger: the rows are filtered by kind and
    // not sorted.
    EXPECT_EQ(bgs[0]->id(), "b2");
    EXPECT_EQ(bgs[1]->id(), "b0");
    EXPECT_TRUE(TDThemeTable::GetThemeConfig("bg").empty());
}

// A tier name is turned into its enum value during the parse, and a name that matches none,
// including one with other letter case, ends the parse with an exception.
TEST(GameTableLookups, RankTierByNameAndBadTierStopsTheParse) {
    datatest::LogCapture log;
    const std::string head = "d\td\td\td\td\td\nstring\tstring\tint\tint\tint\tint\nId\tTier\tMinScore\tMaxScore\tWScore\tLScore\n";
    TDRankTable::Parse(AsBytes(head + "1\tGold3\t0\t9\t5\t-2\n"));
    EXPECT_EQ(TDRankTable::GetData("1")->rankTier, RankTier::Gold3);
    EXPECT_EQ(static_cast<int>(TDRankTable::GetData("1")->rankTier), 12);
    EXPECT_THROW(TDRankTable::Parse(AsBytes(head + "1\tIron1\t0\t9\t5\t-2\n2\tgold3\t10\t19\t5\t-2\n3\tIron2\t20\t29\t5\t-2\n")),
                 vantor::TableReadError);
    // A count of 1 shows that neither the row with the bad name nor the valid Iron2 row after it
    // was added.
    EXPECT_EQ(TDRankTable::count(), 1);
    EXPECT_EQ(TDRankTable::GetData("2"), nullptr);
}

// A repeated Id is logged as an error but does not stop the parse, unlike a bad tier name. The
// later row is dropped, so HeadId 6 appears neither in the lookup nor in the list.
TEST(GameTableLookups, DuplicateHeadKeepsTheFirst) {
    datatest::LogCapture log;
    TDHeadTable::Parse(AsBytes("d\td\nint\tint\nId\tHeadId\n1\t5\n1\t6\n"));
    EXPECT_EQ(TDHeadTable::count(), 1);
    EXPECT_EQ(TDHeadTable::dataList().size(), 1u);
    EXPECT_EQ(TDHeadTable::GetData(1)->headId(), 5);
    EXPECT_TRUE(log.has("Invaild,  TDHeadTable Id already exists 1", engine::LogType::Error));
    // A missing key gives null and leaves a warning that names the key and the table.
    EXPECT_EQ(TDHeadTable::GetData(9), nullptr);
    EXPECT_TRUE(log.has("Can't find key 9 in TDHead", engine::LogType::Warning));
    // Exp is not parsed in this test. An empty table and the three rows of ExperienceByLevel both
    // lack level 99.
    EXPECT_EQ(TDExpTable::GetData(99), nullptr);
    EXPECT_TRUE(log.has("Can't find key 99 in TDExp", engine::LogType::Warning));
}

TEST(CardConfigChoice, DefaultUntilTheRemoteAsksForBAndTheFileExists) {
    datatest::RepoAssets assets;
    // The hooks capture these variables by reference, so the test can change the remote answer
    // between calls without setting the hooks again.
    bool fetched = false;
    int useB = 0;
    int registrations = 0;
    std::vector<std::string> reads;
    TDGinRummyCardConfigTable::RemoteHooks hooks;
    hooks.remoteFetched = [&] { return fetched; };
    hooks.matchedRoundWinRateABConfig = [&] {
        auto c = std::make_shared<ChannelRoundWinRateABConfig>();
        c->isUseBOpt = useB;
        return std::shared_ptr<const ChannelRoundWinRateABConfig>(c);
    };
    std::function<void()> onFinished;
    // The callback is kept instead of being called, which lets the test decide when the fetch
    // ends.
    hooks.onRemoteConfigFinished = [&](std::function<void()> f) {
        ++registrations;
        onFinished = std::move(f);
    };
    // Just the names are recorded; no table is read or parsed through this hook.
    hooks.readTables = [&](std::vector<vantor::TDTableMetaData> list) {
        for (const auto& m : list) reads.push_back(m.tableName);
    };
    TDGinRummyCardConfigTable::SetRemoteHooks(hooks);

    // Not fetched yet: the default table, and a wait for the fetch.
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig");
    // Asking for the table while nothing is fetched is what registers the callback, exactly once.
    EXPECT_EQ(registrations, 1);
    // The fetch ends asking for B: the B table is read.
    useB = 1;
    // Calling an empty std::function would throw, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(onFinished);
    // The variable fetched is still false at this point, so the callback has to read the B table
    // without remoteFetched answering true.
    onFinished();
    EXPECT_EQ(reads, (std::vector<std::string>{"GinRummyCardConfig_b"}));
    // Later starts choose B at once; without the B option the default.
    fetched = true;
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig_b");
    useB = 0;
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig");
    onFinished();
    // The callback ran again with the B option off and asked for no table, so the single earlier
    // read is still the only one.
    EXPECT_EQ(reads.size(), 1u);
    // The hooks are static and refer to local variables of this test, so they must be taken out
    // before those variables are gone.
    TDGinRummyCardConfigTable::SetRemoteHooks({});
}

TEST(CardConfigChoice, BOptionWithoutTheBFileKeepsTheDefault) {
    // The test does not create this folder, so no table can be found in it. The process id keeps
    // test runs side by side from sharing the name.
    const std::string dir = engine::Paths::TemporaryPath() + "/cardcfg-" + std::to_string(::getpid());
    engine::Paths::SetPackagedDataPath(dir);
    vantor::FileMgr::S().ResetForTests();
    TDGinRummyCardConfigTable::RemoteHooks hooks;
    // The fetch is done and the B option is on, which leaves the missing file as the one reason to
    // keep the default.
    hooks.remoteFetched = [] { return true; };
    hooks.matchedRoundWinRateABConfig = [] {
        auto c = std::make_shared<ChannelRoundWinRateABConfig>();
        c->isUseBOpt = 1;
        return std::shared_ptr<const ChannelRoundWinRateABConfig>(c);
    };
    TDGinRummyCardConfigTable::SetRemoteHooks(hooks);
    EXPECT_FALSE(TDGinRummyCardConfigTable::IsRemoteBAndFileExists());
    EXPECT_EQ(TDGinRummyCardConfigTable::GetLevelMetaData().tableName, "GinRummyCardConfig");
    // The hooks, the data path and the file manager are shared by the whole process, so all three
    // are put back; otherwise later tests would look for tables in a folder that is not there.
    TDGinRummyCardConfigTable::SetRemoteHooks({});
    engine::Paths::SetPackagedDataPath("");
    vantor::FileMgr::S().ResetForTests();
}

TEST(StartupTables, PreloadListNamesFourteenPackagedTablesInOrder) {
    datatest::RepoAssets assets;
    // The caller supplies these two tables, here with parse functions that do nothing. The list
    // must place them third and fifth, between the game's own tables.
    auto list = PreloadTableList(vantor::TDTableMetaData("InactivePushMsg", [](const Bytes*, vantor::TableCommit&) {}),
                                 vantor::TDTableMetaData("eventToken", [](const Bytes*, vantor::TableCommit&) {}));
    std::vector<std::string> names;
    for (const auto& m : list) {
        names.push_back(m.tableName);
        EXPECT_TRUE(m.m_OnParse) << m.tableName;
        // A name in the list without a file in the assets folder fails here, before the game would
        // miss it at startup.
        EXPECT_TRUE(vantor::FileMgr::S().FindResInAppInternal(vantor::TableHelper::GetTableFilePath(m.tableName))) << m.tableName;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PushMsg", "PushMsgOther", "InactivePushMsg", "ActivePushMsg", "eventToken",
                                               "language", "GinRummyCardConfig", "Theme", "Rank", "DailyTask",
                                               "Achievement", "Exp", "Title", "Head"}));
}
