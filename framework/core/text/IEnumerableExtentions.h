#pragma once
// Joins a sequence into one text: each element's text followed by the separator, with the
// final separator removed. A missing element (a null pointer, an empty optional) contributes
// an empty text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/text/Format.h"

namespace vantor {

class IEnumerableExtentions {
public:
    template <class Range>
    static std::string Join(const Range& data, std::string_view separator) {
        std::string r;
        for (const auto& element : data) {
            r += Text(element);
            r += separator;
        }
        if (separator.size() < r.size()) {
            r.resize(r.size() - separator.size());
        } else if (separator.size() == r.size()) {
            r.clear();
        }
        return r;
    }

    // The default text of one element: texts as they are, numbers and booleans as the
    // formatter writes them by default ("True"/"False", 1.5, 7).
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) return std::string();
            if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
                return std::string(value);
            } else {
                return Text(*value);
            }
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires { value.has_value(); *value; }) {
            return value.has_value() ? Text(*value) : std::string();
        } else if constexpr (requires { static_cast<bool>(value); value.get(); *value; }) {
            return value ? Text(*value) : std::string();  // smart pointers
        } else {
            std::string out;
            TryFormatValue(FormatArg(value), "", out);
            return out;
        }
    }
};

}  // namespace vantor
