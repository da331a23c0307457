// One table read and published at once on the calling thread, and the self-describing header.
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "framework/res/TableBase.h"
#include "framework/res/TableMgr.h"
#include "framework/res/UniversallySchemeHeader.h"

using namespace vantor;

namespace {

using TDThing = restest::IdNameRow;

// Reads a single table file and publishes it before the call returns, with no coroutine or frame
// step involved. The fixture's tests write files into test folders, run the table's parse
// operation through ReadSync and look at the rows and the captured log. The table is static, so
// rows carry over from one read to the next until a later parse replaces them. The last test
// checks the name lookup of a scheme header on its own.
class TDThingTable : public TableBase<TDThingTable, TDThing, int> {
public:
    static constexpr const char* kFileName = "Thing";
    static constexpr const char* kTableClass = "TDThingTable";
    static constexpr const char* kRowClass = "TDThing";
    static int KeyOf(const TDThing& row) { return row.id; }
};

const std::string kHead = "d\td\nint\tstring\nId\tName\n";

class ReadSyncTest : public ::testing::Test {
protected:
    // A file of header lines alone has no rows, so this parse empties the static table for the
    // next test.
    void TearDown() override { TDThingTable::Parse(Bytes(kHead.begin(), kHead.end())); }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& row : TDThingTable::dataList()) out.push_back(row->name);
        return out;
    }
    restest::DataFolders folders;
    restest::LogCapture log;
};

}  // namespace

TEST_F(ReadSyncTest, ReadsThePreferredCopyAndPublishesAtOnce) {
    folders.Packaged("config/Thing.txt", kHead + "1\tpackaged\n");
    TableReadThreadWork::ReadSync(TDThingTable::metaData().m_OnParse, "Thing");
    EXPECT_EQ(Names(), (std::vector<std::string>{"packaged"}));
    EXPECT_TRUE(log.has("Parse Success TDThing", engine::LogType::Info));

    folders.Override("config/Thing.txt", kHead + "1\tone\n2\ttwo\n");
    TableReadThreadWork::ReadSync(TDThingTable::metaData().m_OnParse, "Thing");
    EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two"})) << "the persistent copy wins";
}

TEST_F(ReadSyncTest, FailuresAreLoggedAsInABatchAndKeepTheRowsReadBeforeThem) {
    folders.Packaged("config/Thing.txt", kHead + "1\tone\n2\ttwo\n");
    TableReadThreadWork::ReadSync(TDThingTable::metaData().m_OnParse, "Thing");

    // A short row ends the parse there; the rows before it are published.
    folders.Packaged("config/Thing.txt", kHead + "3\tthree\n4\n5\tfive\n");
    log.clear();
    TableReadThreadWork::ReadSync(TDThingTable::metaData().m_OnParse, "Thing");
    // Row 3 replaces both earlier rows; 4 lacks its name cell and ends the parse, so 5 is not
    // reached.
    EXPECT_EQ(Names(), (std::vector<std::string>{"three"}));
    EXPECT_TRUE(log.has("Parse table error TDThing", engine::LogType::Error));

    // A missing file leaves the table empty.
    log.clear();
    // The name picks the file and appears in the error, while the parse operation picks the table,
    // so it is TDThingTable that ends up empty.
    TableReadThreadWork::ReadSync(TDThingTable::metaData().m_OnParse, "Nothing");
    EXPECT_EQ(TDThingTable::count(), 0);
    EXPECT_TRUE(log.has("Parse table error TDNothing", engine::LogType::Error));

    // Without a parse operation nothing is read.
    log.clear();
    // Thing.txt still holds the short row, so reading it would have logged an error.
    TableReadThreadWork::ReadSync(DTableOnParse(), "Thing");
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    EXPECT_EQ(log.count(engine::LogType::Info), 0);
}

TEST(UniversallySchemeHeader, FieldIndexByNameWithZeroForAnUnknownName) {
    TDUniversallySchemeHeader header;
    header.tableName = "Thing";
    header.fieldTypes = {DataStreamReader::FieldType::Int, DataStreamReader::FieldType::String, DataStreamReader::FieldType::Bool};
    // Id sits at index 0, the same answer an unknown name gets, so 0 alone does not prove that a
    // column exists.
    header.fieldTypeIndex = {{"Id", 0}, {"Name", 1}, {"Enabled", 2}};
    EXPECT_EQ(header.GetFieldTypeIndex("Name"), 1);
    EXPECT_EQ(header.GetFieldTypeIndex("Enabled"), 2);
    EXPECT_EQ(header.GetFieldTypeIndex("Id"), 0);
    EXPECT_EQ(header.GetFieldTypeIndex("name"), 0) << "names are case-sensitive; a missing name answers 0";
    EXPECT_EQ(header.GetFieldTypeIndex(""), 0);
}
