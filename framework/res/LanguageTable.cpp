/*
 * Turns the language data into a key-to-text map and answers text lookups from it. The stored
 * prefix decides which file GetLanguageMetaData names, and Build parses that file's bytes into a
 * fresh Content. That Content takes the place of the current one only when the commit runs. Each
 * lookup fetches the current content once and works on that.
 */
#include "framework/res/LanguageTable.h"

#include "framework/core/time/DateFormatHelper.h"
#include "framework/res/FileMgr.h"
#include "framework/res/TableConvert.h"

namespace vantor {
namespace {

// Copies the text and turns each backslash followed by "n" into one line break, so the four
// characters a, \, n, b come out as three. A backslash before another character, or at the very
// end, is kept.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The prefix of the language the table reads.
std::optional<std::string>& LanguagePrefix() {
    // Allocated once and not deleted, so the prefix stays usable while other statics are being
    // destroyed at exit.
    static auto* p = new std::optional<std::string>();
    return *p;
}

}  // namespace

void TDLanguage::ReadRow(DataStreamReader& reader) {
    const auto& cells = reader.CurrentRowCells();
    m_Id = std::string(cells.empty() ? std::string_view() : cells[0]);
    m_Value = cells.size() > 1 ? WithLineBreaks(cells[1]) : std::string();
    // Comes last because `cells` refers to the reader's current row; both strings are copied out
    // before it moves on.
    reader.NextRow();
}

void TDLanguageTable::SetLanguagePrefix(std::optional<std::string> prefix) { LanguagePrefix() = std::move(prefix); }

TDTableMetaData TDLanguageTable::GetLanguageMetaData() {
    const std::string prefix = LanguagePrefix().value_or("");
    const std::string name = FormatTableName(kFileName, prefix);
    // With the prefix "en" the name tried is "language_en"; when that file is absent the default
    // table is named instead.
    if (FileMgr::S().FileExists(TableHelper::GetTableFilePath(name))) return TDTableMetaData(name, &TDLanguageTable::Build);
    return metaData();
}

void TDLanguageTable::Build(const Bytes* data, TableCommit& commit) {
    auto content = std::make_shared<Content>();
    // Set before the null check, so missing data still publishes an empty table in place of the
    // old one. The lambda shares `content`, so the rows added below are in it when the commit
    // runs.
    commit = [content] { Store().Set(content); };
    if (data == nullptr) return;
    DataStreamReader reader(data);
    const int rows = reader.GetRowCount();
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<TDLanguage>();
        row->ReadRow(reader);
        OnAddRow(*content, std::move(row));
    }
    reslog::Info("Parse Success TDLanguage");
}

std::string TDLanguageTable::Get(const std::string& key) {
    if (!TableConvert::IsConfigStringValid(key)) return std::string();
    auto content = Store().Get();
    auto it = content->cache.find(key);
    if (it != content->cache.end()) return it->second->m_Value;
    reslog::Warning("Can't find key " + key + " in TDLanguage");
    return key;
}

std::string TDLanguageTable::GetFormat(const std::string& key, std::span<const FormatArg> args) {
    std::string text = Get(key);
    if (text.empty()) return text;
    return Format(text, args);
}

std::optional<std::string> TDLanguageTable::TryGet(const std::string& key) {
    // Skips the check for keys that hold no value which Get makes, so "-1" is looked up like
    // another key.
    auto content = Store().Get();
    auto it = content->cache.find(key);
    if (it == content->cache.end()) return std::nullopt;
    return it->second->m_Value;
}

void TDLanguageTable::DumppAllKey() {
    auto content = Store().Get();
    for (auto it = content->list.rbegin(); it != content->list.rend(); ++it) reslog::Info((*it)->m_Id);
}

void TDLanguageTable::RegisterAsTextSource() {
    DateFormatHelper::SetTextSource([](const std::string& key) { return Get(key); },
                                    [](const std::string& key, std::span<const FormatArg> args) { return GetFormat(key, args); });
}

}  // namespace vantor
