/*
 * Cuts a text into views in one left-to-right scan, without copying characters.
 */
#include "framework/core/text/Split.h"

namespace vantor {

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // A trailing separator ends here too: for "a|" start is 2, the text's size, and substr
            // gives an empty last part.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace vantor
