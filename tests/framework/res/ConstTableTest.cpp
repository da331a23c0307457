// The constants table indexed by an enumeration.
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "framework/res/ConstTable.h"

using namespace vantor;

namespace {

enum class Knob { Speed = 0, Name = 1, Ratio = 5 };
// The numbers leave a gap from 2 to 4, so an index built from these pairs needs entries up to 5,
// some of them empty.
const std::vector<std::pair<int, std::string>> kKnobs = {{0, "Speed"}, {1, "Name"}, {5, "Ratio"}};

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace

TEST(ConstTable, IndexedByEnumerationWithDefaults) {
    restest::LogCapture log;
    // Columns are found by their names in the third row, not by position: Value comes first here
    // and Key third. The second Ratio row is refused and the first kept, so three of the four rows
    // count.
    TDConstTable::Parse(AsBytes("d\td\td\td\n" "string\tint\tstring\tint\n" "Value\tId\tKey\tNote\n"
                                "2.5\t1\tRatio\t0\n" "fast\t2\tName\t0\n" "3\t3\tSpeed\t0\n" "9\t4\tRatio\t0\n"));
    EXPECT_TRUE(log.has("Invaild,  TDConstTable Id already exists Ratio", engine::LogType::Error));
    EXPECT_TRUE(log.has("Parse Success TDConst", engine::LogType::Info));
    EXPECT_EQ(TDConstTable::Count(), 3);

    TDConstTable::InitArrays(kKnobs);
    // The default stands in for a missing entry only. Ratio exists, so text that can't be read as
    // an int gives 0 and not -1; the same goes for "fast" below.
    EXPECT_EQ(TDConstTable::QueryInt(Knob::Ratio, -1), 0);  // "2.5" is not an int
    EXPECT_FLOAT_EQ(TDConstTable::QueryFloat(Knob::Ratio, -1.0f), 2.5f);
    EXPECT_EQ(TDConstTable::QueryString(Knob::Ratio, "x"), "2.5");
    EXPECT_EQ(TDConstTable::QueryInt(Knob::Speed, -1), 3);
    EXPECT_EQ(TDConstTable::QueryInt(Knob::Name, -1), 0);
    EXPECT_EQ(TDConstTable::QueryString(Knob::Name, "x"), "fast");

    // Values 2 to 4 have no member: empty entries, defaults without a message.
    log.clear();
    EXPECT_EQ(TDConstTable::QueryInt(static_cast<Knob>(3), 42), 42);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    // Outside the index: an error and the default.
    EXPECT_EQ(TDConstTable::QueryInt(static_cast<Knob>(6), 42), 42);
    // The highest member is 5, so 6 is the first value past the end of the index.
    EXPECT_TRUE(log.has("Can't find key 6 in TDConst", engine::LogType::Error));
}

TEST(ConstTable, EmptyTableAnswersDefaults) {
    TDConstTable::Parse(AsBytes("d\td\td\nint\tstring\tstring\nId\tKey\tValue\n"));
    // With no rows to match, each member gets an empty entry and the queries fall back to their
    // defaults.
    TDConstTable::InitArrays(kKnobs);
    EXPECT_EQ(TDConstTable::QueryInt(Knob::Speed, 7), 7);
    EXPECT_EQ(TDConstTable::QueryString(Knob::Name, "def"), "def");
}
