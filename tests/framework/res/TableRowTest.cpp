// A row class that lists its columns once: the field map and the typed cell reads come from the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/res/TableBase.h"

using namespace vantor;

namespace {

class TDListed : public TableRow<TDListed> {
public:
    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("Big", s.m_Big);
        f("Rate", s.m_Rate);
        f("On", s.m_On);
        f("Name", s.m_Name);
        f("Pos", s.m_Pos);
    }

    int m_Id = 0;
    int64_t m_Big = 0;
    float m_Rate = 0;
    bool m_On = false;
    std::string m_Name;
    engine::Vector2 m_Pos;
};

class TDListedTable : public TableBase<TDListedTable, TDListed, int> {
public:
    [[maybe_unused]] static constexpr const char* kFileName = "Listed";
    static constexpr const char* kTableClass = "TDListedTable";
    static constexpr const char* kRowClass = "TDListed";
    static int KeyOf(const TDListed& row) { return row.m_Id; }
};

TEST(TableRow, TheFieldMapNumbersTheColumnsInListOrder) {
    const FieldHeadIndex expected{{"Id", 0}, {"Big", 1}, {"Rate", 2}, {"On", 3}, {"Name", 4}, {"Pos", 5}};
    EXPECT_EQ(TDListed::GetFieldHeadIndex(), expected);
}

// The file's columns in another order than the list, with a column the row does not know and
// one of the row's columns missing: each cell lands in its member with its type's conversion.
TEST(TableRow, CellsAreReadByColumnNameWithTheirMembersConversion) {
    const std::string text =
        "a\tb\tc\td\te\tf\n"
        "string\tint\tstring\tfloat\tbool\tstring\n"
        "Name\tId\tExtra\tRate\tOn\tPos\n"
        "first\t7\tignored\t2.5\ttrue\t1.5,-2\n"
        "second\t9\tx\t0\tfalse\t\n";
    const Bytes data(text.begin(), text.end());
    TDListedTable::Parse(data);

    ASSERT_EQ(TDListedTable::count(), 2);
    auto first = TDListedTable::GetData(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Name, "first");
    EXPECT_FLOAT_EQ(first->m_Rate, 2.5f);
    EXPECT_TRUE(first->m_On);
    EXPECT_FLOAT_EQ(first->m_Pos.x, 1.5f);
    EXPECT_FLOAT_EQ(first->m_Pos.y, -2.0f);
    EXPECT_EQ(first->m_Big, 0) << "a column the file lacks keeps its default";

    auto second = TDListedTable::GetData(9);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Name, "second");
    EXPECT_FALSE(second->m_On);
    EXPECT_FLOAT_EQ(second->m_Pos.x, 0.0f);
}

TEST(TableRow, AFieldNumberOutsideTheListSkipsTheCell) {
    const std::string text = "a\tb\n" "int\tint\n" "Big\tId\n" "12345678901\t3\n";
    DataStreamReader reader(text);
    ASSERT_EQ(reader.GetRowCount(), 1);
    TDListed row;
    ASSERT_EQ(reader.MoreFieldOnRow(), 0);
    row.ReadField(reader, 99);  // skipped: the next read takes the second cell
    ASSERT_EQ(reader.MoreFieldOnRow(), 1);
    row.ReadField(reader, 0);
    EXPECT_EQ(row.m_Id, 3);
    EXPECT_EQ(row.m_Big, 0);

    DataStreamReader again(text);
    TDListed big;
    ASSERT_EQ(again.MoreFieldOnRow(), 0);
    big.ReadField(again, 1);
    EXPECT_EQ(big.m_Big, 12345678901LL);
}

}  // namespace
