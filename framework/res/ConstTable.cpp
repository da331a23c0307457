/*
 * Builds the constants table and a second index over it by enumeration value. OnAddRow fills the
 * content's cache while a table is read; InitArrays then resolves the enumeration names against
 * the current snapshot, and GetData serves the queries from that array. One mutex guards the
 * array, which the whole program shares.
 */
#include "framework/res/ConstTable.h"

#include "framework/res/TableConvert.h"

namespace vantor {

void TDConst::Reset() {
    m_IntVal = TableConvert::ToInt(m_Value);
    m_FloatVal = TableConvert::ToFloat(m_Value);
}

void TDConstTable::OnAddRow(Content& content, std::shared_ptr<TDConst> row) {
    row->Reset();
    // The first row of a key stays; a later one is reported and dropped before CompleteRowAdd sees
    // it.
    if (content.cache.count(row->m_Key) != 0) {
        table_detail::ReportDuplicate(content.duplicateKeys, "TDConstTable", row->m_Key);
        return;
    }
    CompleteRowAdd(*row);
    std::string key = row->m_Key;
    content.cache.emplace(std::move(key), std::move(row));
}

std::mutex& TDConstTable::ArrayMutex() {
    static std::mutex m;
    return m;
}

std::vector<TDConstTable::RowPtr>& TDConstTable::DataArray() {
    static std::vector<RowPtr> array;
    return array;
}

void TDConstTable::InitArrays(const std::vector<std::pair<int, std::string>>& members) {
    std::vector<RowPtr> array;
    if (!members.empty() && members.back().first >= 0) {
        // The last declared member sets the size, so a larger value declared earlier gets no
        // entry. With members A=0 and B=2 the array has three entries and entry 1 stays null.
        const int n = members.back().first;
        auto content = Snapshot();
        array.resize(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            for (const auto& [value, name] : members) {
                if (value != i) continue;
                auto it = content->cache.find(name);
                if (it != content->cache.end()) array[static_cast<size_t>(i)] = it->second;
                break;
            }
        }
    }
    std::lock_guard<std::mutex> lock(ArrayMutex());
    DataArray() = std::move(array);
}

TDConstTable::RowPtr TDConstTable::GetData(int index) {
    std::lock_guard<std::mutex> lock(ArrayMutex());
    const auto& array = DataArray();
    if (index >= 0 && index < static_cast<int>(array.size())) return array[static_cast<size_t>(index)];
    reslog::Error("Can't find key " + std::to_string(index) + " in TDConst");
    return nullptr;
}

}  // namespace vantor
