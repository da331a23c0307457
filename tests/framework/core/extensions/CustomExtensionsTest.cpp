/*
 * Pins down the mixed bag of helpers in CustomExtensions: time stamps, day changes, number and
 * colour texts, splitting, random draws, creation of classes by name and rotation. Time tests
 * share a fixture that freezes the clock in a chosen zone and keeps preferences in a temporary
 * folder. Local stamps carry no zone, so the day checks compare calendar dates as the device's
 * clock shows them, also after the zone has changed. Clock, preferences and random seed are shared
 * by the whole process, so the tests that change them put them back.
 */
#include "framework/core/extensions/CustomExtensions.h"

#include <gtest/gtest.h>

#include <set>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"

using testsupport::LogCapture;

namespace vantor {
namespace {

namespace CE = CustomExtensions;
using engine::DateTime;
using engine::DateTimeKind;
using engine::PlayerPrefs;
using engine::TimeSpan;
using engine::WallClock;

// In milliseconds, the unit of the clock offset. Ticks are 10,000 times finer.
constexpr int64_t kHour = 3'600'000;

// A frozen clock in a chosen time zone, and preferences in a temporary folder.
class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is chosen before DeleteAll, so that the deletion works on the temporary
        // preferences.
        PlayerPrefs::SetFolder(dir_.path());
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        // The frozen clock would otherwise stay in force for the tests that run next.
        WallClock::Reset();
        PlayerPrefs::DeleteAll();
    }
    // Local wall-clock time `local` in a zone `offsetHours` ahead of UTC.
    static void SetLocalNow(const DateTime& local, int offsetHours) {
        WallClock::SetFixedOffset(offsetHours * kHour);
        // The clock is set in UTC, so the offset is taken off and converted to ticks: 12:00 in a
        // zone 8 hours ahead becomes 04:00 UTC.
        WallClock::SetFixedNow(DateTime::FromTicks(local.Ticks() - offsetHours * kHour * 10'000, DateTimeKind::Utc));
    }
    // A local-clock stamp as game data stores it: the local wall-clock reading since 1970.
    static std::string LocalStamp(const DateTime& local) { return std::to_string(local.ToUnixMs()); }

    // Destroyed only after TearDown has run, so the folder still exists during the last DeleteAll.
    test::TempDir dir_;
};

using TimeStampTest = ClockTest;

TEST_F(TimeStampTest, LocalAndUtcStampsDifferByTheOffset) {
    SetLocalNow(DateTime(2025, 6, 1, 12, 0, 0), 8);
    // 8 hours are 8 * 3,600,000 ms. The stamps without "Uni" follow the local clock; those with
    // it, and CurrentTimeMillis, follow UTC.
    EXPECT_EQ(std::stoll(CE::GetTimeStamp()) - std::stoll(CE::GetTimeStampUni()), 28'800'000);
    EXPECT_EQ(std::stoll(CE::GetTimeStampSec()) - std::stoll(CE::GetTimeStampUniSec()), 28'800);
    EXPECT_EQ(CE::GetTimeStampUni(), std::to_string(DateTime(2025, 6, 1, 4, 0, 0).ToUnixMs()));
    EXPECT_EQ(CE::CurrentTimeMillis(), DateTime(2025, 6, 1, 4, 0, 0).ToUnixMs());
}

TEST_F(TimeStampTest, TruncatingAndRoundingMayDifferByOne) {
    WallClock::SetFixedOffset(0);
    // Jan1st1970Ms serves as a count of ticks here, so 1000 ms are added as 1000 * 10,000 and the
    // extra 6,000 ticks are 0.6 ms. CurrentTimeMillis cuts that off, GetTimeStampUni rounds it up.
    WallClock::SetFixedNow(DateTime::FromTicks(CE::Jan1st1970Ms + 1000 * 10'000 + 6'000, DateTimeKind::Utc));  // 1000.6 ms
    EXPECT_EQ(CE::CurrentTimeMillis(), 1000);
    EXPECT_EQ(CE::GetTimeStampUni(), "1001");
    WallClock::SetFixedNow(DateTime::FromTicks(CE::Jan1st1970Ms + 1000 * 10'000 + 5'000, DateTimeKind::Utc));  // 1000.5
    EXPECT_EQ(CE::GetTimeStampUni(), "1000");  // half to even
    // 15,000 ticks before 1970 are -1.5 ms; rounding down would give -2 instead.
    EXPECT_EQ(CE::CurrentTimeMillis(CE::Jan1st1970Ms - 15'000), -1);  // toward zero
    // A stamp made from a given DateTime keeps its fraction, while the ones read from the clock
    // above are whole.
    EXPECT_EQ(CE::GetTimeStamp(DateTime::FromTicks(CE::Jan1st1970Ms + 15'000)), "1.5");
}

TEST_F(TimeStampTest, StampArithmetic) {
    // Stamps count milliseconds and the argument seconds: 1000 + 5 * 1000.
    EXPECT_EQ(CE::GetTimeStampAfterSec("1000", 5), "6000");
    EXPECT_EQ(CE::GetTimeStampAfterSec("-4000", 2), "-2000");
    EXPECT_EQ(CE::GetTimeFromTimestamp("86400000"), DateTime(1970, 1, 2));
    // The stamp does not say which zone it was taken in, so the result claims neither UTC nor
    // local.
    EXPECT_EQ(CE::GetTimeFromTimestamp("86400000").Kind(), DateTimeKind::Unspecified);
    EXPECT_THROW(CE::GetTimeFromTimestamp("12ab"), std::invalid_argument);
    EXPECT_THROW(CE::GetTimeFromTimestamp(""), std::invalid_argument);

    SetLocalNow(DateTime(2025, 1, 1, 10, 0, 0), 2);
    const std::string past = LocalStamp(DateTime(2025, 1, 1, 9, 56, 40));  // 200 s ago
    const std::string ahead = LocalStamp(DateTime(2025, 1, 1, 10, 5, 7));
    EXPECT_EQ(CE::GetSecFromTimestamps(past), 200);
    // The same distance with the opposite sign: "From" counts up once the stamp has passed, "To"
    // counts down to it.
    EXPECT_EQ(CE::GetSecToTimestamps(past), -200);
    EXPECT_EQ(CE::GetSecFromTimestamps(ahead), -307);
    // 307 s are 5 minutes and 7 seconds; the parts are not padded with zeros.
    EXPECT_EQ(CE::GetTimeStrToTimestamps(ahead), "5:7");
    // Division toward zero gives both parts the sign: -200 s are -3 minutes and -20 seconds.
    EXPECT_EQ(CE::GetTimeStrToTimestamps(past), "-3:-20");
    // A fresh local stamp reads back as now.
    EXPECT_EQ(CE::GetSecFromTimestamps(CE::GetTimeStamp()), 0);
}

TEST_F(TimeStampTest, TimeToDayEnd) {
    SetLocalNow(DateTime(2025, 12, 31, 16, 54, 51), -5);  // to the next year's first midnight
    // From 16:54:51 to 24:00:00 are 7 h 5 min 9 s. The target is midnight of the following date,
    // which here also changes month and year.
    EXPECT_EQ(CE::GetTimeStrToDayEnd(), "7:5:9");
    SetLocalNow(DateTime(2025, 2, 28, 23, 59, 59), 3);
    EXPECT_EQ(CE::GetTimeStrToDayEnd(), "0:0:1");
}

using DayCheckTest = ClockTest;

TEST_F(DayCheckTest, CheckIsNewDayAcrossYearEndAndZoneChanges) {
    const std::string key = "TestDayKey";
    SetLocalNow(DateTime(2024, 12, 31, 23, 30, 0), 1);
    // With nothing stored, the result is a large fixed number, and the current date is stored as
    // the starting point.
    EXPECT_EQ(CE::CheckIsNewDay(key), 999999);
    EXPECT_EQ(PlayerPrefs::GetString(key), "2024-12-31");
    EXPECT_EQ(CE::CheckIsNewDay(key), 0);

    WallClock::Advance(TimeSpan(0, 45, 0));  // 00:15 on 1 January
    // Only 45 minutes have passed, but the date has changed, so it counts as one day and the new
    // date is stored.
    EXPECT_EQ(CE::CheckIsNewDay(key), 1);
    EXPECT_EQ(PlayerPrefs::GetString(key), "2025-01-01");
    EXPECT_EQ(CE::CheckIsNewDay(key), 0);

    // 23:30 local on 1 January; the device then moves two zones east: 01:30 on 2 January.
    SetLocalNow(DateTime(2025, 1, 1, 23, 30, 0), 1);
    EXPECT_EQ(CE::CheckIsNewDay(key), 0);
    // Only the offset changes, the instant does not: 22:30 UTC reads 01:30 on 2 January in the new
    // zone.
    WallClock::SetFixedOffset(3 * kHour);
    EXPECT_EQ(CE::CheckIsNewDay(key), 1);
    EXPECT_EQ(PlayerPrefs::GetString(key), "2025-01-02");
    // Far west again: the stored day now lies in the future; nothing is stored.
    WallClock::SetFixedOffset(-8 * kHour);
    // 22:30 UTC is 14:30 on 1 January here. Keeping the later stored date means that a return to
    // the eastern zone does not count 2 January twice.
    EXPECT_EQ(CE::CheckIsNewDay(key), -1);
    EXPECT_EQ(PlayerPrefs::GetString(key), "2025-01-02");

    // Several days, across a month end.
    SetLocalNow(DateTime(2025, 2, 3, 8, 0, 0), 1);
    // From 2 January: 29 days to the end of the month and 3 more.
    EXPECT_EQ(CE::CheckIsNewDay(key), 32);
}

TEST_F(DayCheckTest, CheckIsNewDayReplacesAnUnreadableDate) {
    SetLocalNow(DateTime(2025, 5, 6, 12, 0, 0), 0);
    PlayerPrefs::SetString("k", "not a date");
    // The same -1 as for a stored date in the future, but here the text is replaced, so the next
    // call can count properly.
    EXPECT_EQ(CE::CheckIsNewDay("k"), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "2025-05-06");
    // A date with a time of day still counts by calendar date.
    PlayerPrefs::SetString("k", "2025-05-05T23:59:00");
    // Little more than 12 hours lie between the two times; the count still is 1, because the time
    // of day is dropped before subtracting.
    EXPECT_EQ(CE::CheckIsNewDay("k"), 1);
}

TEST_F(DayCheckTest, StampDayChecksCompareWholeDates) {
    struct Case {
        DateTime now;
        int offsetHours;
        // The clock reading at the moment of writing. Its zone is not stored, which is why the
        // last two cases can shift by a day within minutes.
        DateTime stampLocal;
        bool isNewDay;
        int passDays;
    };
    const Case cases[] = {
        // Same day.
        {DateTime(2025, 3, 10, 20, 0, 0), 0, DateTime(2025, 3, 10, 1, 0, 0), false, 0},
        // Across a year end: 31 December to 1 January is one day, not -364.
        {DateTime(2025, 1, 1, 0, 10, 0), 1, DateTime(2024, 12, 31, 23, 59, 0), true, 1},
        // The same date one year earlier is another day.
        {DateTime(2025, 3, 10, 9, 0, 0), 0, DateTime(2024, 3, 10, 9, 0, 0), true, 365},
        // The same day of the month in the previous month.
        {DateTime(2025, 4, 10, 9, 0, 0), 0, DateTime(2025, 3, 10, 9, 0, 0), true, 31},
        // Written at 23:00 in UTC+0; 10 minutes later the device is in UTC+9: 08:10 next day.
        {DateTime(2025, 3, 11, 8, 10, 0), 9, DateTime(2025, 3, 10, 23, 0, 0), true, 1},
        // Written at 08:00 in UTC+9; 30 minutes later in UTC-5 it is 18:30 the day before.
        {DateTime(2025, 3, 10, 18, 30, 0), -5, DateTime(2025, 3, 11, 8, 0, 0), true, -1},
    };
    for (const Case& c : cases) {
        SetLocalNow(c.now, c.offsetHours);
        const std::string stamp = LocalStamp(c.stampLocal);
        // The first check asks only whether the dates differ, the second gives a signed distance.
        // After a move west they yield true and -1 for the same stamp.
        EXPECT_EQ(CE::CheckIsNewDayByTimeStamp(stamp), c.isNewDay) << c.stampLocal.ToIsoString();
        EXPECT_EQ(CE::GetPassDayByTimeStamp(stamp), c.passDays) << c.stampLocal.ToIsoString();
    }
    EXPECT_FALSE(CE::CheckIsNewDayByTimeStamp(""));
    EXPECT_EQ(CE::GetPassDayByTimeStamp(""), -1);
}

TEST(CustomExtensionsTest, RunTimeIsLogged) {
    testsupport::LogCapture logs;
    bool ran = false;
    CE::ProcessFuncRunTime("load", [&] { ran = true; });
    EXPECT_TRUE(ran);
    // Only the fixed part of the line is matched, since the measured time differs from run to run.
    EXPECT_EQ(logs.countContaining("load 运行用时 : "), 1u);
}

TEST(CustomExtensionsTest, InvariantParsing) {
    // Surrounding spaces and commas between thousands are accepted; parentheses in the next line
    // mean a negative number.
    EXPECT_EQ(CE::Parse2Float(" 1,234.5 "), 1234.5f);
    EXPECT_EQ(CE::Parse2Float("(2.5)"), -2.5f);
    EXPECT_EQ(CE::Parse2Float("1e3"), 1000.0f);
    EXPECT_EQ(CE::Parse2Double("0.1"), 0.1);
    EXPECT_THROW(CE::Parse2Float("abc"), std::invalid_argument);
    EXPECT_THROW(CE::Parse2Double(""), std::invalid_argument);
    EXPECT_EQ(CE::Parse2DateTime("2024-02-29 10:00"), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_THROW(CE::Parse2DateTime("yesterday"), std::invalid_argument);
    // Month first, with every part padded to two digits and a 24-hour clock.
    EXPECT_EQ(CE::ToStringEx(DateTime(2024, 2, 9, 7, 5, 3)), "02/09/2024 07:05:03");
    EXPECT_EQ(CE::ToStringEx(0.1), "0.1");
    // A float is written with seven significant digits.
    EXPECT_EQ(CE::ToStringEx(1.0f / 3.0f), "0.3333333");
}

TEST(CustomExtensionsTest, DecimalTexts) {
    struct D {
        double num;
        int scale;
        const char* expected;
    };
    // Digits are cut, not rounded: -1.999 with one decimal gives -1.9. Missing decimals are not
    // filled up, and a scale of 0 leaves the point standing, as in "12.".
    for (const D& c : {D{3.14159, 2, "3.14"}, D{2.0, 3, "2"}, D{12.5, 0, "12."}, D{0.5, 5, "0.5"}, D{-1.999, 1, "-1.9"}}) {
        EXPECT_EQ(CE::DoubleToString(c.num, c.scale), c.expected) << c.num;
    }
    struct N {
        float sum;
        int length;
        const char* expected;
    };
    // Small sums do not vanish at length 2: 0.0012 gives 0.001, while 0.0005 and 0.00001 both give
    // 0.0001. Length 0 leaves 2.345 uncut, and 7.25 at length 1 is cut to 7.2.
    for (const N& c : {N{1.5f, 3, "1.5"}, N{0.0012f, 2, "0.001"}, N{0.0005f, 2, "0.0001"}, N{0, 2, "0"},
                       N{1e-05f, 2, "0.0001"}, N{12.0f, 2, "12"}, N{2.345f, 0, "2.345"}, N{7.25f, 1, "7.2"}}) {
        EXPECT_EQ(CE::ToStringNormal(c.sum, c.length), c.expected) << c.sum;
    }
    // The text overload writes out an exponent. A whole number such as "120" has no decimals, so
    // its final zero must stay.
    EXPECT_EQ(CE::ToStringNormal(std::string_view("1E-05"), 5), "0.00001");
    EXPECT_EQ(CE::ToStringNormal(std::string_view("120"), 2), "120");
    EXPECT_EQ(CE::ToStringNormal(0.25, 1), "0.2");
}

TEST(CustomExtensionsTest, SplitAndTrim) {
    EXPECT_EQ(CE::MySplit("abcdefg", 3), (std::vector<std::string>{"abc", "def", "g"}));
    // A length that divides evenly must not leave an empty piece at the end.
    EXPECT_EQ(CE::MySplit("abcdef", 3), (std::vector<std::string>{"abc", "def"}));
    EXPECT_TRUE(CE::MySplit("", 3).empty());
    // A step of zero or less could not advance through the text, so the result is empty.
    EXPECT_TRUE(CE::MySplit("abc", 0).empty());
    EXPECT_TRUE(CE::MySplit("abc", -2).empty());
    // By characters: a multi-byte character is never cut in two.
    EXPECT_EQ(CE::MySplit("h\xC3\xA9llo", 2), (std::vector<std::string>{"h\xC3\xA9", "ll", "o"}));
    // Characters of three, four and one byte each count as one.
    EXPECT_EQ(CE::MySplit("\xE2\x82\xAC\xF0\x9F\x82\xA1x", 1),
              (std::vector<std::string>{"\xE2\x82\xAC", "\xF0\x9F\x82\xA1", "x"}));
    EXPECT_EQ(CE::MySplit("a\xC3", 1), (std::vector<std::string>{"a", "\xC3"}));  // a cut-off last character
    EXPECT_EQ(CE::TrimHeadChar("000120", "0"), "120");
    EXPECT_EQ(CE::TrimHeadChar("000", "0"), "");
    // The second argument must be a single character. Two of them match nothing, and the text
    // comes back unchanged.
    EXPECT_EQ(CE::TrimHeadChar("000", "00"), "000");
    EXPECT_EQ(CE::TrimHeadChar("", "0"), "");
    // é takes two bytes in UTF-8, so the comparison works on whole characters.
    EXPECT_EQ(CE::TrimHeadChar("ééa", "é"), "a");
}

TEST(CustomExtensionsTest, Colours) {
    // Each pair of hex digits is one channel from 0 to 255: FE = 254, E5 = 229, 0E = 14. Without
    // the alpha flag the colour is opaque.
    EXPECT_EQ(CE::HexToColor("FEE50E", false), engine::Color(254 / 255.f, 229 / 255.f, 14 / 255.f, 1));
    EXPECT_EQ(CE::HexToColor("FEE50E80", true), engine::Color(254 / 255.f, 229 / 255.f, 14 / 255.f, 128 / 255.f));
    // The length has to fit the flag, 6 digits without alpha and 8 with it; a leading # is refused
    // too.
    EXPECT_THROW(CE::HexToColor("FEE5", false), std::invalid_argument);
    EXPECT_THROW(CE::HexToColor("FEE50E", true), std::invalid_argument);
    EXPECT_THROW(CE::HexToColor("#FEE50E", false), std::invalid_argument);
    EXPECT_EQ(CE::StringToColor(""), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(CE::StringToColor("535353"), engine::Color(83 / 255.f, 83 / 255.f, 83 / 255.f, 1));
    // Only the low 24 bits are used: BA = 186, 65 = 101, 00 = 0. The leading FF does not become
    // alpha, which stays 1.
    EXPECT_EQ(CE::StringToColor("FFBA6500"), engine::Color(186 / 255.f, 101 / 255.f, 0, 1));  // high bits ignored
    EXPECT_THROW(CE::StringToColor("0xBA6500"), std::invalid_argument);
    EXPECT_EQ(CE::IntToColor(0xBA6500), engine::Color(186 / 255.f, 101 / 255.f, 0, 1));
    // -1 has all bits set, so each channel is 255.
    EXPECT_EQ(CE::IntToColor(-1), engine::Color(1, 1, 1, 1));
}

TEST(CustomExtensionsTest, RandomDrainIsReproducibleAndEmptiesTheInput) {
    // The seed is shared state; it is put back below so that other tests do not depend on this
    // one.
    const int32_t saved = RandomHelper::seed();
    RandomHelper::setSeed(321);
    std::vector<std::string> input{"a", "b", "c"};
    const auto first = CE::GetRandomList(input);
    EXPECT_TRUE(input.empty());
    EXPECT_EQ(std::multiset<std::string>(first.begin(), first.end()), (std::multiset<std::string>{"a", "b", "c"}));
    // One seed step per item drawn, also for the last one, where there is no choice left. Changing
    // that would alter what later draws give for the same seed.
    EXPECT_EQ(RandomHelper::seed(), RandomHelper::CalSeed(RandomHelper::CalSeed(RandomHelper::CalSeed(321))));
    RandomHelper::setSeed(321);
    std::vector<std::string> again{"a", "b", "c"};
    // The list has to be filled anew, because the first call emptied its input.
    EXPECT_EQ(CE::GetRandomList(again), first);
    RandomHelper::setSeed(saved);

    std::vector<int> one{9};
    CE::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(CustomExtensionsTest, SubArrayBounds) {
    const std::vector<int> data{1, 2, 3, 4};
    EXPECT_EQ(CE::SubArray(data, 1, 2), (std::vector<int>{2, 3}));
    // A start just past the last element is allowed as long as the length is 0.
    EXPECT_EQ(CE::SubArray(data, 4, 0), std::vector<int>{});
    // 3 + 2 = 5 goes past the four elements; the range is refused, not shortened.
    EXPECT_THROW(CE::SubArray(data, 3, 2), std::invalid_argument);
    EXPECT_THROW(CE::SubArray(data, -1, 1), std::invalid_argument);
}

enum class Kind { Alpha, Beta };

struct IHandler {
    virtual ~IHandler() = default;
    virtual int Id() const = 0;
};
struct FirstHandler : IHandler {
    int Id() const override { return 1; }
};
// Registered without a base, so it can be found by name but not created as an IHandler.
struct Unrelated {};
struct Throwing : IHandler {
    // Lets the test see what happens when a class is found but cannot be built.
    Throwing() { throw std::runtime_error("construction refused"); }
    int Id() const override { return 0; }
};

// The quoted text is the lookup key. Any type after the class is a base it may be requested as.
VANTOR_REGISTER_CLASS("vantor.test.FirstHandler", FirstHandler, IHandler);
VANTOR_REGISTER_CLASS("vantor.test.Unrelated", Unrelated);
VANTOR_REGISTER_CLASS("vantor.test.Throwing", Throwing, IHandler);

TEST(CustomExtensionsTest, CreateByRegisteredNameOnly) {
    testsupport::LogCapture logs;
    auto handler = CE::CreateHandler<IHandler>("vantor.test.FirstHandler");
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->Id(), 1);
    EXPECT_TRUE(CE::CreateHandler<FirstHandler>("vantor.test.FirstHandler"));
    // A type mismatch gives null without a log entry, as the check for empty logs below confirms.
    EXPECT_EQ(CE::CreateHandler<IHandler>("vantor.test.Unrelated"), nullptr);  // not of the requested type
    EXPECT_EQ(CE::CreateHandler<IHandler>(""), nullptr);
    // Has to stay ahead of the next lookups, because those write to the log.
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(CE::CreateHandler<IHandler>("FirstHandler"), nullptr);  // the full name is needed
    EXPECT_EQ(CE::CreateHandler<IHandler>("vantor.test.Missing"), nullptr);
    EXPECT_EQ(logs.countContaining("Not Find Handler Class:vantor.test.Missing"), 1u);
    // The constructor's exception does not leave CreateHandler: the caller gets null and the log
    // gets its text.
    EXPECT_EQ(CE::CreateHandler<IHandler>("vantor.test.Throwing"), nullptr);
    EXPECT_EQ(logs.countContaining("construction refused"), 1u);

    ASSERT_TRUE(CE::GetTypeByName("vantor.test.Unrelated"));
    // Looking up a type also accepts the name without its prefix, which CreateHandler refused
    // above; case still matters.
    EXPECT_EQ(CE::GetTypeByName("FirstHandler")->fullName(), "vantor.test.FirstHandler");  // by simple name
    EXPECT_EQ(CE::GetTypeByName("firsthandler"), nullptr);
    EXPECT_EQ(CE::GetSDKChannel(), "googleplay");
}

TEST(CustomExtensionsTest, RotationInTheGroundPlane) {
    // A quarter turn carries the x axis onto z. The height stays 5 although the centre is at 0.
    const engine::Vector3 r = CE::RotatePosAroundPos({1, 5, 0}, {0, 0, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_EQ(r.y, 5);
    EXPECT_NEAR(r.z, 1, 1e-6);
    const engine::Vector3 same = CE::RotatePosAroundPos({1, 2, 3}, {7, 7, 7}, 0);
    EXPECT_EQ(same, engine::Vector3(1, 2, 3));
    // The offset from the centre is (1, 0); half a turn makes it (-1, 0), so x = 2 - 1.
    const engine::Vector3 around = CE::RotatePosAroundPos({3, 0, 2}, {2, 0, 2}, 180);
    EXPECT_NEAR(around.x, 1, 1e-6);
    EXPECT_NEAR(around.z, 2, 1e-6);
    // Checked as a round trip, so the result does not depend on the pixel density of the machine.
    EXPECT_FLOAT_EQ(CE::DP2Pixel(CE::Pixel2DP(300)), 300);
}

}  // namespace

// An explicit specialization may not sit in the unnamed namespace, which is therefore closed here
// and opened again for the test that needs it.
template <>
struct EnumNames<Kind> {
    static constexpr EnumEntry<Kind> entries[] = {{"Alpha", Kind::Alpha}, {"Beta", Kind::Beta}};
};

namespace {
TEST(CustomExtensionsTest, EnumByName) {
    EXPECT_EQ(CustomExtensions::GetStringEnum<Kind>("Beta"), Kind::Beta);
    // Names must match in case; there is no option to ignore it here, unlike in ToEnum.
    EXPECT_THROW(CustomExtensions::GetStringEnum<Kind>("beta"), std::invalid_argument);
    EXPECT_THROW(CustomExtensions::GetStringEnum<Kind>(""), std::invalid_argument);
}
}  // namespace

}  // namespace vantor
