#pragma once
// The "const" table: named constants (id, key, value text), each readable as text, int or float.
// A game addresses them through an enumeration of its own whose member names are the keys:
// InitArrays indexes the table by that enumeration once the table is read, and the queries take
// a member and a default.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/res/TableBase.h"

namespace vantor {

struct TDConst : TableRow<TDConst> {
    int m_Id = 0;
    std::string m_Key;
    std::string m_Value;
    int m_IntVal = 0;
    float m_FloatVal = 0;
    bool m_IsInited = false;  // unused

    int id() const { return m_Id; }
    const std::string& key() const { return m_Key; }
    const std::string& value() const { return m_Value; }
    int IntVal() const { return m_IntVal; }
    float FloatVal() const { return m_FloatVal; }
    const std::string& StringVal() const { return m_Value; }
    // Converts the value text once (text that is not a number gives 0).
    void Reset();
    static int GetFieldTypeInNew(const std::string&) { return 0; }

    template <class Self, class F>
    static void VisitColumns(Self& s, F&& f) {
        f("Id", s.m_Id);
        f("Key", s.m_Key);
        f("Value", s.m_Value);
    }
};

class TDConstTable : public TableBase<TDConstTable, TDConst, std::string> {
public:
    static constexpr const char* kFileName = "const";
    static constexpr const char* kTableClass = "TDConstTable";
    static constexpr const char* kRowClass = "TDConst";
    static std::string KeyOf(const TDConst& row) { return row.m_Key; }

    // Converts the value, then adds the row by key only (the table keeps no row list).
    static void OnAddRow(Content& content, std::shared_ptr<TDConst> row);
    static int Count() { return count(); }

    // One entry per value 0 .. the last declared member's value: the row whose key is the name
    // of the member with that value, or none. `members` lists (value, name) in declaration
    // order. Call again after every parse.
    static void InitArrays(const std::vector<std::pair<int, std::string>>& members);
    // The entry at `index`; outside the index logs an error and gives none.
    static RowPtr GetData(int index);

    template <class E>
    static int QueryInt(E member, int defaultValue) {
        auto row = GetData(static_cast<int>(member));
        return row ? row->IntVal() : defaultValue;
    }
    template <class E>
    static float QueryFloat(E member, float defaultValue) {
        auto row = GetData(static_cast<int>(member));
        return row ? row->FloatVal() : defaultValue;
    }
    template <class E>
    static std::string QueryString(E member, const std::string& defaultValue) {
        auto row = GetData(static_cast<int>(member));
        return row ? row->StringVal() : defaultValue;
    }

private:
    static std::mutex& ArrayMutex();
    static std::vector<RowPtr>& DataArray();
};

}  // namespace vantor
