#pragma once
// The lower level of the table reader: splits a tab-separated text into rows and cells.
//
// Rows end at a line feed; a carriage return just before it is dropped, a carriage return
// anywhere else is text. Cells are separated by tabs, without quoting or escaping. The text
// after the last line feed is not a row, so a file must end with a line feed. The first stored
// row sets the column count; the row at the name line gives the column names.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Thrown when a table text is read past what it holds (a short row, missing header rows, no
// data at all). The batch reader catches it per table and logs it.
class TableReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TxtReader {
public:
    using Row = std::vector<std::string_view>;  // cells point into the reader's own copy of the text

    TxtReader() = default;
    TxtReader(const TxtReader&) = delete;
    TxtReader& operator=(const TxtReader&) = delete;

    // Splits `text` (copied into the reader). Rows before `startLine` are skipped when it is
    // above 0; the row with index `nameLine` becomes the column names. False for an empty text.
    bool ParseData(std::string text, int startLine, int nameLine);

    int GetRows() const { return static_cast<int>(m_Rows.size()); }
    int GetCols() const { return m_ColCount; }
    // Empty when the text had no row at the name line.
    const Row& GetColName() const { return m_ColName; }
    bool HasColNames() const { return m_HasColNames; }
    // Throw TableReadError for an index outside the rows or cells.
    const Row& GetARow(int row) const;
    std::string_view GetField(int row, int col) const;

    // Index of the first column of that name; -1 when none.
    int GetColIndex(std::string_view name) const;
    // The cell of a row in the named column; none past the last row, for an unknown name or
    // for a row too short to have that column.
    std::optional<std::string_view> GetData(int row, std::string_view name) const;

    std::string ReadString(int row, std::string_view name) const;
    int ReadInt(int row, std::string_view name) const;
    int64_t ReadInt64(int row, std::string_view name) const;
    float ReadFloat(int row, std::string_view name) const;
    bool ReadBool(int row, std::string_view name) const;
    // The cell split at `separator`, each part converted; empty when the cell holds no value
    // (missing, empty, "-1" or a null marker).
    std::vector<int> ReadIntArray(int row, std::string_view name, char separator) const;
    std::vector<int64_t> ReadInt64Array(int row, std::string_view name, char separator) const;
    std::vector<std::string> ReadStringArray(int row, std::string_view name, char separator) const;

private:
    std::string m_FileData;
    int m_ColCount = 0;
    bool m_HasColNames = false;
    Row m_ColName;
    std::vector<Row> m_Rows;
};

// Decodes bytes as UTF-8 text: every byte sequence that is not valid UTF-8 becomes U+FFFD, as
// the platform's decoder does. A byte-order mark is kept.
std::string DecodeUtf8(const uint8_t* data, size_t size);

}  // namespace vantor
