#pragma once
// Replaces placeholders written in angle brackets ("<coin>") inside a text with values computed
// at the moment of replacement, one registered callback per placeholder. A placeholder runs
// from a "<" to the last ">" before the next "<" (or the end of the text): its inner part may
// hold ">" but no "<". Unregistered placeholders stay as they are.
//
// One instance per set of placeholders, used on one thread; a callback must not call
// ProcessString on the same instance.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

class RegexHelper {
public:
    // Produces the current value of a placeholder; an empty result removes the placeholder.
    using KeyProcess = std::function<std::string()>;

    // Registers under the whole placeholder, brackets included ("<coin>"). A key that is
    // already registered keeps its first callback, with a warning.
    void RegisterKeyProcess(const std::string& key, KeyProcess process);
    void UnRegisterKeyProcess(const std::string& key);
    void RemoveAllKeyProcess();

    // The text with every registered placeholder replaced. Placeholders are met left to right;
    // each one replaces all its occurrences at once, its callback running once per match.
    std::string ProcessString(std::string_view rawValue);
    // The registered callback's result, or the key itself when none is registered.
    std::string Key2Value(const std::string& key) const;

private:
    std::string m_Builder;
    std::optional<std::map<std::string, KeyProcess>> m_KeyProcess;
};

}  // namespace vantor
