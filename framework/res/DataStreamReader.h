#pragma once
// The upper level of the table reader: walks the data rows of a table file cell by cell with
// typed conversions. Table classes drive it: for each row, MoreFieldOnRow gives the next column
// (or -1 at the row's end), and the table reads that column with the operation of its field's type.
//
// File layout: row 0 is a description row whose cell count is the column count; row 1 holds
// the field types ("int", "float", "string", "bool"), row 2 the field names; data starts at
// row 3. Columns are found by name; two columns of the same name both read the first.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/res/TxtReader.h"

namespace vantor {

// A row type's field names with their field numbers.
using FieldHeadIndex = std::unordered_map<std::string, int>;

class DataStreamReader {
public:
    enum class FieldType { Unkown = 0, Int = 1, Float = 2, String = 3, Vector2 = 4, Vector3 = 5, Bool = 6 };

    static constexpr int FILETYPE_ROW = 1;
    static constexpr int FIELDNAME_ROW = 2;
    static constexpr int SCHEME_ROW_LEN = 3;

    // Reads `data` (the whole file). No data (a null pointer) gives an empty reader on which
    // every further call throws TableReadError. Throws TableReadError when the header rows are
    // missing or shorter than the description row.
    explicit DataStreamReader(const std::vector<uint8_t>* data);
    explicit DataStreamReader(std::string_view text);

    // Data rows: rows minus the three header rows.
    int GetRowCount() const;
    const TxtReader::Row& GetSchemeName() const;
    const std::vector<FieldType>& fieldTypes() const { return m_FieldTypes; }
    FieldType NextFiledType() const;

    // For every column, in order, the field number the map gives its name, or -1.
    std::vector<int> GetFieldIndex(const FieldHeadIndex& map) const;

    // The current column while the row has more, else moves to the next row and gives -1.
    int MoreFieldOnRow();

    // The current row's cell in the current column, converted; each read moves one column on.
    // Throw TableReadError when the row is too short.
    std::string ReadString();
    int ReadInt();
    int64_t ReadInt64();
    float ReadFloat();
    bool ReadBool();
    engine::Vector2 ReadVector2();
    engine::Vector3 ReadVector3();
    void SkipField() { ++m_CurCol; }
    void SkipSchemeName() { m_CurRow += SCHEME_ROW_LEN; }

    // The current data row's cells by position (readers that ignore the header, such as the
    // language table), and a move to the next row.
    const TxtReader::Row& CurrentRowCells() const;
    void NextRow() { ++m_CurRow; m_CurCol = 0; }

    // Logs a warning for each file column the map lacks and an error for each map name that
    // no file column has.
    void CheckFieldMatch(const FieldHeadIndex& map, std::string_view tableName) const;

private:
    void Init();
    void RequireData() const;
    std::string_view CurrentCell();

    bool m_HasData = false;
    TxtReader m_TxtReader;
    TxtReader::Row m_SchemeNames;
    int m_Col = 0;
    int m_CurRow = SCHEME_ROW_LEN;
    int m_CurCol = 0;
    std::vector<FieldType> m_FieldTypes;
    std::vector<int> m_ColumnOfName;  // per column: the first column with the same name
};

}  // namespace vantor
