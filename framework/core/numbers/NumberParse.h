#pragma once
// Number parsing shared by the configuration, table and extension helpers. Texts come from
// outside (tables, remote configuration, saved preferences), so nothing here throws: each
// function reports by its result. The rules are the invariant ones the game's data were
// written with:
//   - integers: blanks around, one leading sign, decimal digits; out of range fails;
//   - "any" floating-point style: blanks around, a leading or trailing sign or parentheses
//     for negative, "," thousands separators after the first integer digit, "." decimal
//     point, an exponent, the generic currency sign "¤"; "Infinity", "-Infinity" and "NaN" in
//     any letter case. Values beyond the type's range become infinite, tiny ones zero.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

bool TryParseInt32(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
bool TryParseFloatAny(std::string_view text, float& out);
bool TryParseDoubleAny(std::string_view text, double& out);

// Rewrites a number text with an exponent ("1.5E-05") as plain decimal digits ("0.000015"),
// exactly, keeping the digits of the mantissa. None when the text is not such a number.
std::optional<std::string> ExpandExponent(std::string_view text);

// The default text of a number (general format: 7 significant digits for float, 15 for
// double, shortest form, "E+XX" exponent for very large or small values).
std::string GeneralText(float value);
std::string GeneralText(double value);

// True for the blanks that number and boolean parsing skip (tab to carriage return, space).
inline bool IsParseBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
std::string_view TrimParseBlanks(std::string_view text);
// Equal texts when ASCII letters are compared without their case.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
// The text with its ASCII letters in lower case (other bytes as they are).
std::string ToLowerAscii(std::string text);

}  // namespace vantor
