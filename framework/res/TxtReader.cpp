/*
 * Splits a tab-separated text into rows of cells in one pass, then answers lookups by row index
 * and column name. The parse takes over the text and stores views into it, so rows, cells and
 * column names hold only until the next parse or the end of the reader. The typed readers go
 * through GetData, which reports a missing cell as no value, and hand the cell to TableConvert;
 * GetARow and GetField throw for a bad index instead.
 */
#include "framework/res/TxtReader.h"

#include "engine/base/Utf8.h"
#include "framework/res/TableConvert.h"

namespace vantor {

// Returns true for every non-empty text, even when no row was stored: "a" without a line feed
// gives true and 0 rows.
bool TxtReader::ParseData(std::string text, int startLine, int nameLine) {
    m_FileData = std::move(text);
    m_Rows.clear();
    m_ColName.clear();
    m_HasColNames = false;
    m_ColCount = 0;
    if (m_FileData.empty()) return false;

    const std::string_view data(m_FileData);
    Row cells;
    cells.reserve(512);
    size_t cellStart = 0;
    int line = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        // Trace of "1\tab\r\n": the tab at index 1 ends cell "1" and moves cellStart to 2; the
        // line feed at 5 drops the carriage return at 4 and ends cell "ab".
        char c = data[i];
        if (c == '\t') {
            cells.push_back(data.substr(cellStart, i - cellStart));
            cellStart = i + 1;
        } else if (c == '\n') {
            size_t end = i;
            // The bound matters for a line feed at index 0, where end - 1 would wrap below zero.
            if (end > cellStart && data[end - 1] == '\r') --end;
            cells.push_back(data.substr(cellStart, end - cellStart));
            // An empty line is no row (it still counts as a line of the file).
            const bool empty = cells.size() == 1 && cells[0].empty();
            // A line with just one tab has two empty cells, so it is kept as a row.
            if (!empty && (startLine <= 0 || line >= startLine)) {
                if (m_Rows.empty()) m_ColCount = static_cast<int>(cells.size());
                // Tested only for rows that are stored: a name line that is blank or lies before
                // startLine leaves the column names empty.
                if (line == nameLine) {
                    m_ColName = cells;
                    m_HasColNames = true;
                }
                m_Rows.push_back(cells);
            }
            ++line;
            cells.clear();
            cellStart = i + 1;
        }
    }
    return true;
}

const TxtReader::Row& TxtReader::GetARow(int row) const {
    if (row < 0 || row >= GetRows())
        throw TableReadError("row " + std::to_string(row) + " is outside the table's " +
                             std::to_string(GetRows()) + " rows");
    return m_Rows[static_cast<size_t>(row)];
}

std::string_view TxtReader::GetField(int row, int col) const {
    const Row& r = GetARow(row);
    if (col < 0 || col >= static_cast<int>(r.size()))
        throw TableReadError("row " + std::to_string(row) + " has " + std::to_string(r.size()) +
                             " cells; cell " + std::to_string(col) + " was read");
    return r[static_cast<size_t>(col)];
}

// A linear scan with exact comparison, repeated by each read by name.
int TxtReader::GetColIndex(std::string_view name) const {
    for (size_t i = 0; i < m_ColName.size(); ++i)
        if (m_ColName[i] == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::string_view> TxtReader::GetData(int row, std::string_view name) const {
    if (row < 0 || row >= GetRows()) return std::nullopt;
    int col = GetColIndex(name);
    if (col < 0) return std::nullopt;
    const Row& r = m_Rows[static_cast<size_t>(row)];
    if (col >= static_cast<int>(r.size())) return std::nullopt;
    return r[static_cast<size_t>(col)];
}

// Copies the cell, so the result outlives the reader's text. A missing cell and an empty one both
// give an empty string.
std::string TxtReader::ReadString(int row, std::string_view name) const {
    auto cell = GetData(row, name);
    return cell ? std::string(*cell) : std::string();
}

int TxtReader::ReadInt(int row, std::string_view name) const {
    auto cell = GetData(row, name);
    return cell ? TableConvert::ToInt(*cell) : 0;
}

int64_t TxtReader::ReadInt64(int row, std::string_view name) const {
    auto cell = GetData(row, name);
    return cell ? TableConvert::ToInt64(*cell) : 0;
}

float TxtReader::ReadFloat(int row, std::string_view name) const {
    auto cell = GetData(row, name);
    return cell ? TableConvert::ToFloat(*cell) : 0.0f;
}

bool TxtReader::ReadBool(int row, std::string_view name) const {
    auto cell = GetData(row, name);
    return cell ? TableConvert::ToBool(*cell) : false;
}

std::vector<int> TxtReader::ReadIntArray(int row, std::string_view name, char separator) const {
    std::vector<int> out;
    auto cell = GetData(row, name);
    // Tested before the split, so a cell without a value gives an empty list and no part reaches
    // the conversion.
    if (!cell || !TableConvert::IsConfigStringValid(*cell)) return out;
    for (auto part : TableConvert::Split(*cell, separator)) out.push_back(TableConvert::ToInt(part));
    return out;
}

std::vector<int64_t> TxtReader::ReadInt64Array(int row, std::string_view name, char separator) const {
    std::vector<int64_t> out;
    auto cell = GetData(row, name);
    if (!cell || !TableConvert::IsConfigStringValid(*cell)) return out;
    for (auto part : TableConvert::Split(*cell, separator)) out.push_back(TableConvert::ToInt64(part));
    return out;
}

std::vector<std::string> TxtReader::ReadStringArray(int row, std::string_view name, char separator) const {
    std::vector<std::string> out;
    auto cell = GetData(row, name);
    if (!cell || !TableConvert::IsConfigStringValid(*cell)) return out;
    // Each part is copied into a string of its own, since the parts of the split are only views.
    for (auto part : TableConvert::Split(*cell, separator)) out.emplace_back(part);
    return out;
}

std::string DecodeUtf8(const uint8_t* data, size_t size) {
    return engine::utf8::Repair(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace vantor
