#include "framework/core/text/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace vantor {

namespace {

std::string Demangle(const char* name) {
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    if (status == 0 && text) return text.get();
#endif
    return name;
}

}  // namespace

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = Demangle(type.name());
    // Drop template arguments (outermost angle brackets), then keep what follows the last
    // scope separator outside brackets and parentheses ("(anonymous namespace)" included).
    std::string plain;
    int depth = 0;
    for (char c : full) {
        if (c == '<') ++depth;
        if (depth == 0) plain += c;
        if (c == '>' && depth > 0) --depth;
    }
    size_t start = 0;
    int paren = 0;
    for (size_t i = 0; i + 1 < plain.size(); ++i) {
        if (plain[i] == '(') ++paren;
        if (plain[i] == ')') --paren;
        if (paren == 0 && plain[i] == ':' && plain[i + 1] == ':') start = i + 2;
    }
    return plain.substr(start);
}

}  // namespace vantor
