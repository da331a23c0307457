/*
 * Tests a count kept in PlayerPrefs as four base-1000 digits: billions, millions, thousands and
 * units. AddCount and the read-only queries are tried directly against stored values, while
 * AddBillCount works on an in-memory copy that Init loads and Save writes back. Store and Stored
 * reach the preferences without the helper, so a mistake in its own loading or saving cannot hide
 * itself.
 */
#include "framework/core/numbers/MeasureUnitHelper.h"

#include <gtest/gtest.h>

#include "framework/core/TempDir.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vantor {
namespace {

using engine::PlayerPrefs;

class MeasureUnitHelperTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder has to be switched first; otherwise DeleteAll would clear whatever
        // preferences were in use before. PlayerPrefs is static, so leftovers would leak into the
        // next test.
        PlayerPrefs::SetFolder(dir_.path());
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    static void Store(int b, int m, int k, int n) {
        PlayerPrefs::SetInt(MeasureUnitHelper::BILL_COUNT_KEY, b);
        PlayerPrefs::SetInt(MeasureUnitHelper::MILLL_COUNT_KEY, m);
        PlayerPrefs::SetInt(MeasureUnitHelper::THOUSAND_COUNT_KEY, k);
        PlayerPrefs::SetInt(MeasureUnitHelper::NORAML_COUNT_KEY, n);
    }
    static std::vector<int> Stored() {
        return {PlayerPrefs::GetInt(MeasureUnitHelper::BILL_COUNT_KEY), PlayerPrefs::GetInt(MeasureUnitHelper::MILLL_COUNT_KEY),
                PlayerPrefs::GetInt(MeasureUnitHelper::THOUSAND_COUNT_KEY),
                PlayerPrefs::GetInt(MeasureUnitHelper::NORAML_COUNT_KEY)};
    }

    // Outlives TearDown, so the folder still exists when the preferences are cleared there.
    test::TempDir dir_;
};

TEST_F(MeasureUnitHelperTest, AddWithCarryAndBorrow) {
    struct Case {
        std::vector<int> start;  // billions, millions, thousands, units
        std::vector<int> add;
        bool ok;
        std::vector<int> after;
    };
    // A row with ok false repeats its start as after, because a refused change must leave the
    // digits alone. Borrowing may cross several digits: 1,000,000 - 1 leaves 999 thousands and 999
    // units.
    const Case cases[] = {
        {{0, 0, 0, 999}, {0, 0, 0, 1}, true, {0, 0, 1, 0}},           // carry
        {{0, 0, 0, 0}, {0, 0, 0, -1}, false, {0, 0, 0, 0}},           // below zero: nothing stored
        {{0, 1, 0, 0}, {0, 0, 0, -1}, true, {0, 0, 999, 999}},        // borrow through a zero digit
        {{0, 999, 999, 999}, {0, 0, 0, 1}, true, {1, 0, 0, 0}},       // carry into billions
        {{0, 0, 1, 0}, {0, 0, -1, -1}, false, {0, 0, 1, 0}},          // 999 - 1000
        {{0, 0, 0, 0}, {0, 0, 0, 2500}, true, {0, 0, 2, 500}},        // more than one digit's worth
        // Billions may go down to exactly 0, never below.
        {{3, 0, 0, 0}, {-2, 0, 0, 0}, true, {1, 0, 0, 0}},
        {{1, 0, 0, 0}, {-1, 0, 0, 0}, true, {0, 0, 0, 0}},
        {{1, 0, 0, 0}, {-2, 0, 0, 0}, false, {1, 0, 0, 0}},
        {{1, 0, 0, 0}, {0, 0, 0, -1}, true, {0, 999, 999, 999}},
    };
    for (const Case& c : cases) {
        Store(c.start[0], c.start[1], c.start[2], c.start[3]);
        EXPECT_EQ(MeasureUnitHelper::AddCount(c.add[0], c.add[1], c.add[2], c.add[3]), c.ok) << testing::PrintToString(c.add);
        EXPECT_EQ(Stored(), c.after) << testing::PrintToString(c.add);
    }
}

TEST_F(MeasureUnitHelperTest, SingleDigitAddersWorkOnTheCopyOnly) {
    Store(0, 0, 0, 5);
    MeasureUnitHelper::Init();
    EXPECT_TRUE(MeasureUnitHelper::AddBillCount(2));
    EXPECT_EQ(MeasureUnitHelper::billCount(), 2);
    // 2 - 3 would be below zero, so the call is refused and the copy keeps 2.
    EXPECT_FALSE(MeasureUnitHelper::AddBillCount(-3));
    EXPECT_EQ(MeasureUnitHelper::billCount(), 2);
    EXPECT_EQ(Stored(), (std::vector<int>{0, 0, 0, 5}));
    MeasureUnitHelper::Save();
    EXPECT_EQ(Stored(), (std::vector<int>{2, 0, 0, 5}));
}

TEST_F(MeasureUnitHelperTest, CompareWithStoredCount) {
    Store(5, 3, 100, 0);
    // The highest differing digit decides: 5 billions beat 1, so having fewer thousands does not
    // matter.
    EXPECT_TRUE(MeasureUnitHelper::CompareToTotal(1, 3, 200, 0));
    EXPECT_TRUE(MeasureUnitHelper::CompareToTotal(5, 3, 100, 0));  // equal
    EXPECT_FALSE(MeasureUnitHelper::CompareToTotal(5, 3, 100, 1));
    EXPECT_FALSE(MeasureUnitHelper::CompareToTotal(6, 0, 0, 0));
}

TEST_F(MeasureUnitHelperTest, ShortText) {
    struct Case {
        std::vector<int> stored;
        const char* text;
    };
    // The highest non-zero digit picks the suffix and the next one supplies three decimals,
    // trailing zeros dropped. It must be zero-padded first: 5 and 20 make 5.020, shown as 5.02K.
    // Lower digits are ignored, as the last row shows.
    const Case cases[] = {
        {{1, 234, 0, 0}, "1.234B"}, {{0, 0, 5, 20}, "5.02K"}, {{0, 0, 0, 999}, "999"},
        {{0, 7, 0, 0}, "7M"},       {{0, 0, 0, 0}, "0"},      {{0, 12, 500, 1}, "12.5M"},
    };
    for (const Case& c : cases) {
        Store(c.stored[0], c.stored[1], c.stored[2], c.stored[3]);
        EXPECT_EQ(MeasureUnitHelper::GetTotalCount(), c.text);
    }
}

}  // namespace
}  // namespace vantor
