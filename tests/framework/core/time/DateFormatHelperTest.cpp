#include "framework/core/time/DateFormatHelper.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Words show as <Key>, so the tests see which key was looked up where.
class DateFormatHelperTest : public testing::Test {
protected:
    void SetUp() override {
        DateFormatHelper::SetTextSource([](const std::string& key) { return key == "UI_Summon_Days" ? "in {0} days" : "<" + key + ">"; },
                                        nullptr);
    }
    void TearDown() override { DateFormatHelper::SetTextSource(nullptr, nullptr); }
};

struct Case {
    int64_t seconds;
    const char* expected;
};

TEST_F(DateFormatHelperTest, LargestUnits) {
    for (const Case& c : {Case{86400, "1<Day>"}, Case{86399, "23<Hours>"}, Case{3599, "59<Minute>"},
                          Case{0, "0<Second>"}, Case{200000, "2<Day>"}}) {
        EXPECT_EQ(DateFormatHelper::FormatMaxUnitDayOutOne(c.seconds), c.expected) << c.seconds;
    }
    for (const Case& c : {Case{90061, "1<Day>1<Hours>"}, Case{86400, "1<Day>0<Hours>"},
                          Case{61, "1<Minute>1<Second>"}, Case{3600, "1<Hours>0<Minute>"}}) {
        EXPECT_EQ(DateFormatHelper::FormatMaxUnitDayOutTwo(c.seconds), c.expected) << c.seconds;
        EXPECT_EQ(DateFormatHelper::FormatUnitDayOutTwoEx(c.seconds), c.expected) << c.seconds;
    }
    EXPECT_EQ(DateFormatHelper::FormatColorMaxUnitDayOutTwo(90061), "[a1ee3e]1[-]<Day>[a1ee3e]1[-]<Hours>");
    EXPECT_EQ(DateFormatHelper::FormatColorMaxUnitDayOutTwoEx(90061), "[a1ee3e]1<Day>1<Hours>[-]");
}

TEST_F(DateFormatHelperTest, ClockAndRemainTexts) {
    for (const Case& c : {Case{90061, "1:01"}, Case{3661, "01:01"}, Case{5, "00:05"}, Case{86400 * 12 + 3600 * 5, "12:05"}}) {
        EXPECT_EQ(DateFormatHelper::FormatMaxUnitTimeOutTwo(c.seconds), c.expected) << c.seconds;
    }
    for (const Case& c : {Case{3600, "1<Hours>0<Minute>0<Second>"}, Case{59, "59<Second>"},
                          Case{61, "1<Minute>1<Second>"}, Case{90061, "1<Day>1<Hours>1<Minute>1<Second>"}}) {
        EXPECT_EQ(DateFormatHelper::FormatRemainTime(c.seconds), c.expected) << c.seconds;
    }
}

TEST_F(DateFormatHelperTest, TwoUnitsDroppingAZeroSecond) {
    struct SecCase {
        int64_t seconds;
        bool shortForm, lower;
        const char* expected;
    };
    const SecCase cases[] = {
        {90000, true, false, "1D1H"}, {86400, true, false, "1D"},  {7260, true, false, "2H1M"},
        {7200, true, true, "2h"},     {120, true, false, "2M"},    {30, true, false, "0M30S"},
        {0, true, false, "0M"},       {90, false, false, "1<Min>30<Sec>"},
        {90, false, true, "1<min>30<sec>"},
    };
    for (const SecCase& c : cases) {
        EXPECT_EQ(DateFormatHelper::FormatSecOutTwoEx(c.seconds, c.shortForm, c.lower), c.expected) << c.seconds;
    }
}

TEST_F(DateFormatHelperTest, FormatTime) {
    EXPECT_EQ(DateFormatHelper::FormatTime(3725, false), "01:02:05");
    EXPECT_EQ(DateFormatHelper::FormatTime(125, false), "02:05");
    EXPECT_EQ(DateFormatHelper::FormatTime(125, true), "00:02:05");
    EXPECT_EQ(DateFormatHelper::FormatTime(360000, false), "100:00:00");
}

TEST_F(DateFormatHelperTest, DayNumbersInWords) {
    struct DayCase {
        int day;
        const char* expected;
    };
    for (const DayCase& c : {DayCase{15, "<Ten><Five>"}, DayCase{20, "<Two><Ten>"}, DayCase{21, "<Two><One>"},
                             DayCase{0, ""}, DayCase{-4, ""}, DayCase{10, "<Ten>"}, DayCase{11, "<Ten><One>"},
                             DayCase{99, "<Nine><Nine>"}, DayCase{110, "<Ten>"}}) {
        EXPECT_EQ(DateFormatHelper::FormatCaseDayNum(c.day), c.expected) << c.day;
    }
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(1), "<UI_Summon_Today>");
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(2), "<UI_Summon_Tomorrow>");
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(3), "in <Two> days");
}

TEST(DateFormatHelperDefaultsTest, KeysStandInWithoutALanguageTable) {
    DateFormatHelper::SetTextSource(nullptr, nullptr);
    EXPECT_EQ(DateFormatHelper::FormatMaxUnitDayOutOne(5), "5Second");
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(3), "UI_Summon_Days");
    // A registered format lookup receives the key and the number words.
    DateFormatHelper::SetTextSource(nullptr, [](const std::string& key, std::span<const FormatArg> args) {
        return key + "|" + args[0].asString();
    });
    EXPECT_EQ(DateFormatHelper::FormatDateDayNum(4), "UI_Summon_Days|Three");
    DateFormatHelper::SetTextSource(nullptr, nullptr);
}

}  // namespace
}  // namespace vantor
