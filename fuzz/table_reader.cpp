// Feeds arbitrary bytes to the data table reader: the splitter, the typed readers, the header
// checks and the table-class contract. Any outcome but a clean parse or a TableReadError is a bug.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "framework/res/DataStreamReader.h"
#include "framework/res/TableBase.h"
#include "framework/res/TxtReader.h"

namespace {

// Has one member for each typed read in ReadField, so a single row definition takes arbitrary
// cells through seven different readers.
struct TDFuzzRow {
    int id = 0;
    int64_t big = 0;
    float rate = 0;
    bool flag = false;
    std::string text;
    engine::Vector2 v2;
    engine::Vector3 v3;

    // The numbers given here are the case labels of ReadField: a column headed "Rate" maps to 2,
    // which is read with ReadFloat. Change both together, or a column is read as the wrong type.
    static const vantor::FieldHeadIndex& GetFieldHeadIndex() {
        static const vantor::FieldHeadIndex map{{"Id", 0}, {"Big", 1}, {"Rate", 2}, {"Flag", 3},
                                                {"Text", 4}, {"V2", 5}, {"V3", 6}};
        return map;
    }
    void ReadField(vantor::DataStreamReader& r, int field) {
        switch (field) {
            case 0: id = r.ReadInt(); break;
            case 1: big = r.ReadInt64(); break;
            case 2: rate = r.ReadFloat(); break;
            case 3: flag = r.ReadBool(); break;
            case 4: text = r.ReadString(); break;
            case 5: v2 = r.ReadVector2(); break;
            case 6: v3 = r.ReadVector3(); break;
            default: r.SkipField(); break;
        }
    }
};

class TDFuzzRowTable : public vantor::TableBase<TDFuzzRowTable, TDFuzzRow, int> {
public:
    [[maybe_unused]] static constexpr const char* kFileName = "Fuzz";
    static constexpr const char* kTableClass = "TDFuzzRowTable";
    static constexpr const char* kRowClass = "TDFuzzRow";
    static int KeyOf(const TDFuzzRow& row) { return row.id; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;

    const vantor::Bytes bytes(data, data + size);
    try {
        // Only TableReadError counts as a refusal; another exception type leaves the target
        // uncaught and is reported as a crash.
        TDFuzzRowTable::Parse(bytes);
    } catch (const vantor::TableReadError&) {
    }
    // Runs after a refused parse too, looking up whatever rows the table then lists by their own
    // ids.
    for (const auto& row : TDFuzzRowTable::dataList()) (void)TDFuzzRowTable::GetData(row->id);

    // The positional walk that key-and-text tables use.
    try {
        // The reader is given the address of `bytes`, so that copy is declared outside the try
        // block and outlives it.
        vantor::DataStreamReader reader(&bytes);
        const int rows = reader.GetRowCount();
        for (int i = 0; i < rows; ++i) {
            const auto& cells = reader.CurrentRowCells();
            // A row may have no cells, so the first one is touched only after the check.
            if (!cells.empty()) (void)cells[0].size();
            reader.NextRow();
        }
        (void)reader.GetFieldIndex(TDFuzzRow::GetFieldHeadIndex());
    } catch (const vantor::TableReadError&) {
    }

    // The lower level's lookups and array reads by name.
    vantor::TxtReader txt;
    txt.ParseData(vantor::DecodeUtf8(data, size), 0, 2);
    // The cap of 64 rows bounds the work per input: with 3 column names, at most 64 × 3 × 4 = 768
    // reads. No try surrounds them, so a throw here ends the run.
    for (int row = 0; row < txt.GetRows() && row < 64; ++row) {
        for (const auto& name : txt.GetColName()) {
            (void)txt.ReadIntArray(row, name, '|');
            (void)txt.ReadStringArray(row, name, ',');
            (void)txt.ReadFloat(row, name);
            (void)txt.ReadBool(row, name);
        }
    }
    return 0;
}
