#pragma once
// What names a data table and parses it, and the lists of tables the game reads.
//
// Parsing is split in two so that a table can be parsed off the main thread without readers on
// the main thread ever seeing it half-filled: a parse operation fills new table contents on the
// calling thread and hands back, through `commit`, the step that publishes them. The batch reader
// runs the parse on its worker and the commits on the main thread once the whole batch is done;
// a table's own Parse does both at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantor {

using Bytes = std::vector<uint8_t>;

// Publishes parsed table contents; run on the main thread.
using TableCommit = std::function<void()>;

// Parses a table file's whole content (none when the file could not be read). It sets `commit`
// before it reads the first row, so that a parse that throws part-way still publishes the rows
// read before the failure.
using DTableOnParse = std::function<void(const Bytes* data, TableCommit& commit)>;

struct TDTableMetaData {
    std::string tableName;  // file name without folder and extension, with its letter case
    DTableOnParse m_OnParse;

    TDTableMetaData() = default;
    TDTableMetaData(std::string name, DTableOnParse onParse) : tableName(std::move(name)), m_OnParse(std::move(onParse)) {}
};

namespace TableHelper {
// "config/" + name + ".txt".
inline std::string GetTableFilePath(const std::string& name) { return "config/" + name + ".txt"; }
}  // namespace TableHelper

// The tables read at start (filled by the game's table module) and those read only by a full
// reload. Main thread only.
struct TableConfig {
    static inline std::vector<TDTableMetaData> preLoadTableArray;
    static inline std::vector<TDTableMetaData> delayLoadTableArray;
};

}  // namespace vantor
