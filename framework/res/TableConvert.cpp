#include "framework/res/TableConvert.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vantor::TableConvert {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Parses [white][sign]digits[white] into a value within [minValue, maxValue].
bool ParseInteger(std::string_view text, int64_t minValue, int64_t maxValue, int64_t& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // Accumulate as a negative number so that the most negative value fits.
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        int digit = c - '0';
        if (value < (std::numeric_limits<int64_t>::min() + digit) / 10) return false;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<int64_t>::min()) return false;
        value = -value;
    }
    if (value < minValue || value > maxValue) return false;
    out = value;
    return true;
}

constexpr std::string_view kCurrency = "\xC2\xA4";  // U+00A4, the invariant currency sign

bool StartsWith(std::string_view s, size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

}  // namespace

int ToInt(std::string_view text) {
    int64_t v = 0;
    return ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)
               ? static_cast<int>(v)
               : 0;
}

int64_t ToInt64(std::string_view text) {
    int64_t v = 0;
    return ParseInteger(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), v)
               ? v
               : 0;
}

float ToFloat(std::string_view s) {
    const size_t n = s.size();
    size_t i = 0;
    bool negative = false, sign = false, parens = false, currency = false;

    // Leading part: white space, one sign or an opening parenthesis, one currency sign.
    while (i < n) {
        char c = s[i];
        if (IsWhite(c) && (!sign || currency)) {
            ++i;
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            negative = c == '-';
            ++i;
        } else if (!sign && c == '(') {
            sign = parens = negative = true;
            ++i;
        } else if (!currency && StartsWith(s, i, kCurrency)) {
            currency = true;
            i += kCurrency.size();
        } else {
            break;
        }
    }

    // Mantissa: digits with thousands separators before the point.
    std::string number;
    number.reserve(n + 8);
    if (negative) number.push_back('-');
    bool digits = false, point = false;
    int integerDigits = 0;  // significant digits before the point, for the overflow decision
    while (i < n) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (!point && (integerDigits > 0 || c != '0')) ++integerDigits;
            number.push_back(c);
            ++i;
        } else if (c == '.' && !point) {
            point = true;
            number.push_back('.');
            ++i;
        } else if (c == ',' && digits && !point) {
            ++i;
        } else {
            break;
        }
    }

    if (!digits) {
        std::string_view t = Trim(s);
        if (EqualsIgnoreCase(t, "Infinity") || EqualsIgnoreCase(t, "+Infinity")) return std::numeric_limits<float>::infinity();
        if (EqualsIgnoreCase(t, "-Infinity")) return -std::numeric_limits<float>::infinity();
        if (EqualsIgnoreCase(t, "NaN")) return std::numeric_limits<float>::quiet_NaN();
        return 0.0f;
    }

    // Exponent: only taken when digits follow.
    int64_t exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            while (j < n && s[j] >= '0' && s[j] <= '9') {
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            number += 'e';
            number += std::to_string(exponent);
            i = j;
        }
    }

    // Trailing part: white space, a sign when none came first, the closing parenthesis, one
    // currency sign.
    bool closed = !parens;
    while (i < n) {
        char c = s[i];
        if (IsWhite(c)) {
            ++i;
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            if (c == '-') number.insert(number.begin(), '-');
            ++i;
        } else if (!closed && c == ')') {
            closed = true;
            ++i;
        } else if (!currency && StartsWith(s, i, kCurrency)) {
            currency = true;
            i += kCurrency.size();
        } else {
            return 0.0f;
        }
    }
    if (!closed) return 0.0f;

    float value = 0.0f;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        bool neg = number.front() == '-';
        bool overflow = integerDigits + exponent > 0;
        float magnitude = overflow ? std::numeric_limits<float>::infinity() : 0.0f;
        return neg ? -magnitude : magnitude;
    }
    if (ec != std::errc() || ptr != last) return 0.0f;
    return value;
}

bool ToBool(std::string_view text) {
    int64_t v = 0;
    if (ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return v > 0;
    std::string_view t = Trim(text);
    return EqualsIgnoreCase(t, "true");
}

engine::Vector2 ToVector2(std::string_view text) {
    engine::Vector2 v;
    if (text.empty()) return v;
    auto parts = Split(text, ',');
    if (parts.size() > 0) v.x = ToFloat(parts[0]);
    if (parts.size() > 1) v.y = ToFloat(parts[1]);
    return v;
}

engine::Vector3 ToVector3(std::string_view text) {
    engine::Vector3 v;
    if (text.empty()) return v;
    auto parts = Split(text, ',');
    if (parts.size() > 0) v.x = ToFloat(parts[0]);
    if (parts.size() > 1) v.y = ToFloat(parts[1]);
    if (parts.size() > 2) v.z = ToFloat(parts[2]);
    return v;
}

bool IsConfigStringValid(std::string_view text) {
    return !(text.empty() || text == "-1" || text == "null" || text == "Null" || text == "NULL");
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace vantor::TableConvert
