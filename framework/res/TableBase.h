#pragma once
// The contract every data-table class follows, written once.
//
// A table class `TD<Name>Table` derives TableBase<TD<Name>Table, TD<Name>, Key> and gives:
//   static constexpr const char* kFileName;   // file name without folder and extension
//   static constexpr const char* kTableClass; // "TD<Name>Table", used in the duplicate-key error
//   static constexpr const char* kRowClass;   // "TD<Name>", used in the parse and lookup messages
//   static Key KeyOf(const Row& row);
// and may hide BeforeAdd(Row&) (a step run on each row before it is added; it may throw to stop
// the parse at that row).
// The row type gives `static const FieldHeadIndex& GetFieldHeadIndex()` and
// `void ReadField(DataStreamReader&, int field)`, which reads (or skips) exactly one cell.
// A row class normally gets both from TableRow (below) and its one list of columns.
//
// Contents are immutable once published: a parse fills new contents and swaps them in whole,
// and rows are shared, so a row handed out stays valid after a later parse replaced the table.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/res/DataStreamReader.h"
#include "framework/res/ResLog.h"
#include "framework/res/TableMetaData.h"

namespace vantor {

template <class Row, class Key>
struct TableContent {
    std::unordered_map<Key, std::shared_ptr<const Row>> cache;
    std::vector<std::shared_ptr<const Row>> list;  // file order
    int duplicateKeys = 0;  // rows dropped because their key was already there
};

// Holds a table's published contents; reads and swaps are safe from any thread.
template <class Content>
class TableStore {
public:
    std::shared_ptr<const Content> Get() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Current;
    }
    void Set(std::shared_ptr<const Content> content) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Current = std::move(content);
    }

private:
    mutable std::mutex m_Mutex;
    std::shared_ptr<const Content> m_Current = std::make_shared<const Content>();
};

namespace table_detail {
inline std::string KeyText(int key) { return std::to_string(key); }
inline std::string KeyText(const std::string& key) { return key; }

// Duplicate keys are counted; the first few are named one by one, the rest in one line at the
// end, so that a damaged table cannot flood the log.
constexpr int kNamedDuplicates = 5;
inline void ReportDuplicate(int& count, const char* tableClass, const std::string& keyText) {
    if (++count <= kNamedDuplicates) reslog::Error(std::string("Invaild,  ") + tableClass + " Id already exists " + keyText);
}
inline void ReportDuplicateTotal(int count, const char* tableClass) {
    if (count > kNamedDuplicates)
        reslog::Error(std::string(tableClass) + ": " + std::to_string(count) + " rows with a key already present were dropped");
}
}  // namespace table_detail

// Reads one data row field by field: each column is read into the field its index selects, a
// column that selects no field (-1) is skipped.
template <class Row>
void ReadRowFields(Row& row, DataStreamReader& reader, const std::vector<int>& fieldIndex) {
    for (;;) {
        int col = reader.MoreFieldOnRow();
        if (col < 0) return;
        int field = fieldIndex[static_cast<size_t>(col)];
        if (field < 0) reader.SkipField();
        else row.ReadField(reader, field);
    }
}

namespace table_detail {
// The reader conversion of a field's type.
inline void ReadCell(DataStreamReader& r, int& v) { v = r.ReadInt(); }
inline void ReadCell(DataStreamReader& r, int64_t& v) { v = r.ReadInt64(); }
inline void ReadCell(DataStreamReader& r, float& v) { v = r.ReadFloat(); }
inline void ReadCell(DataStreamReader& r, bool& v) { v = r.ReadBool(); }
inline void ReadCell(DataStreamReader& r, std::string& v) { v = r.ReadString(); }
inline void ReadCell(DataStreamReader& r, engine::Vector2& v) { v = r.ReadVector2(); }
inline void ReadCell(DataStreamReader& r, engine::Vector3& v) { v = r.ReadVector3(); }
}  // namespace table_detail

// Gives a row class the reading half of the contract from one list of its columns:
//   template <class Self, class F> static void VisitColumns(Self& s, F&& f) {
//       f("Id", s.m_Id); f("Title", s.m_Title); ...
//   }
// Each entry names the file column and the member it fills; the member's type picks the
// conversion (int, int64_t, float, bool, string, Vector2, Vector3). Field numbers are the
// positions in the list.
template <class Row>
class TableRow {
public:
    static const FieldHeadIndex& GetFieldHeadIndex() {
        static const FieldHeadIndex map = [] {
            FieldHeadIndex m;
            int field = 0;
            const Row probe{};
            Row::VisitColumns(probe, [&](const char* name, const auto&) { m.emplace(name, field++); });
            return m;
        }();
        return map;
    }

    void ReadField(DataStreamReader& r, int field) {
        bool read = false;
        int at = 0;
        Row::VisitColumns(static_cast<Row&>(*this), [&](const char*, auto& member) {
            if (at++ == field) {
                table_detail::ReadCell(r, member);
                read = true;
            }
        });
        if (!read) r.SkipField();
    }
};

template <class Derived, class Row, class Key>
class TableBase {
public:
    using RowPtr = std::shared_ptr<const Row>;
    using Content = TableContent<Row, Key>;

    // The metadata the table module hands to the reader: the file name and Build.
    static const TDTableMetaData& metaData() {
        static const TDTableMetaData meta(Derived::kFileName, &Derived::Build);
        return meta;
    }

    // Parses and publishes at once, on the calling thread. A parse that fails part-way keeps
    // the rows read before the failure and then rethrows.
    static void Parse(const Bytes* data) {
        TableCommit commit;
        try {
            Derived::Build(data, commit);
        } catch (...) {
            if (commit) commit();
            throw;
        }
        if (commit) commit();
    }
    static void Parse(const Bytes& data) { Parse(&data); }
    static void Reload(const Bytes* data) { Parse(data); }

    // The parse operation proper (see DTableOnParse).
    static void Build(const Bytes* data, TableCommit& commit) {
        auto content = std::make_shared<Content>();
        commit = [content] { Derived::Store().Set(content); };
        DataStreamReader reader(data);
        const int rows = reader.GetRowCount();
        const std::vector<int> fieldIndex = reader.GetFieldIndex(Row::GetFieldHeadIndex());
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<Row>();
            ReadRowFields(*row, reader, fieldIndex);
            Derived::BeforeAdd(*row);
            Derived::OnAddRow(*content, std::move(row));
        }
        table_detail::ReportDuplicateTotal(content->duplicateKeys, Derived::kTableClass);
        reslog::Info(std::string("Parse Success ") + Derived::kRowClass);
    }

    // Adds a row under its key; a key already present is logged and the row dropped (the first
    // row of a key wins).
    static void OnAddRow(Content& content, std::shared_ptr<Row> row) {
        Key key = Derived::KeyOf(*row);
        if (content.cache.count(key) != 0) {
            table_detail::ReportDuplicate(content.duplicateKeys, Derived::kTableClass, table_detail::KeyText(key));
            return;
        }
        Derived::CompleteRowAdd(*row);
        content.cache.emplace(std::move(key), row);
        content.list.push_back(std::move(row));
    }
    static void CompleteRowAdd(const Row&) {}
    static void BeforeAdd(Row&) {}

    static int count() { return static_cast<int>(Derived::Store().Get()->cache.size()); }
    // The rows in file order.
    static std::vector<RowPtr> dataList() { return Derived::Store().Get()->list; }
    // The row of the key; a missing key logs a warning and gives none.
    static RowPtr GetData(const Key& key) {
        auto content = Derived::Store().Get();
        auto it = content->cache.find(key);
        if (it == content->cache.end()) {
            reslog::Warning("Can't find key " + table_detail::KeyText(key) + " in " + Derived::kRowClass);
            return nullptr;
        }
        return it->second;
    }
    // The published contents as one consistent snapshot.
    static std::shared_ptr<const Content> Snapshot() { return Derived::Store().Get(); }

    static TableStore<Content>& Store() {
        static TableStore<Content> store;
        return store;
    }
};

}  // namespace vantor
