/*
 * Checks the text formatter against tables of a format, its arguments and the expected text. Valid
 * formats have to match exactly and log nothing. Bad formats have to come back unchanged with one
 * warning, so a broken text stays visible and does not stop the caller. The last test covers the
 * variant that hands the reason back instead of logging it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/LogCapture.h"
#include "framework/core/text/Format.h"

using vantor::Format;
using vantor::FormatArg;
using testsupport::LogCapture;

namespace {

// One table row. The table of bad formats leaves expected null and compares with fmt itself.
struct Case {
    const char* fmt;
    std::vector<FormatArg> args;
    const char* expected;
};

}  // namespace

// A positive alignment pads on the left and a negative one on the right. Digits asked for with D
// don't count the sign, so -7 with D3 is -007. Hex shows the bits at the width of the argument's
// type, which gives eight digits for a 32-bit -1.
TEST(Format, FillsPlaceholdersWithEveryFormThePartsUse) {
    // Halves round away from zero, so 2.5 with F0 gives 3. Rounding works on the decimal digits:
    // the double nearest to 2.675 lies just below it, yet F2 gives 2.68. Without a specifier a
    // double shows up to 15 digits and a float up to 7, with an exponent from 1E+15 up and from
    // 1E-05 down. In a custom picture, sections split by semicolons serve positive, negative and
    // zero values, and each trailing comma divides by 1000: 1234567890 becomes 1234.56789 and then
    // 1,235.
    const std::vector<Case> cases = {
        {"{0}", {5}, "5"},
        {"{1}-{0}", {"a", "b"}, "b-a"},
        {"{0} {0}", {int64_t{-12}}, "-12 -12"},
        {"{{0}} {0}", {1}, "{0} 1"},
        {"}}{{", {}, "}{"},
        {"{0,5}|{1,-4}|", {"ab", 7}, "   ab|7   |"},
        {"{0 , 3}", {1}, "  1"},
        // integers
        {"{0:D2}", {7}, "07"},
        {"{0:D2}", {123}, "123"},
        {"{0:D3}", {-7}, "-007"},
        {"{0:d}", {uint64_t{18446744073709551615u}}, "18446744073709551615"},
        {"{0:X2}", {10}, "0A"},
        {"{0:x}", {255}, "ff"},
        {"{0:X8}", {255}, "000000FF"},
        {"{0:X}", {int32_t{-1}}, "FFFFFFFF"},
        {"{0:X2}", {uint8_t{200}}, "C8"},
        // fixed, number, percent, scientific
        {"{0:F1}", {2.25}, "2.3"},
        {"{0:F2}", {2.675}, "2.68"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-0.4}, "0"},
        {"{0:F3}", {1}, "1.000"},
        {"{0:F}", {1.005f}, "1.01"},
        {"{0:F1}", {0.05f}, "0.1"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0:N1}", {999.96}, "1,000.0"},
        {"{0:P1}", {0.125}, "12.5 %"},
        {"{0:E2}", {1234.5}, "1.23E+003"},
        {"{0:e}", {0.0}, "0.000000e+000"},
        // general (the default for numbers)
        {"{0}", {0.1}, "0.1"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.0 / 3}, "0.333333333333333"},
        {"{0}", {123456789.0f}, "1.234568E+08"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {-2.5}, "-2.5"},
        {"{0:G3}", {3.14159}, "3.14"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0:F2}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        // custom pictures
        {"{0:0.00}", {3}, "3.00"},
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.##}", {2.5}, "2.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:00}", {5}, "05"},
        {"{0:00}", {1234}, "1234"},
        {"{0:#}", {0}, ""},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0;(0.0)}", {-1.5}, "(1.5)"},
        {"{0:0.0;(0.0);zero}", {0}, "zero"},
        {"{0:#,##0.00}", {-1234.567}, "-1,234.57"},
        {"{0:0'x'}", {3}, "3x"},
        {"{0:#,#,,}", {1234567890}, "1,235"},
        // other kinds ignore the specifier
        {"{0} {1:D2} {2}", {true, "txt", 'c'}, "True txt c"},
    };
    LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(Format(c.fmt, c.args), c.expected) << c.fmt;
    // One capture spans the whole table, so a stray warning from any row fails here without naming
    // the row.
    EXPECT_TRUE(log.empty());
}

// One fault per row, from broken braces over bad indexes and alignments to specifiers that don't
// suit the argument. D and X take integers only, so even 1.0 is refused for X.
TEST(Format, BadFormatsGiveTheRawTextAndOneWarning) {
    const std::vector<Case> cases = {
        {"{1}", {1}, nullptr},            // index beyond the arguments
        {"{0}", {}, nullptr},             // no arguments at all
        {"value {0", {1}, nullptr},       // unterminated
        {"{0}}", {1}, nullptr},           // lone closing brace
        {"}", {}, nullptr},
        {"{a}", {1}, nullptr},            // no index
        {"{ 0}", {1}, nullptr},
        {"{-1}", {1}, nullptr},
        {"{0,}", {1}, nullptr},           // alignment without a number
        {"{0,1234567}", {1}, nullptr},    // absurd alignment
        {"{12345678}", {1}, nullptr},     // absurd index
        {"{0:D2}", {2.5}, nullptr},       // integer specifier on a fraction
        {"{0:X}", {1.0}, nullptr},
        {"{0:Z2}", {1}, nullptr},         // unknown specifier
        {"{0:D123}", {1}, nullptr},       // precision beyond 99
        {"{0:0.0E+0}", {1.0}, nullptr},   // exponent pictures are not supported
        {"{0:'open}", {1}, nullptr},      // unterminated quote
        {"{0:{}", {1}, nullptr},
    };
    for (const auto& c : cases) {
        // A new capture per row, so the count of one belongs to this format alone.
        LogCapture log;
        EXPECT_EQ(Format(c.fmt, c.args), c.fmt);
        EXPECT_EQ(log.count(engine::LogType::Warning), 1u) << c.fmt;
        // Together with the count above this means one warning and nothing else, no extra error or
        // info line.
        EXPECT_EQ(log.entries().size(), 1u) << c.fmt;
    }
}

TEST(Format, TryFormatIsSilentAndReportsWhy) {
    LogCapture log;
    std::string out, why;
    const FormatArg one[] = {1};
    // Index 3 is beyond the single argument. The output has to stay empty, so the raw text
    // fallback belongs to Format and not to this call.
    EXPECT_FALSE(vantor::TryFormat("{3}", one, out, &why));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(why.empty());
    // The reason argument may be left out. The text before the placeholder is kept and 1 is filled
    // up to three digits.
    EXPECT_TRUE(vantor::TryFormat("n={0:D3}", one, out));
    EXPECT_EQ(out, "n=001");
    // Covers both calls, the failed one included: the caller decides whether a failure is worth a
    // log line.
    EXPECT_TRUE(log.empty());
}
