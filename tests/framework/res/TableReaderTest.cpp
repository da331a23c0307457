// The table file format, the typed cell conversions and the table-class contract.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ResTestSupport.h"
#include "framework/res/DataStreamReader.h"
#include "framework/res/TableBase.h"
#include "framework/res/TableConvert.h"
#include "framework/res/TxtReader.h"

using namespace vantor;

namespace {

// Feeds table texts straight to the parser and checks rows, errors and log lines, then tests the
// cell conversions and the text reader by themselves. A parse takes three header lines, matches
// columns to row fields by name, has the row class read cell after cell, and publishes the rows. A
// parse that fails on a short row publishes the rows it got so far and still throws. The table is
// static, so a test has to parse its own text first.
struct TDProbe {
    int id = 0;
    float rate = 0;
    bool flag = false;
    std::string name;

    static const FieldHeadIndex& GetFieldHeadIndex() {
        // These numbers are the case labels of ReadField; the two have to change together, or a
        // cell lands in the wrong member.
        static const FieldHeadIndex map{{"Id", 0}, {"Rate", 1}, {"Flag", 2}, {"Name", 3}};
        return map;
    }
    void ReadField(DataStreamReader& r, int field) {
        switch (field) {
            case 0: id = r.ReadInt(); break;
            case 1: rate = r.ReadFloat(); break;
            case 2: flag = r.ReadBool(); break;
            case 3: name = r.ReadString(); break;
            // The cell has to be consumed even when no member wants it, otherwise the next read
            // would take it for the following column.
            default: r.SkipField(); break;
        }
    }
};

class TDProbeTable : public TableBase<TDProbeTable, TDProbe, int> {
public:
    [[maybe_unused]] static constexpr const char* kFileName = "Probe";
    static constexpr const char* kTableClass = "TDProbeTable";
    static constexpr const char* kRowClass = "TDProbe";
    static int KeyOf(const TDProbe& row) { return row.id; }
};

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

const std::string kHead = "Key\tName\n" "int\tstring\n" "Id\tName\n";

struct FileCase {
    const char* what;
    std::string text;
    std::vector<int> ids;            // keys in file order after the parse
    std::vector<std::string> names;  // their names
    bool fails;                      // the parse stops with an error
};

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& row : TDProbeTable::dataList()) out.push_back(row->name);
    return out;
}

std::vector<int> Ids() {
    std::vector<int> out;
    for (const auto& row : TDProbeTable::dataList()) out.push_back(row->id);
    return out;
}

}  // namespace

TEST(TableFile, LayoutCases) {
    // The description line sets the column count. With two descriptions a third cell is left
    // unread, while a row of one cell is an error: of keys 1, 2 and 3, row 2 has no name, so only
    // key 1 is published.
    const std::vector<FileCase> cases = {
        {"LF line ends", kHead + "1\ta\n2\tb\n", {1, 2}, {"a", "b"}, false},
        {"CR LF line ends read alike", "Key\tName\r\nint\tstring\r\nId\tName\r\n1\ta\r\n2\tb\r\n", {1, 2}, {"a", "b"}, false},
        {"a CR not before LF is text", kHead + "1\ta\rb\n", {1}, {"a\rb"}, false},
        {"a last line without LF is dropped", kHead + "1\ta\n2\tb", {1}, {"a"}, false},
        {"a BOM stays in the unread first cell", "\xEF\xBB\xBF" + kHead + "1\ta\n", {1}, {"a"}, false},
        {"header rows only give an empty table", kHead, {}, {}, false},
        {"cells past the column count are not read", kHead + "1\ta\tignored\n", {1}, {"a"}, false},
        {"a short row stops the parse; earlier rows stay", kHead + "1\ta\n2\n3\tc\n", {1}, {"a"}, true},
        {"an empty line is no row", kHead + "1\ta\n\n3\tc\n", {1, 3}, {"a", "c"}, false},
        {"an empty last line is no row either", kHead + "1\ta\n2\tb\n\r\n", {1, 2}, {"a", "b"}, false},
        {"a duplicate key keeps the first row", kHead + "1\ta\n1\tb\n2\tc\n", {1, 2}, {"a", "c"}, false},
        {"columns are found by name, in any order", "K\tN\nstring\tint\nName\tId\nx\t7\n", {7}, {"x"}, false},
        {"an unknown column is skipped", "K\tX\tN\nint\tint\tstring\nId\tExtra\tName\n4\t99\td\n", {4}, {"d"}, false},
        {"two columns of one name both read the first", "K\tN\tN\nint\tstring\tstring\nId\tName\tName\n5\tfirst\tsecond\n", {5}, {"first"}, false},
        {"a name row shorter than the description row fails at once", "A\tB\tC\nint\tstring\tint\nId\tName\n1\ta\t2\n", {}, {}, true},
        {"two rows only fail at once", "Key\tName\nint\tstring\n", {}, {}, true},
        {"an empty file fails", "", {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restest::LogCapture log;
        // The stale row shows that even a parse that fails replaces the old content: for the empty
        // file the expected key list is empty, so key 100 must be gone.
        TDProbeTable::Parse(AsBytes(kHead + "100\tstale\n"));  // something to replace
        // The parse above logged a success of its own, which would satisfy the check on the log
        // below.
        log.clear();
        Bytes bytes = AsBytes(c.text);
        bool threw = false;
        try {
            TDProbeTable::Parse(bytes);
        } catch (const TableReadError&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.fails);
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(TDProbeTable::count(), static_cast<int>(c.ids.size()));
        EXPECT_EQ(log.has("Parse Success TDProbe", engine::LogType::Info), !c.fails);
    }
}

TEST(TableFile, DuplicateKeyIsLoggedOncePerLaterRow) {
    restest::LogCapture log;
    TDProbeTable::Parse(AsBytes(kHead + "1\ta\n1\tb\n1\tc\n"));
    EXPECT_EQ(log.countContaining("Invaild,  TDProbeTable Id already exists 1"), 2);
    EXPECT_EQ(TDProbeTable::count(), 1);
}

TEST(TableFile, ManyDuplicatesAreCountedAndOnlyTheFirstFewNamed) {
    restest::LogCapture log;
    std::string text = kHead;
    // Of 1000 rows with key 7 one is kept and 999 are dropped; five get a line each and a single
    // summary line gives the total.
    for (int i = 0; i < 1000; ++i) text += "7\tx" + std::to_string(i) + "\n";
    TDProbeTable::Parse(AsBytes(text));
    EXPECT_EQ(TDProbeTable::count(), 1);
    EXPECT_EQ(log.countContaining("Id already exists 7"), 5);
    EXPECT_EQ(log.countContaining("999 rows with a key already present were dropped"), 1);
}

TEST(TableFile, AFileOfEmptyLinesHasNoRows) {
    // A million newlines after the header are no rows at all (not a million rows of key 0).
    restest::LogCapture log;
    TDProbeTable::Parse(AsBytes(kHead + "1\ta\n" + std::string(1'000'000, '\n')));
    EXPECT_EQ(Ids(), std::vector<int>{1});
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
}

TEST(TableFile, NoDataFailsAndEmptiesTheTable) {
    restest::LogCapture log;
    TDProbeTable::Parse(AsBytes(kHead + "1\ta\n"));
    EXPECT_THROW(TDProbeTable::Parse(nullptr), TableReadError);
    EXPECT_EQ(TDProbeTable::count(), 0);
}

TEST(TableFile, LookupOfAMissingKeyWarnsAndGivesNone) {
    restest::LogCapture log;
    TDProbeTable::Parse(AsBytes(kHead + "1\ta\n"));
    ASSERT_NE(TDProbeTable::GetData(1), nullptr);
    EXPECT_EQ(TDProbeTable::GetData(2), nullptr);
    EXPECT_TRUE(log.has("Can't find key 2 in TDProbe", engine::LogType::Warning));
}

TEST(TableFile, RowsHandedOutSurviveAReparse) {
    TDProbeTable::Parse(AsBytes(kHead + "1\told\n"));
    // A caller may hold a row across a reparse: the new parse creates new rows instead of writing
    // into the old ones, so this one keeps its text.
    auto row = TDProbeTable::GetData(1);
    TDProbeTable::Parse(AsBytes(kHead + "1\tnew\n"));
    EXPECT_EQ(row->name, "old");
    EXPECT_EQ(TDProbeTable::GetData(1)->name, "new");
}

TEST(TableFile, TypedColumnsConvertPerCell) {
    // A cell that does not convert gives a default and the parse goes on, so all four rows arrive:
    // abc reads as 0, yes as false and 4a as key 0, while the comma in 1,000.5 is dropped.
    const std::string text =
        "d\td\td\td\n" "int\tfloat\tbool\tstring\n" "Id\tRate\tFlag\tName\n"
        "1\t1.5\t2\tx\n" "2\t-0.25\tTRUE\ty\n" "3\tabc\tyes\tz\n" "4a\t1,000.5\t0\tw\n";
    TDProbeTable::Parse(AsBytes(text));
    auto rows = TDProbeTable::dataList();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FLOAT_EQ(rows[0]->rate, 1.5f);
    EXPECT_TRUE(rows[0]->flag);
    EXPECT_FLOAT_EQ(rows[1]->rate, -0.25f);
    EXPECT_TRUE(rows[1]->flag);
    EXPECT_FLOAT_EQ(rows[2]->rate, 0.0f);
    EXPECT_FALSE(rows[2]->flag);
    EXPECT_EQ(rows[3]->id, 0);  // letters behind the digits
    EXPECT_FLOAT_EQ(rows[3]->rate, 1000.5f);
    EXPECT_FALSE(rows[3]->flag);
}

TEST(TableFile, FieldTypesComeFromTheTypeRow) {
    // Type names are matched by exact case, so int is known and Int is not. The three header lines
    // do not count as rows.
    DataStreamReader reader(std::string_view("a\tb\tc\td\te\n" "int\tfloat\tstring\tbool\tInt\n" "A\tB\tC\tD\tE\n"));
    using FT = DataStreamReader::FieldType;
    EXPECT_EQ(reader.fieldTypes(), (std::vector<FT>{FT::Int, FT::Float, FT::String, FT::Bool, FT::Unkown}));
    EXPECT_EQ(reader.GetRowCount(), 0);
}

TEST(CellConversion, Integers) {
    struct C { const char* text; int value; };
    // White space around the number is dropped, then the whole text has to be a decimal integer in
    // range. 2147483648 is one more than an int can hold and gives 0 instead of wrapping round.
    const C cases[] = {
        {"12", 12}, {" -7 ", -7}, {"+3", 3}, {"\t42\r", 42}, {"12ab", 0}, {"1.5", 0}, {"", 0}, {"-", 0},
        {"- 5", 0}, {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", 0}, {"0x10", 0}, {"1 2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TableConvert::ToInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(TableConvert::ToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TableConvert::ToInt64("9223372036854775808"), 0);
}

TEST(CellConversion, Floats) {
    struct C { const char* text; float value; };
    // A comma between digits is dropped, so 1,5 is 15 and not 1.5. Parentheses or a trailing minus
    // make the value negative, but an unclosed parenthesis gives 0.
    const C cases[] = {
        {"1.5", 1.5f}, {"-0.25", -0.25f}, {" 2.5 ", 2.5f}, {".5", 0.5f}, {"5.", 5.0f}, {"1e3", 1000.0f},
        {"2.5E-1", 0.25f}, {"1,000.25", 1000.25f}, {"1,5", 15.0f}, {"(2)", -2.0f}, {"3-", -3.0f},
        {"+4", 4.0f}, {"\xC2\xA4" "7", 7.0f}, {"abc", 0.0f}, {"1.5x", 0.0f}, {"", 0.0f}, {"-", 0.0f},
        {"1e", 0.0f}, {"1.2.3", 0.0f}, {",5", 0.0f}, {"(2", 0.0f}, {"--1", 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TableConvert::ToFloat(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(TableConvert::ToFloat("Infinity")));
    EXPECT_TRUE(std::isnan(TableConvert::ToFloat("NaN")));
    EXPECT_TRUE(std::isinf(TableConvert::ToFloat("1e50")));
    EXPECT_FLOAT_EQ(TableConvert::ToFloat("1e-50"), 0.0f);
}

TEST(CellConversion, Bools) {
    struct C { const char* text; bool value; };
    // An integer is true above 0, so 2 is true and -1 is false; otherwise only the word true, in
    // any case, is true. 1.0 is neither.
    const C cases[] = {
        {"1", true}, {"2", true}, {" 3 ", true}, {"0", false}, {"-1", false}, {"true", true}, {"TRUE", true},
        {"True", true}, {" true ", true}, {"false", false}, {"FALSE", false}, {"yes", false}, {"", false},
        {"1.0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TableConvert::ToBool(c.text), c.value) << '"' << c.text << '"';
}

TEST(CellConversion, Vectors) {
    EXPECT_EQ(TableConvert::ToVector2("1.5,2"), engine::Vector2(1.5f, 2.0f));
    EXPECT_EQ(TableConvert::ToVector2("3"), engine::Vector2(3.0f, 0.0f));
    EXPECT_EQ(TableConvert::ToVector2(""), engine::Vector2());
    EXPECT_EQ(TableConvert::ToVector3("1,2,3,4"), engine::Vector3(1, 2, 3));
    // Each part converts by itself: the empty second part and the x both become 0 without spoiling
    // the 1. Missing parts are 0 as well, and parts past the last component are ignored.
    EXPECT_EQ(TableConvert::ToVector3("1,,x"), engine::Vector3(1, 0, 0));
}

TEST(TxtReaderCells, ArraysAndNoValueTexts) {
    TxtReader reader;
    // Rows are counted from the top of the text, header lines included, so the line with a is row
    // 3 and the one with h is row 10.
    ASSERT_TRUE(reader.ParseData("d\td\n" "string\tstring\n" "Id\tList\n"
                                 "a\t1|2|3\n" "b\t1||x\n" "c\t-1\n" "d\tnull\n" "e\tNull\n" "f\tNULL\n" "g\t\n" "h\tnone\n",
                                 0, 2));
    EXPECT_EQ(reader.ReadIntArray(3, "List", '|'), (std::vector<int>{1, 2, 3}));
    // Empty and unreadable elements keep their place as 0, so 1||x has three elements.
    EXPECT_EQ(reader.ReadIntArray(4, "List", '|'), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(reader.ReadInt64Array(3, "List", '|'), (std::vector<int64_t>{1, 2, 3}));
    // Rows 5 to 9 hold -1, null, Null, NULL and an empty cell, which all mean no value; none in
    // row 10 is ordinary text.
    for (int row = 5; row <= 9; ++row) {
        EXPECT_TRUE(reader.ReadIntArray(row, "List", '|').empty()) << row;
        EXPECT_TRUE(reader.ReadStringArray(row, "List", '|').empty()) << row;
    }
    EXPECT_EQ(reader.ReadStringArray(10, "List", '|'), (std::vector<std::string>{"none"}));
    EXPECT_EQ(reader.ReadStringArray(4, "List", '|'), (std::vector<std::string>{"1", "", "x"}));
    // Missing cells read as nothing.
    EXPECT_EQ(reader.ReadString(3, "Missing"), "");
    EXPECT_EQ(reader.ReadInt(99, "List"), 0);
    EXPECT_FALSE(reader.GetData(99, "List").has_value());
    EXPECT_EQ(reader.GetColIndex("List"), 1);
    EXPECT_EQ(reader.GetColIndex("Nope"), -1);
}

TEST(TxtReaderCells, InvalidUtf8BecomesReplacementCharacters) {
    // 0xFF cannot occur in UTF-8. 0xE2 0x82 begins a three-byte character that c cuts short: the
    // two bytes give one replacement character and c is kept. The last four bytes are a valid
    // character and pass unchanged.
    const uint8_t bytes[] = {'a', 0xFF, 'b', 0xE2, 0x82, 'c', 0xF0, 0x9F, 0x98, 0x80};
    EXPECT_EQ(DecodeUtf8(bytes, sizeof bytes), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xF0\x9F\x98\x80");
}
