/*
 * Turns the text of a table file into a cursor over its data rows. Construction decodes and parses
 * the text, then Init checks the header rows and works out a source column and a type for each
 * column. After that the reader holds one position, a row and a column: the typed reads go through
 * CurrentCell, which moves the column on, and MoreFieldOnRow moves to the next row. Reading
 * changes that position, so one reader serves one pass at a time.
 */
#include "framework/res/DataStreamReader.h"

#include "framework/res/ResLog.h"
#include "framework/res/TableConvert.h"

namespace vantor {
namespace {

// Type names match exactly, letter case included; any other text gives Unkown instead of an error.
DataStreamReader::FieldType TypeOf(std::string_view name) {
    using FT = DataStreamReader::FieldType;
    if (name == "int") return FT::Int;
    if (name == "float") return FT::Float;
    if (name == "string") return FT::String;
    if (name == "bool") return FT::Bool;
    return FT::Unkown;
}

}  // namespace

DataStreamReader::DataStreamReader(const std::vector<uint8_t>* data) {
    // Returning here leaves m_HasData false, which is what RequireData tests in the later calls.
    if (data == nullptr) return;
    m_HasData = true;
    m_TxtReader.ParseData(DecodeUtf8(data->data(), data->size()), 0, FIELDNAME_ROW);
    Init();
}

DataStreamReader::DataStreamReader(std::string_view text) {
    m_HasData = true;
    m_TxtReader.ParseData(DecodeUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0, FIELDNAME_ROW);
    Init();
}

void DataStreamReader::Init() {
    // The name row has index 2, so at least three rows are needed; exactly three make a valid
    // table with no data rows.
    if (m_TxtReader.GetRows() <= FIELDNAME_ROW || !m_TxtReader.HasColNames())
        throw TableReadError("the table has " + std::to_string(m_TxtReader.GetRows()) +
                             " rows; the description, type and name rows are needed");
    m_Col = m_TxtReader.GetCols();
    m_SchemeNames = m_TxtReader.GetColName();
    const auto& types = m_TxtReader.GetARow(FILETYPE_ROW);
    // The loop below indexes both rows by column number, so neither may be shorter than m_Col.
    // Longer rows pass, and their extra cells are ignored.
    if (static_cast<int>(m_SchemeNames.size()) < m_Col || static_cast<int>(types.size()) < m_Col)
        throw TableReadError("the type row (" + std::to_string(types.size()) + " cells) or the name row (" +
                             std::to_string(m_SchemeNames.size()) + " cells) is shorter than the " +
                             std::to_string(m_Col) + " columns of the description row");
    m_ColumnOfName.resize(static_cast<size_t>(m_Col));
    m_FieldTypes.resize(static_cast<size_t>(m_Col));
    for (int c = 0; c < m_Col; ++c) {
        // A repeated name takes both its cell and its type from the first column that has it: the
        // names Id, Name, Id give the column map 0, 1, 0.
        int first = m_TxtReader.GetColIndex(m_SchemeNames[static_cast<size_t>(c)]);
        m_ColumnOfName[static_cast<size_t>(c)] = first;
        m_FieldTypes[static_cast<size_t>(c)] = TypeOf(types[static_cast<size_t>(first)]);
    }
    m_CurRow = SCHEME_ROW_LEN;
    m_CurCol = 0;
}

void DataStreamReader::RequireData() const {
    if (!m_HasData) throw TableReadError("the table has no data");
}

int DataStreamReader::GetRowCount() const {
    RequireData();
    return m_TxtReader.GetRows() - SCHEME_ROW_LEN;
}

const TxtReader::Row& DataStreamReader::GetSchemeName() const {
    RequireData();
    return m_SchemeNames;
}

DataStreamReader::FieldType DataStreamReader::NextFiledType() const {
    RequireData();
    if (m_CurCol < 0 || m_CurCol >= m_Col) throw TableReadError("no column " + std::to_string(m_CurCol));
    return m_FieldTypes[static_cast<size_t>(m_CurCol)];
}

std::vector<int> DataStreamReader::GetFieldIndex(const FieldHeadIndex& map) const {
    RequireData();
    std::vector<int> out;
    out.reserve(static_cast<size_t>(m_Col));
    for (int c = 0; c < m_Col; ++c) {
        auto it = map.find(std::string(m_SchemeNames[static_cast<size_t>(c)]));
        out.push_back(it == map.end() ? -1 : it->second);
    }
    return out;
}

// Does not move the column itself; a read or SkipField must follow each answer other than -1, or
// the same column comes back forever. With three columns a row gives 0, 1, 2 and then -1, and that
// last call has already moved to the next row, so the caller must not call NextRow as well.
int DataStreamReader::MoreFieldOnRow() {
    RequireData();
    if (m_CurCol < m_Col) return m_CurCol;
    ++m_CurRow;
    m_CurCol = 0;
    return -1;
}

std::string_view DataStreamReader::CurrentCell() {
    RequireData();
    if (m_CurCol < 0 || m_CurCol >= m_Col)
        throw TableReadError("column " + std::to_string(m_CurCol) + " is outside the " + std::to_string(m_Col) + " columns");
    int col = m_ColumnOfName[static_cast<size_t>(m_CurCol)];
    std::string_view cell = m_TxtReader.GetField(m_CurRow, col);
    // The column moves on only after GetField has returned, so a read that throws there leaves the
    // position unchanged.
    ++m_CurCol;
    return cell;
}

std::string DataStreamReader::ReadString() { return std::string(CurrentCell()); }
int DataStreamReader::ReadInt() { return TableConvert::ToInt(CurrentCell()); }
int64_t DataStreamReader::ReadInt64() { return TableConvert::ToInt64(CurrentCell()); }
float DataStreamReader::ReadFloat() { return TableConvert::ToFloat(CurrentCell()); }
bool DataStreamReader::ReadBool() { return TableConvert::ToBool(CurrentCell()); }
engine::Vector2 DataStreamReader::ReadVector2() { return TableConvert::ToVector2(CurrentCell()); }
engine::Vector3 DataStreamReader::ReadVector3() { return TableConvert::ToVector3(CurrentCell()); }

const TxtReader::Row& DataStreamReader::CurrentRowCells() const {
    RequireData();
    return m_TxtReader.GetARow(m_CurRow);
}

// Compares the names in both directions and only logs, so reading can go on after a mismatch.
void DataStreamReader::CheckFieldMatch(const FieldHeadIndex& map, std::string_view tableName) const {
    RequireData();
    for (int c = 0; c < m_Col; ++c) {
        std::string name(m_SchemeNames[static_cast<size_t>(c)]);
        if (map.find(name) == map.end())
            reslog::Warning("Found a new Field :" + name + " In " + std::string(tableName));
    }
    for (const auto& [name, index] : map) {
        (void)index;
        bool found = false;
        for (int c = 0; c < m_Col && !found; ++c) found = m_SchemeNames[static_cast<size_t>(c)] == name;
        if (!found) reslog::Error("Field :" + name + "  removed In " + std::string(tableName));
    }
}

}  // namespace vantor
