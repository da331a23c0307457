/*
 * Turns composite format texts and single values into strings. A text is scanned once from left to
 * right; a placeholder picks an argument and a specifier, and the resulting text is padded and
 * appended. Finite numbers are mostly held as decimal digits with a scale, so rounding, percent
 * and thousands scaling work on decimal digits instead of binary fractions. A letter specifier or
 * a custom picture then lays those digits out. No state is kept between calls, and a failure
 * travels up as false until the outermost call reports it or falls back to the unchanged text.
 */
#include "framework/core/text/Format.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/core/text/LogCore.h"

namespace vantor {

namespace {

// A decimal number as a digit string: value = 0.d1d2d3... x 10^scale. No leading zeros, no
// trailing zeros; zero has no digits.
struct Number {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the first digit: 1234.5 is "12345" with scale 4,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
    bool isZero() const { return digits.empty(); }
};

// Restores the invariant after digits were cut or added. The scale stays, because it counts from
// the left: "1200" with scale 4 becomes "12" with scale 4, still 1200.
void StripTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Number FromUnsigned(uint64_t v, bool negative) {
    Number n;
    n.negative = negative;
    if (v == 0) return n;
    n.digits = std::to_string(v);
    n.scale = static_cast<int>(n.digits.size());
    StripTrailingZeros(n);
    return n;
}

uint64_t Magnitude(int64_t v) {
    // Adding 1 before negating keeps the smallest int64_t in range: its plain negation would
    // overflow, while -(v + 1) fits and the last 1 is added as unsigned.
    return v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1u : static_cast<uint64_t>(v);
}

// `precision` significant digits, correctly rounded by the C library.
Number FromDouble(double v, int precision) {
    Number n;
    n.negative = std::signbit(v);
    const double a = std::fabs(v);
    // Negative zero loses its sign here, so -0.0 prints like 0.
    if (a == 0) {
        n.negative = false;
        return n;
    }
    // Callers ask for at most 17 digits, so the sign-free mantissa and its exponent fit with room
    // to spare.
    char buf[64];
    // %e writes one digit before the point, hence precision - 1 decimals for `precision` digits in
    // total.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, a);
    // buf: d.ddddde+XX
    std::string s(buf);
    const auto e = s.find('e');
    std::string mant = s.substr(0, e);
    const int exp = std::stoi(s.substr(e + 1));
    for (char c : mant)
        if (c != '.') n.digits.push_back(c);
    // %e puts the point after the first digit and Number puts it before, so the scale is one
    // higher: 2.5e+00 becomes "25" with scale 1.
    n.scale = exp + 1;
    StripTrailingZeros(n);
    return n;
}

// Keeps `pos` digits (counted from the first digit), rounding half away from zero.
void Round(Number& n, int pos) {
    std::string& d = n.digits;
    // The first digit lies beyond the rounding position, so the value is under a tenth of the last
    // kept unit and becomes zero: 0.004 to one decimal has scale -2 and pos -1.
    if (pos < 0) {
        d.clear();
    } else if (pos < static_cast<int>(d.size())) {
        // The first dropped digit alone decides. The sign is stored apart, so rounding up the
        // magnitude is rounding away from zero.
        const bool up = d[static_cast<size_t>(pos)] >= '5';
        d.resize(static_cast<size_t>(pos));
        if (up) {
            // The carry runs left over nines, which turn into dropped zeros: "1996" cut to 3
            // digits goes from "199" to "2" with the scale unchanged.
            int i = pos;
            while (i > 0 && d[static_cast<size_t>(i - 1)] == '9') --i;
            // No digit is left to take the carry, so the number gains a place: 99.6 kept to 2
            // digits becomes "1" with scale 3, which is 100. With pos 0 the same branch turns 0.05
            // into 0.1 at one decimal.
            if (i == 0) {
                d = "1";
                n.scale += 1;
            } else {
                d.resize(static_cast<size_t>(i));
                d[static_cast<size_t>(i - 1)] += 1;
            }
        }
    }
    StripTrailingZeros(n);
    // A negative value rounded away to nothing must not print as "-0.00".
    if (n.digits.empty()) n.negative = false;
}

// Positions outside the stored digits read as '0'. This supplies both the stripped trailing zeros
// and, through negative indexes, the zeros between the point and the first digit of a number such
// as 0.05.
char DigitAt(const Number& n, int index) {
    return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[static_cast<size_t>(index)] : '0';
}

std::string IntegerPart(const Number& n) {
    if (n.scale <= 0) return "0";
    std::string s;
    for (int i = 0; i < n.scale; ++i) s.push_back(DigitAt(n, i));
    return s;
}

std::string Group(const std::string& intPart) {
    std::string out;
    const int len = static_cast<int>(intPart.size());
    for (int i = 0; i < len; ++i) {
        out.push_back(intPart[static_cast<size_t>(i)]);
        // Counts the digits still to come, so groups form from the right: 1234567 gets commas with
        // 6 and 3 digits left, giving 1,234,567.
        const int left = len - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

std::string Fixed(Number n, int decimals, bool grouping) {
    // The scale equals the count of integer digits, so this keeps those plus the decimals. It has
    // to come before the parts are read, since a carry can raise the scale: 9.96 to one decimal
    // becomes "1" with scale 2, printed as 10.0.
    Round(n, n.scale + decimals);
    std::string s = n.negative ? "-" : "";
    const std::string ip = IntegerPart(n);
    s += grouping ? Group(ip) : ip;
    if (decimals > 0) {
        s.push_back('.');
        for (int k = 0; k < decimals; ++k) s.push_back(DigitAt(n, n.scale + k));
    }
    return s;
}

std::string Exponent(int exp, char e, int minDigits) {
    std::string s(1, e);
    s.push_back(exp < 0 ? '-' : '+');
    std::string d = std::to_string(exp < 0 ? -exp : exp);
    while (static_cast<int>(d.size()) < minDigits) d.insert(d.begin(), '0');
    return s + d;
}

std::string Scientific(Number n, int decimals, char e) {
    Round(n, decimals + 1);
    std::string s = n.negative ? "-" : "";
    s.push_back(DigitAt(n, 0));
    if (decimals > 0) {
        s.push_back('.');
        for (int k = 1; k <= decimals; ++k) s.push_back(DigitAt(n, k));
    }
    // Zero has scale 0 and would otherwise show an exponent of -1.
    return s + Exponent(n.isZero() ? 0 : n.scale - 1, e, 3);
}

std::string General(Number n, int precision, char e) {
    Round(n, precision);
    std::string s = n.negative ? "-" : "";
    if (n.isZero()) return "0";
    const int len = static_cast<int>(n.digits.size());
    // Scientific form is used when the integer part needs more digits than the precision, or below
    // 0.0001. That value has scale -3 and stays fixed, while 0.00001 has scale -4 and gives 1E-05.
    if (n.scale > precision || n.scale < -3) {
        s.push_back(n.digits[0]);
        if (len > 1) s += "." + n.digits.substr(1);
        return s + Exponent(n.scale - 1, e, 2);
    }
    s += IntegerPart(n);
    if (len > n.scale) {
        s.push_back('.');
        // One zero for each place between the point and the first digit: scale -1 adds one, so "5"
        // becomes 0.05.
        for (int i = n.scale < 0 ? n.scale : 0; i < 0; ++i) s.push_back('0');
        s += n.digits.substr(static_cast<size_t>(n.scale > 0 ? n.scale : 0));
    }
    return s;
}

bool IsNumeric(FormatArg::Kind k) {
    return k == FormatArg::Kind::Int || k == FormatArg::Kind::UInt || k == FormatArg::Kind::Float ||
           k == FormatArg::Kind::Double;
}
bool IsIntegral(FormatArg::Kind k) { return k == FormatArg::Kind::Int || k == FormatArg::Kind::UInt; }

// Reducing a floating-point value to the digits its type reliably holds hides the binary error
// before later rounding: 1.005 is stored slightly low, but 15 digits read "1005", so two decimals
// give 1.01.
Number ToNumber(const FormatArg& v) {
    switch (v.kind()) {
        case FormatArg::Kind::Int: return FromUnsigned(Magnitude(v.asInt()), v.asInt() < 0);
        case FormatArg::Kind::UInt: return FromUnsigned(v.asUInt(), false);
        case FormatArg::Kind::Float: return FromDouble(v.asDouble(), 7);
        default: return FromDouble(v.asDouble(), 15);
    }
}

int DefaultPrecision(const FormatArg& v) {
    switch (v.kind()) {
        case FormatArg::Kind::Float: return 7;
        case FormatArg::Kind::Double: return 15;
        default: return 20;  // integers: every digit
    }
}

// Infinity and NaN have fixed texts whatever the specifier.
bool NonFinite(const FormatArg& v, std::string& out) {
    if (v.kind() != FormatArg::Kind::Float && v.kind() != FormatArg::Kind::Double) return false;
    const double d = v.asDouble();
    if (std::isnan(d)) out = "NaN";
    else if (std::isinf(d)) out = d < 0 ? "-Infinity" : "Infinity";
    else return false;
    return true;
}

// A negative precision means that none was given. False means the letter is unknown or does not
// suit the argument's kind, and `out` is then untouched.
bool Standard(const FormatArg& v, char spec, int precision, std::string& out) {
    const char upper = static_cast<char>(spec >= 'a' && spec <= 'z' ? spec - 'a' + 'A' : spec);
    const bool hasPrecision = precision >= 0;
    switch (upper) {
        case 'D': {
            if (!IsIntegral(v.kind())) return false;
            const bool neg = v.kind() == FormatArg::Kind::Int && v.asInt() < 0;
            std::string d = std::to_string(v.kind() == FormatArg::Kind::Int ? Magnitude(v.asInt()) : v.asUInt());
            while (static_cast<int>(d.size()) < precision) d.insert(d.begin(), '0');
            // The sign goes on after the padding and does not count towards it: -7 with D3 gives
            // -007.
            out = neg ? "-" + d : d;
            return true;
        }
        case 'X': {
            if (!IsIntegral(v.kind())) return false;
            uint64_t u = v.kind() == FormatArg::Kind::Int ? static_cast<uint64_t>(v.asInt()) : v.asUInt();
            // A negative value was sign-extended to 64 bits, so it is cut back to its own width:
            // -1 from an 8-bit integer gives FF. The test also avoids a shift by 64, which is
            // undefined.
            if (v.bits() < 64) u &= (uint64_t{1} << v.bits()) - 1;
            static const char* kUpper = "0123456789ABCDEF";
            static const char* kLower = "0123456789abcdef";
            const char* digits = spec == 'X' ? kUpper : kLower;
            std::string d;
            // Runs at least once, so zero yields a digit.
            do {
                d.insert(d.begin(), digits[u & 15u]);
                u >>= 4;
            } while (u != 0);
            while (static_cast<int>(d.size()) < precision) d.insert(d.begin(), '0');
            out = d;
            return true;
        }
        case 'F':
            out = Fixed(ToNumber(v), hasPrecision ? precision : 2, false);
            return true;
        case 'N':
            out = Fixed(ToNumber(v), hasPrecision ? precision : 2, true);
            return true;
        case 'P': {
            Number n = ToNumber(v);
            // Multiplies by 100 exactly by moving the point: 0.5 goes from scale 0 to 2 and prints
            // as 50.00 %. Zero must keep scale 0, or its integer part would read "00".
            if (!n.isZero()) n.scale += 2;
            out = Fixed(n, hasPrecision ? precision : 2, true) + " %";
            return true;
        }
        case 'E':
            out = Scientific(ToNumber(v), hasPrecision ? precision : 6, spec == 'E' ? 'E' : 'e');
            return true;
        case 'G': {
            const int p = hasPrecision && precision > 0 ? precision : DefaultPrecision(v);
            // Integers without a usable precision skip rounding altogether and print every digit;
            // G0 counts as no precision.
            if (IsIntegral(v.kind()) && !(hasPrecision && precision > 0)) {
                out = v.kind() == FormatArg::Kind::Int ? std::to_string(v.asInt()) : std::to_string(v.asUInt());
                return true;
            }
            // Converts the double afresh at the requested precision, capped at 17, because
            // ToNumber would already have cut it to 7 or 15 digits.
            Number n = v.kind() == FormatArg::Kind::Float || v.kind() == FormatArg::Kind::Double
                           ? FromDouble(v.asDouble(), p < 17 ? p : 17)
                           : ToNumber(v);
            out = General(n, p, spec == 'G' ? 'E' : 'e');
            return true;
        }
        case 'R': {
            if (v.kind() != FormatArg::Kind::Float && v.kind() != FormatArg::Kind::Double) return false;
            const int p = v.kind() == FormatArg::Kind::Float ? 9 : 17;
            // The shortest precision that reads back to the same value.
            for (int q = v.kind() == FormatArg::Kind::Float ? 7 : 15; q <= p; ++q) {
                Number n = FromDouble(v.asDouble(), q);
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.*e", q - 1, v.asDouble());
                const double back = std::strtod(buf, nullptr);
                // A float is compared after narrowing, since its short decimal text read as a
                // double seldom equals the widened float. For 0.1f, 7 digits already match.
                const bool same = v.kind() == FormatArg::Kind::Float
                                      ? static_cast<float>(back) == static_cast<float>(v.asDouble())
                                      : back == v.asDouble();
                // The highest precision is accepted without a match. A double of 1/3 fails at 15
                // digits and passes at 16.
                if (same || q == p) {
                    out = General(n, q, spec == 'R' ? 'E' : 'e');
                    return true;
                }
            }
            return false;
        }
        default: return false;
    }
}

// Splits a custom picture into its ';' sections (quotes and '\' protect a ';').
std::vector<std::string_view> Sections(std::string_view pic) {
    // The views point into `pic` and must not outlive it. There is at least one section, even for
    // an empty picture, so the caller may read the first unconditionally.
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pic.size(); ++i) {
        const char c = pic[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(pic.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pic.substr(start));
    return out;
}

// Works in two passes over the chosen section: the first counts placeholders and finds grouping
// and scaling, the second writes. Both must skip quotes and escapes alike, or the digits would
// land on the wrong placeholders.
bool Custom(const FormatArg& v, std::string_view pic, std::string& out) {
    Number n = ToNumber(v);
    const auto sections = Sections(pic);
    if (sections.size() > 3) return false;
    std::string_view sec = sections[0];
    bool signBySection = false;
    // A negative section supplies its own sign, so the automatic minus is dropped. An empty one
    // falls back to the first section, with the minus.
    if (n.negative && sections.size() >= 2 && !sections[1].empty()) {
        sec = sections[1];
        signBySection = true;
    } else if (n.isZero() && sections.size() == 3 && !sections[2].empty()) {
        sec = sections[2];
    }

    // First pass: the shape of the picture.
    int intPh = 0, fracPh = 0, firstZero = -1, lastZeroFrac = 0, percent = 0, scaling = 0, pendingCommas = 0;
    bool seenPoint = false, grouping = false;
    for (size_t i = 0; i < sec.size(); ++i) {
        const char c = sec[i];
        if (c == '\\') { ++i; continue; }
        if (c == '\'' || c == '"') {
            const size_t end = sec.find(c, i + 1);
            // Refusing an unclosed quote here lets the second pass use its search result
            // unchecked.
            if (end == std::string_view::npos) return false;
            i = end;
            continue;
        }
        if ((c == 'E' || c == 'e') && i + 1 < sec.size() &&
            (sec[i + 1] == '0' || sec[i + 1] == '+' || sec[i + 1] == '-'))
            return false;  // exponent pictures are not supported
        if (c == '0' || c == '#') {
            if (seenPoint) {
                ++fracPh;
                if (c == '0') lastZeroFrac = fracPh;
            } else {
                // A comma between integer placeholders means grouping. Commas directly before the
                // point or the end of the integer part divide by 1000 each instead: 12345 with
                // "0," gives 12.
                if (pendingCommas > 0 && intPh > 0) grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = intPh;
                ++intPh;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            scaling += pendingCommas;
            pendingCommas = 0;
        } else if (c == ',' && !seenPoint) {
            if (intPh > 0) ++pendingCommas;
        } else if (c == '%') {
            ++percent;
        }
    }
    if (!seenPoint) scaling += pendingCommas;

    // Must precede rounding, so that the kept decimals are those of the scaled value.
    if (!n.isZero()) n.scale += 2 * percent - 3 * scaling;
    Round(n, n.scale + fracPh);

    std::string intDigits;
    if (n.scale > 0)
        for (int i = 0; i < n.scale; ++i) intDigits.push_back(DigitAt(n, i));
    // Every integer placeholder from the first '0' on demands a digit: "#00#" has 4 placeholders,
    // the first '0' at index 1, so at least 3 digits.
    const int minInt = firstZero >= 0 ? intPh - firstZero : 0;
    while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
    std::string fracDigits;
    // Takes a digit for each placeholder; zeros past the last '0' placeholder are then trimmed, so
    // 1.5 with "0.0##" keeps just "5".
    for (int k = 0; k < fracPh; ++k) fracDigits.push_back(DigitAt(n, n.scale + k));
    while (static_cast<int>(fracDigits.size()) > lastZeroFrac && fracDigits.back() == '0') fracDigits.pop_back();

    std::string s;
    if (n.negative && !signBySection) s.push_back('-');
    const int L = static_cast<int>(intDigits.size());
    auto putDigit = [&](int index) {  // index into intDigits
        s.push_back(intDigits[static_cast<size_t>(index)]);
        const int fromRight = L - 1 - index;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) s.push_back(',');
    };
    int p = 0, k = 0;
    seenPoint = false;
    for (size_t i = 0; i < sec.size(); ++i) {
        const char c = sec[i];
        if (c == '\\') {
            if (i + 1 < sec.size()) s.push_back(sec[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            const size_t end = sec.find(c, i + 1);
            s.append(sec.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (seenPoint) {
                if (k < static_cast<int>(fracDigits.size())) s.push_back(fracDigits[static_cast<size_t>(k)]);
                ++k;
            } else {
                // Digits align with placeholders from the right, and the first placeholder also
                // takes the surplus: 12345 with "00-00" writes 12 there, then 3, the dash, 4 and
                // 5. A placeholder with no digit for it writes nothing.
                const int fromRight = intPh - 1 - p;
                if (p == 0) {
                    for (int idx = 0; idx < L - fromRight; ++idx) putDigit(idx);
                } else if (fromRight < L) {
                    putDigit(L - 1 - fromRight);
                }
                ++p;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            // With no integer placeholder, the integer digits go in front of the point: 12.5 with
            // ".00" gives 12.50.
            if (intPh == 0)
                for (int idx = 0; idx < L; ++idx) putDigit(idx);
            // The point vanishes with its decimals: 3 with "0.##" gives 3.
            if (!fracDigits.empty()) s.push_back('.');
        } else if (c == ',' && !seenPoint) {
            // a grouping or scaling marker, never printed
        } else {
            s.push_back(c);
        }
    }
    out = std::move(s);
    return true;
}

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter counts once.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0u) != 0x80u) ++n;
    return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TryFormatValue(const FormatArg& v, std::string_view spec, std::string& out) {
    out.clear();
    switch (v.kind()) {
        case FormatArg::Kind::String: out = v.asString(); return true;
        case FormatArg::Kind::Bool: out = v.asBool() ? "True" : "False"; return true;
        case FormatArg::Kind::Char: out = std::string(1, v.asChar()); return true;
        default: break;
    }
    // Has to come before any conversion to Number: printf writes infinity and NaN without an
    // exponent, and FromDouble's std::stoi would throw on them.
    if (NonFinite(v, out)) return true;
    if (spec.empty()) return Standard(v, 'G', -1, out);
    const char c = spec[0];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // A letter with at most two digits is a standard specifier; other texts, such as "0.00", are
    // treated as pictures, except for a letter with a longer run of digits, which is refused.
    bool allDigits = spec.size() <= 3;
    for (size_t i = 1; i < spec.size() && allDigits; ++i) allDigits = IsDigit(spec[i]);
    if (letter && allDigits) {
        const int precision = spec.size() > 1 ? std::stoi(std::string(spec.substr(1))) : -1;
        return Standard(v, c, precision, out);
    }
    if (letter && spec.size() > 3) {
        bool rest = true;
        for (size_t i = 1; i < spec.size() && rest; ++i) rest = IsDigit(spec[i]);
        if (rest) return false;  // a precision beyond 99
    }
    if (!IsNumeric(v.kind())) return false;
    return Custom(v, spec, out);
}

bool TryFormat(std::string_view fmt, std::span<const FormatArg> args, std::string& out, std::string* error) {
    out.clear();
    // Drops the partly built text, so a caller does not see half a result.
    auto fail = [&](const char* why) {
        out.clear();
        if (error) *error = why;
        return false;
    };
    out.reserve(fmt.size() + 16);
    const size_t n = fmt.size();
    size_t i = 0;
    while (i < n) {
        const char c = fmt[i];
        if (c == '}') {
            if (i + 1 < n && fmt[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return fail("unmatched '}'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A placeholder: {index[,alignment][:format]}
        ++i;
        if (i >= n || !IsDigit(fmt[i])) return fail("placeholder without an index");
        size_t index = 0;
        int digits = 0;
        while (i < n && IsDigit(fmt[i])) {
            index = index * 10 + static_cast<size_t>(fmt[i] - '0');
            // Six digits at most keep the number far from overflow, however long the digit run in
            // the text is; the alignment below has the same limit.
            if (++digits > 6) return fail("index too large");
            ++i;
        }
        while (i < n && fmt[i] == ' ') ++i;
        int alignment = 0;
        if (i < n && fmt[i] == ',') {
            ++i;
            while (i < n && fmt[i] == ' ') ++i;
            bool left = false;
            if (i < n && fmt[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || !IsDigit(fmt[i])) return fail("alignment without a number");
            int width = 0;
            digits = 0;
            while (i < n && IsDigit(fmt[i])) {
                width = width * 10 + (fmt[i] - '0');
                if (++digits > 6) return fail("alignment too large");
                ++i;
            }
            while (i < n && fmt[i] == ' ') ++i;
            alignment = left ? -width : width;
        }
        std::string_view spec;
        if (i < n && fmt[i] == ':') {
            const size_t start = ++i;
            // The specifier ends at the first '}', even within quotes, so a picture in a
            // placeholder cannot contain that brace.
            while (i < n && fmt[i] != '}') {
                if (fmt[i] == '{') return fail("'{' inside a format specifier");
                ++i;
            }
            spec = fmt.substr(start, i - start);
        }
        if (i >= n || fmt[i] != '}') return fail("unterminated placeholder");
        ++i;
        if (index >= args.size()) return fail("index beyond the arguments");
        std::string text;
        if (!TryFormatValue(args[index], spec, text)) return fail("format specifier does not apply");
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Measured in code points, because padding by bytes would leave non-ASCII texts short of
        // the width.
        const size_t len = CodePoints(text);
        if (len < width) {
            // Positive alignment pads on the left and negative on the right: 42 with {0,5} gets
            // three spaces before it, with {0,-5} three after.
            if (alignment > 0) out.append(width - len, ' ');
            out += text;
            if (alignment < 0) out.append(width - len, ' ');
        } else {
            out += text;
        }
    }
    return true;
}

std::string Format(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out, why;
    if (TryFormat(fmt, args, out, &why)) return out;
    // Joined by hand and not through a placeholder, since it quotes the very text that could not
    // be formatted.
    logcore::Write(LogLevel::Warning, "[Format] " + why + ", text left as is: " + std::string(fmt));
    return std::string(fmt);
}

}  // namespace vantor
