#pragma once
// The language table: every text the player reads, by key. A two-column data table (key, text)
// read by position, so its header names and types do not matter; in a text the two characters
// backslash and "n" stand for a line break.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/text/Format.h"
#include "framework/res/TableBase.h"

namespace vantor {

struct TDLanguage {
    std::string m_Id;     // the key
    std::string m_Value;  // the text
    int m_Index = 0;      // unused

    const std::string& id() const { return m_Id; }
    const std::string& value() const { return m_Value; }

    // Column 0 is the key; column 1, when the row has one, the text.
    void ReadRow(DataStreamReader& reader);
};

class TDLanguageTable : public TableBase<TDLanguageTable, TDLanguage, std::string> {
public:
    static constexpr const char* kFileName = "language";
    static constexpr const char* kTableClass = "TDLanguageTable";
    static constexpr const char* kRowClass = "TDLanguage";
    static std::string KeyOf(const TDLanguage& row) { return row.m_Id; }

    // The table for the current language: "language_" + the language prefix when that file
    // exists under "config/", else "language".
    static TDTableMetaData GetLanguageMetaData();
    // The prefix of the current language (none: the default table). I18Mgr tells the table
    // whenever it chooses a language.
    static void SetLanguagePrefix(std::optional<std::string> prefix);

    // No data gives an empty table, without a message (every lookup then shows its key).
    static void Build(const Bytes* data, TableCommit& commit);

    // The text of a key. A key that holds no value ("", "-1", "null", "Null", "NULL") gives the
    // empty text; a key the table lacks logs a warning and gives the key itself.
    static std::string Get(const std::string& key);
    // Get, then the text's composite placeholders ("{0}", "{1}" ...) filled from `args`; an
    // empty text is returned as it is. A text that does not fit its arguments is returned
    // unformatted with a warning.
    static std::string GetFormat(const std::string& key, std::span<const FormatArg> args);
    template <class... A>
    static std::string GetFormat(const std::string& key, A&&... args) {
        if constexpr (sizeof...(A) == 0) {
            return GetFormat(key, std::span<const FormatArg>());
        } else {
            const FormatArg list[] = {FormatArg(std::forward<A>(args))...};
            return GetFormat(key, std::span<const FormatArg>(list, sizeof...(A)));
        }
    }
    // The text when the key is present; no log either way.
    static std::optional<std::string> TryGet(const std::string& key);

    // "{0}_{1}" of the two.
    static std::string FormatTableName(const std::string& rawName, const std::string& key) { return rawName + "_" + key; }
    // Logs every key, from the last row to the first.
    static void DumppAllKey();

    // Makes the framework's date and countdown texts take their words from this table.
    static void RegisterAsTextSource();
};

}  // namespace vantor
