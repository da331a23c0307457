/*
 * Turns text into integers and floating-point values and rewrites exponent notation as plain
 * digits. Integers go straight through ParseInteger, which checks the range digit by digit.
 * Floating-point text takes two steps: ScanAny splits it into sign, digits, point position and
 * exponent in a Decimal, then ToFloating or ExpandExponent builds the result from those parts. The
 * scan has to consume the whole text, so unknown trailing characters make it fail.
 */
#include "framework/core/numbers/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/core/text/Format.h"

namespace vantor {

namespace {

constexpr std::string_view kCurrency = "\xC2\xA4";  // the invariant culture's currency sign


// Writes out only on success, so a caller's default survives a failed parse. One sign is removed;
// a second one fails the digit test.
template <class I>
bool ParseInteger(std::string_view text, I& out) {
    text = TrimParseBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    using U = std::make_unsigned_t<I>;
    U magnitude = 0;
    // A negative number may have a magnitude one larger than a positive one, so that the minimum
    // of the type parses.
    const U limit = negative ? static_cast<U>(std::numeric_limits<I>::max()) + 1u
                             : static_cast<U>(std::numeric_limits<I>::max());
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const U digit = static_cast<U>(c - '0');
        // Tests magnitude * 10 + digit > limit without computing the product, which could wrap.
        // For int32_t, 214748364 followed by 8 fails as a positive number, since (2147483647 - 8)
        // / 10 is 214748363, but passes as a negative one.
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    // Negation is done in the unsigned type because the magnitude of the minimum value does not
    // fit the signed one.
    out = negative ? static_cast<I>(0u - magnitude) : static_cast<I>(magnitude);
    return true;
}

// A number in "any" style reduced to its parts.
struct Decimal {
    bool negative = false;
    // "1,234.50" is kept as digits "123450" with pointPos 4 and exponent 0.
    std::string digits;  // integer and fraction digits, without the point
    int pointPos = 0;    // how many of `digits` are before the point
    long long exponent = 0;
    enum class Special { None, Infinity, NaN } special = Special::None;
};

// Fills d while it reads, so d must be freshly constructed, and its contents mean nothing after a
// false result.
bool ScanAny(std::string_view text, Decimal& d) {
    text = TrimParseBlanks(text);
    if (text.empty()) return false;
    // Named values first.
    {
        std::string_view t = text;
        bool neg = false;
        if (t[0] == '+' || t[0] == '-') {
            neg = t[0] == '-';
            t.remove_prefix(1);
        }
        if (EqualsIgnoreAsciiCase(t, "Infinity") || t == "\xE2\x88\x9E") {
            d.special = Decimal::Special::Infinity;
            d.negative = neg;
            return true;
        }
        // Compares the text with its sign still on, so "-NaN" does not match here and later fails
        // for lack of digits.
        if (EqualsIgnoreAsciiCase(text, "NaN")) {
            d.special = Decimal::Special::NaN;
            return true;
        }
    }
    bool sign = false, parens = false, currency = false;
    auto takeCurrency = [&](std::string_view& t) {
        if (!currency && t.substr(0, kCurrency.size()) == kCurrency) {
            currency = true;
            t.remove_prefix(kCurrency.size());
            t = TrimParseBlanks(t);
        }
    };
    // Leading part: blanks, currency sign, one sign or an opening parenthesis, in any order.
    for (bool progress = true; progress && !text.empty();) {
        // Each round must shorten the text to earn another, which ends the loop at the first
        // character that belongs to none of the leading parts.
        progress = false;
        const size_t before = text.size();
        takeCurrency(text);
        if (!text.empty() && !sign && !parens && (text[0] == '+' || text[0] == '-')) {
            sign = true;
            d.negative = text[0] == '-';
            text.remove_prefix(1);
            text = TrimParseBlanks(text);
        } else if (!text.empty() && !sign && !parens && text[0] == '(') {
            parens = true;
            d.negative = true;
            text.remove_prefix(1);
            text = TrimParseBlanks(text);
        }
        progress = text.size() != before;
    }
    // Digits with thousands separators, point, fraction.
    size_t i = 0;
    bool seenPoint = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits += c;
            // Counts only digits before the point, so ".5" gives pointPos 0. Group sizes are not
            // checked: "1,5" reads as 15.
            if (!seenPoint) ++d.pointPos;
        } else if (c == ',' && !seenPoint && !d.digits.empty()) {
            // a thousands separator
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        ++i;
    }
    if (d.digits.empty()) return false;
    // Exponent: only when digits follow.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
        }
        // For "1e" or "1e+" i stays on the letter, which then remains in rest and makes the scan
        // fail.
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            long long e = 0;
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
                // Further exponent digits are skipped once e reaches 1'000'000'000, so a very long
                // exponent cannot overflow; the value is far out of range by then anyway.
                if (e < 1'000'000'000) e = e * 10 + (text[j] - '0');
            }
            d.exponent = expNegative ? -e : e;
            i = j;
        }
    }
    std::string_view rest = TrimParseBlanks(text.substr(i));
    // Trailing part: currency sign, closing parenthesis, one trailing sign.
    for (bool progress = true; progress && !rest.empty();) {
        const size_t before = rest.size();
        takeCurrency(rest);
        if (!rest.empty() && parens && rest[0] == ')') {
            parens = false;
            rest.remove_prefix(1);
            rest = TrimParseBlanks(rest);
        } else if (!rest.empty() && !sign && !parens && (rest[0] == '+' || rest[0] == '-')) {
            sign = true;
            d.negative = rest[0] == '-';
            rest.remove_prefix(1);
            rest = TrimParseBlanks(rest);
        }
        progress = rest.size() != before;
    }
    // An opening parenthesis that was never closed fails here, as in "(5".
    return rest.empty() && !parens;
}

template <class F>
bool ToFloating(const Decimal& d, F& out) {
    if (d.special == Decimal::Special::NaN) {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (d.special == Decimal::Special::Infinity) {
        out = d.negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    // Canonical form "digits e exponent", read with correct rounding.
    const size_t firstNonZero = d.digits.find_first_not_of('0');
    // Zero is settled before the exponent matters, so "0e999" is 0, and "-0" keeps its negative
    // sign.
    if (firstNonZero == std::string::npos) {
        out = d.negative ? -F(0) : F(0);
        return true;
    }
    // Moves the point behind the last digit: "0.00150" has six digits with one before the point,
    // so exp is -5 and the canonical text is "150e-5".
    const long long exp = d.exponent - static_cast<long long>(d.digits.size() - static_cast<size_t>(d.pointPos));
    const std::string canonical = d.digits.substr(firstNonZero) + "e" + std::to_string(exp);
    F value{};
    const auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    // from_chars leaves value untouched and does not say whether the number was too large or too
    // small, so the decimal magnitude decides. For a float, "1e50" gives 1 - 0 + 50 = 51 and
    // becomes infinite; "1e-60" gives -59 and becomes zero.
    if (ec == std::errc::result_out_of_range) {
        // Decimal magnitude: digits before the point (from the first non-zero one) plus exponent.
        const long long magnitude = static_cast<long long>(d.pointPos) - static_cast<long long>(firstNonZero) + d.exponent;
        value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (ec != std::errc() || ptr != canonical.data() + canonical.size()) {
        return false;
    }
    out = d.negative ? -value : value;
    return true;
}

}  // namespace

// The result views the caller's buffer and is valid only as long as that is. Text made of blanks
// alone gives an empty view.
std::string_view TrimParseBlanks(std::string_view text) {
    while (!text.empty() && IsParseBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsParseBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool TryParseInt32(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool TryParseInt64(std::string_view text, int64_t& out) { return ParseInteger(text, out); }

// Converts directly to float rather than through double, so the value is rounded once.
bool TryParseFloatAny(std::string_view text, float& out) {
    Decimal d;
    return ScanAny(text, d) && ToFloating(d, out);
}

bool TryParseDoubleAny(std::string_view text, double& out) {
    Decimal d;
    return ScanAny(text, d) && ToFloating(d, out);
}

// Text without an exponent is accepted too and comes out normalised: "1,234.50" gives "1234.50"
// and "(5)" gives "-5".
std::optional<std::string> ExpandExponent(std::string_view text) {
    Decimal d;
    if (!ScanAny(text, d) || d.special != Decimal::Special::None) return std::nullopt;
    // Bounds the number of zeros that the padding below can add.
    if (d.exponent > 400 || d.exponent < -400) return std::nullopt;
    // New point position within the digits.
    long long point = d.pointPos + d.exponent;
    std::string digits = d.digits;
    if (point <= 0) {
        // Pads in front so that one zero stands before the point: "1.5E-05" has digits "15" and
        // point -4, so five zeros give "0000015", split into "0" and "000015".
        digits.insert(0, static_cast<size_t>(-point) + 1, '0');
        point = 1;
    } else if (point > static_cast<long long>(digits.size())) {
        // "2.5e3" has digits "25" and point 4, so two zeros are added and the fraction stays
        // empty.
        digits.append(static_cast<size_t>(point) - digits.size(), '0');
    }
    std::string intPart = digits.substr(0, static_cast<size_t>(point));
    std::string fraction = digits.substr(static_cast<size_t>(point));
    // Drops leading zeros but keeps a single one when the integer part has nothing else.
    const size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    std::string result = (d.negative ? "-" : "") + intPart;
    if (!fraction.empty()) result += "." + fraction;
    return result;
}

std::string GeneralText(float value) {
    std::string out;
    TryFormatValue(FormatArg(value), "", out);
    return out;
}

std::string GeneralText(double value) {
    std::string out;
    TryFormatValue(FormatArg(value), "", out);
    return out;
}

std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Lengths are compared first, which also keeps the index valid for both texts.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace vantor
