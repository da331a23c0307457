#pragma once
// Composite formatting of the framework: "{index[,alignment][:format]}" placeholders filled from
// a list of arguments, with "{{" and "}}" for literal braces.
//
// Format texts often come from outside (tables, remote configuration, translations), so the
// formatter is checked: a placeholder whose index is beyond the arguments, an unknown format
// specifier or a malformed text never reaches undefined behaviour. `Format` then returns the
// format text unchanged and writes one warning; `TryFormat` reports the failure to its caller.
//
// Supported format specifiers for numbers (invariant culture, as the game's texts expect):
//   D[n]  integers: at least n digits, zero-padded          {0:D2}   7 -> "07"
//   X[n]  integers: hexadecimal (x for lower case)          {0:X2}  10 -> "0A"
//   F[n]  fixed point, n decimals (default 2)               {0:F1} 2.25 -> "2.3"
//   N[n]  as F with thousands separators                    {0:N0} 1234 -> "1,234"
//   E[n]  scientific, n decimals (default 6)                1.5 -> "1.500000E+000"
//   G[n]  general: the shortest of fixed and scientific (the default for every number)
//   P[n]  percent: times 100, n decimals, " %"              0.125 -> "12.50 %"
//   custom pictures of '0', '#', '.', ',', '%', literals, quotes, '\' and ';' sections
//                                                           {0:0.00} 3 -> "3.00"
// Floating-point values are first reduced to 15 significant digits (7 for float) and then
// rounded half away from zero, so that 2.675 gives "2.68" with F2, as the game's texts show it.
// Texts, booleans ("True"/"False") and characters ignore the format specifier.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantor {

// One argument of a composite format: an integer, a floating-point number, a boolean, a text
// or a character. Built implicitly from the corresponding C++ values.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, String, Char };

    template <class I>
        requires(std::is_integral_v<I> && std::is_signed_v<I> && !std::is_same_v<I, char> &&
                 !std::is_same_v<I, bool>)
    FormatArg(I v)  // NOLINT: implicit by design
        : kind_(Kind::Int), int_(static_cast<int64_t>(v)), bits_(static_cast<int>(sizeof(I) * 8)) {}

    template <class U>
        requires(std::is_integral_v<U> && std::is_unsigned_v<U> && !std::is_same_v<U, bool> &&
                 !std::is_same_v<U, char>)
    FormatArg(U v)  // NOLINT
        : kind_(Kind::UInt), uint_(static_cast<uint64_t>(v)), bits_(static_cast<int>(sizeof(U) * 8)) {}

    FormatArg(float v) : kind_(Kind::Float), double_(v) {}      // NOLINT
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}    // NOLINT
    FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}          // NOLINT
    FormatArg(char v) : kind_(Kind::Char), char_(v) {}          // NOLINT
    FormatArg(std::string v) : kind_(Kind::String), text_(std::move(v)) {}         // NOLINT
    FormatArg(std::string_view v) : kind_(Kind::String), text_(v) {}               // NOLINT
    FormatArg(const char* v) : kind_(Kind::String), text_(v ? v : "") {}           // NOLINT

    Kind kind() const { return kind_; }
    int64_t asInt() const { return int_; }
    uint64_t asUInt() const { return uint_; }
    double asDouble() const { return double_; }
    bool asBool() const { return bool_; }
    char asChar() const { return char_; }
    const std::string& asString() const { return text_; }
    // Width in bits of the integer it was made from (hexadecimal of negative values uses it).
    int bits() const { return bits_; }

private:
    Kind kind_;
    int64_t int_ = 0;
    uint64_t uint_ = 0;
    double double_ = 0;
    bool bool_ = false;
    char char_ = 0;
    int bits_ = 64;
    std::string text_;
};

// Fills `fmt` from `args`. On a malformed format, an index beyond the arguments or a format
// specifier that does not apply to its argument, returns `fmt` unchanged and writes one warning.
std::string Format(std::string_view fmt, std::span<const FormatArg> args);
inline std::string Format(std::string_view fmt, const std::vector<FormatArg>& args) {
    return Format(fmt, std::span<const FormatArg>(args.data(), args.size()));
}
template <class... A>
    requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, A> && ...))
std::string Format(std::string_view fmt, A&&... args) {
    const FormatArg list[] = {FormatArg(std::forward<A>(args))...};
    return Format(fmt, std::span<const FormatArg>(list, sizeof...(A)));
}

// As Format, but silent: returns false (and leaves `out` empty) on any failure, with a short
// reason in `error` when given.
bool TryFormat(std::string_view fmt, std::span<const FormatArg> args, std::string& out,
               std::string* error = nullptr);

// Formats one value with one format specifier ("D2", "F1", "0.00", "" for the default text).
// False on a specifier that does not apply to the value.
bool TryFormatValue(const FormatArg& value, std::string_view spec, std::string& out);

}  // namespace vantor
