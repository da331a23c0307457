#include "framework/core/text/RegexHelper.h"

#include <vector>

#include "framework/core/text/Log.h"

namespace vantor {

namespace {

// The placeholders of text, left to right: "<", then the longest run of non-"<" characters
// that ends in ">". The same as matching the pattern "<([^<]*)>" repeatedly.
std::vector<std::string_view> FindPlaceholders(std::string_view text) {
    std::vector<std::string_view> found;
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const size_t nextOpen = text.find('<', pos + 1);
        const size_t runEnd = nextOpen == std::string_view::npos ? text.size() : nextOpen;
        const size_t close = text.substr(0, runEnd).rfind('>');
        if (close == std::string_view::npos || close < pos) {
            pos = runEnd;  // no ">" before the next "<": try from there
            continue;
        }
        found.push_back(text.substr(pos, close - pos + 1));
        pos = close + 1;
    }
    return found;
}

// Replaces every non-overlapping occurrence, scanning left to right and never rescanning
// replaced text.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    size_t start = 0;
    size_t at;
    while ((at = text.find(from, start)) != std::string::npos) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text.swap(out);
}

}  // namespace

void RegexHelper::RegisterKeyProcess(const std::string& key, KeyProcess process) {
    if (!m_KeyProcess) m_KeyProcess.emplace();
    if (m_KeyProcess->count(key) != 0) {
        Log::w("Already Register Key Process:" + key);
        return;
    }
    m_KeyProcess->emplace(key, std::move(process));
}

void RegexHelper::UnRegisterKeyProcess(const std::string& key) {
    if (m_KeyProcess) m_KeyProcess->erase(key);
}

void RegexHelper::RemoveAllKeyProcess() {
    if (m_KeyProcess) m_KeyProcess->clear();
}

std::string RegexHelper::Key2Value(const std::string& key) const {
    if (m_KeyProcess) {
        auto it = m_KeyProcess->find(key);
        if (it != m_KeyProcess->end() && it->second) return it->second();
    }
    return key;
}

std::string RegexHelper::ProcessString(std::string_view rawValue) {
    m_Builder.assign(rawValue);
    for (std::string_view match : FindPlaceholders(rawValue)) {
        const std::string value = Key2Value(std::string(match));
        ReplaceAll(m_Builder, match, value);
    }
    return m_Builder;
}

}  // namespace vantor
