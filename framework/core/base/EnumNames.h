#pragma once
// Enumeration member names for the few places that turn a text into an enumeration value.
// C++ has no reflection, so an enumeration that should be readable by name says so explicitly
// by specialising EnumNames:
//
//   template <> struct vantor::EnumNames<Suit> {
//       static constexpr vantor::EnumEntry<Suit> entries[] = {{"clubs", Suit::clubs}, ...};
//   };
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace vantor {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

// Specialise with a static `entries` array for every enumeration read by name.
template <class E>
struct EnumNames;

namespace detail {

inline bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (ignoreCase ? std::tolower(x) != std::tolower(y) : x != y) return false;
    }
    return true;
}

inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

template <class E>
std::optional<E> ParseOneEnumName(std::string_view part, bool ignoreCase) {
    using U = std::underlying_type_t<E>;
    part = TrimBlanks(part);
    if (part.empty()) return std::nullopt;
    for (const auto& entry : EnumNames<E>::entries) {
        if (SameName(entry.name, part, ignoreCase)) return entry.value;
    }
    // A number stands for the value itself, named or not.
    size_t i = (part[0] == '-' || part[0] == '+') ? 1 : 0;
    if (i == part.size()) return std::nullopt;
    long long value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return std::nullopt;
        value = value * 10 + (part[i] - '0');
        if (value > (1LL << 40)) return std::nullopt;
    }
    if (part[0] == '-') value = -value;
    return static_cast<E>(static_cast<U>(value));
}

}  // namespace detail

// The value named by `text`: a member name (letter case ignored when asked), a decimal number,
// or several of those separated by commas, combined as bit flags. Blanks around each part are
// allowed. None when any part is neither.
template <class E>
    requires std::is_enum_v<E>
std::optional<E> ParseEnumName(std::string_view text, bool ignoreCase) {
    using U = std::underlying_type_t<E>;
    std::optional<U> combined;
    while (true) {
        const size_t comma = text.find(',');
        const auto part = detail::ParseOneEnumName<E>(text.substr(0, comma), ignoreCase);
        if (!part) return std::nullopt;
        combined = static_cast<U>(combined.value_or(U{}) | static_cast<U>(*part));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return static_cast<E>(*combined);
}

// The member name of a value, or empty when it has none.
template <class E>
    requires std::is_enum_v<E>
std::string_view EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

}  // namespace vantor
