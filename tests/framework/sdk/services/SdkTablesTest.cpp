/*
 * Feeds tab-separated text with three header rows straight to two table parsers and reads the rows
 * back by their id, a number in one table and a string in the other.
 */
#include <gtest/gtest.h>

#include "framework/sdk/services/SdkTables.h"

using namespace vantor;

namespace {
vantor::Bytes ToBytes(const std::string& s) { return vantor::Bytes(s.begin(), s.end()); }
}  // namespace

TEST(SdkTables, ParseRowsByNameAndDropDuplicateIds) {
    TDInactivePushMsgTable::Parse(ToBytes(
        "id\tfirst\tlast\ttitle\ttext\timage\n"
        "int\tint\tint\tstring\tstring\tstring\n"
        "Id\tStartDays\tEndDays\tTitle\tMsg\tImageUrl\n"
        "1\t1\t3\tT1\tM1\t\n"
        "2\t4\t7\tT2\tM2\tI2\n"
        "2\t8\t9\tT3\tM3\tI3\n"));
    // Three data rows but two ids: the first row with id 2 wins, so its end day is 7 and not 9.
    EXPECT_EQ(TDInactivePushMsgTable::count(), 2);
    auto row = TDInactivePushMsgTable::GetData(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->endDays(), 7);
    EXPECT_EQ(row->imageUrl(), "I2");

    TDEventTokenTable::Parse(ToBytes("id\ttoken\nstring\tstring\nEventID\tAdjustToken\nlevelup_5\tab12cd\n"));
    ASSERT_TRUE(TDEventTokenTable::GetData("levelup_5"));
    EXPECT_EQ(TDEventTokenTable::GetData("levelup_5")->adjustToken(), "ab12cd");
}
