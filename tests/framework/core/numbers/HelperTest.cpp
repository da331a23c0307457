/*
 * Pins how Helper turns text into numbers, flags, lists, vectors, colours, paths and call
 * arguments. Bad input yields a neutral value such as 0, false, an empty list or white, and some
 * calls also log an error. Cases sit in small tables, with the input usually streamed into the
 * failure message. Where logging matters, a LogCapture is created before the calls, and good
 * inputs are checked for silence before a bad one is tried.
 */
#include "framework/core/numbers/Helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/fs/File.h"
#include "framework/core/numbers/NumberParse.h"

using testsupport::LogCapture;

namespace vantor {
namespace {

// The whole text has to be one integer that fits the type; blanks around it are allowed. Otherwise
// the result is 0, neither partial nor clamped: 12x is not 12, and 2147483648 is not cut to
// 2147483647.
TEST(HelperTest, IntegerCells) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {{"", 0},       {"abc", 0},          {"12x", 0},          {" 42 ", 42},       {"-7", -7},
                          {"+7", 7},     {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", INT32_MIN},
                          {"1.5", 0},    {"1,000", 0},        {"- 1", 0}};
    for (const Case& c : cases) EXPECT_EQ(Helper::String2Int(c.text), c.value) << c.text;
    // 2^53 + 1 has no exact double, so a parse that went through floating point would end in 992
    // here.
    EXPECT_EQ(Helper::String2Int64("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(Helper::String2Int64("9223372036854775808"), 0);
}

TEST(HelperTest, FloatCellsInAnyStyle) {
    struct Case {
        const char* text;
        double value;
    };
    // Commas between digits are dropped whatever the group size, so 1,2,3 is 123, but a leading
    // comma spoils the text. Brackets or a trailing minus negate. The currency literal is split
    // because its hex escape would otherwise swallow the 9.
    const Case cases[] = {
        {"1,234.5", 1234.5}, {"", 0},        {"abc", 0},     {" -0.25 ", -0.25}, {"1e-3", 0.001},   {"2.5E+2", 250},
        {".5", 0.5},         {"5.", 5},      {"(3)", -3},    {"4-", -4},         {"\xC2\xA4" "9.5", 9.5},
        {",5", 0},           {"1e", 0},      {"1.2.3", 0},   {"--1", 0},         {"1,2,3", 123},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::String2Double(c.text), c.value) << c.text;
        EXPECT_EQ(Helper::String2Float(c.text), static_cast<float>(c.value)) << c.text;
    }
    EXPECT_EQ(Helper::String2Float("0.1"), 0.1f);  // rounded once, from the decimal text
    EXPECT_TRUE(std::isinf(Helper::String2Float("1e39")));
    EXPECT_EQ(Helper::String2Double("1e-400"), 0.0);
    EXPECT_EQ(Helper::String2Double("-infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Helper::String2Double("NaN")));
}

TEST(HelperTest, BoolCells) {
    for (const char* t : {"1", "5", "true", " TRUE ", "True"}) EXPECT_TRUE(Helper::String2Bool(t)) << t;
    for (const char* t : {"0", "-3", "yes", "", "false", "truee"}) EXPECT_FALSE(Helper::String2Bool(t)) << t;
}

TEST(HelperTest, Lists) {
    EXPECT_EQ(Helper::String2ListString("a||b", "|"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Helper::String2ListString("a|;b", "|;"), (std::vector<std::string>{"a", ";b"}));  // first character only
    EXPECT_TRUE(Helper::String2ListString("", "|").empty());
    EXPECT_TRUE(Helper::String2ListString("a|b", "").empty());
    EXPECT_EQ(Helper::String2ListInt("1,x,-3", ","), (std::vector<int32_t>{1, 0, -3}));
    EXPECT_TRUE(Helper::String2ListInt("", ",").empty());
    EXPECT_EQ(Helper::String2ListFloat("1.5;2", ";"), (std::vector<float>{1.5f, 2}));
    EXPECT_EQ(Helper::String2ListBool("1;0;true", ";"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Helper::String2ObjectArray("x y", " "), (std::vector<std::string>{"x", "y"}));
    // The array form differs from String2ListInt on empty text: it yields one element, 0, where
    // the list form yields none, so the two are not interchangeable.
    EXPECT_EQ(Helper::String2IntArray("", ","), std::vector<int32_t>{0});
    EXPECT_EQ(Helper::String2IntArray("4,,5", ","), (std::vector<int32_t>{4, 0, 5}));
    EXPECT_EQ(Helper::ListInt2String({1, -2, 3}, '_'), "1_-2_3");
    EXPECT_EQ(Helper::ListInt2String({}, '_'), "");
}

TEST(HelperTest, VectorsAndColours) {
    EXPECT_EQ(Helper::String2Vector2("1.5,2"), engine::Vector2(1.5f, 2));
    EXPECT_EQ(Helper::String2Vector3("1.5,2"), engine::Vector3(1.5f, 2, 0));
    EXPECT_EQ(Helper::String2Vector3("1|2|3", '|'), engine::Vector3(1, 2, 3));
    EXPECT_EQ(Helper::String2Vector2(""), engine::Vector2(0, 0));
    EXPECT_EQ(Helper::String2Vector2("x,4"), engine::Vector2(0, 4));

    EXPECT_EQ(Helper::String2Color("", ','), engine::Color::white());
    // Channels are divided by 255, so 51 gives 0.2. Absent colour channels become 0 but absent
    // alpha becomes 1, which keeps a short text opaque.
    EXPECT_EQ(Helper::String2Color("255,0,51", ','), engine::Color(1, 0, 0.2f, 1));
    EXPECT_EQ(Helper::String2Color("255,0,51,0", ','), engine::Color(1, 0, 0.2f, 0));
    EXPECT_EQ(Helper::String2Color("255", ','), engine::Color(1, 0, 0, 1));

    testsupport::LogCapture logs;
    EXPECT_EQ(Helper::String2ColorHex("FEDE43"), engine::Color(254 / 255.f, 222 / 255.f, 67 / 255.f, 1));
    // Digits are read in pairs, not as web shorthand: FFF splits into FF = 255 and a lone F = 15,
    // with nothing left for blue.
    EXPECT_EQ(Helper::String2ColorHex("FFF"), engine::Color(1, 15 / 255.f, 0, 1));
    EXPECT_EQ(Helper::String2ColorHex("00000080"), engine::Color(0, 0, 0, 128 / 255.f));
    EXPECT_EQ(Helper::String2ColorHex(""), engine::Color::white());
    EXPECT_TRUE(logs.empty());
    // The hash sign is not stripped, so this white is the fallback for bad text, which only the
    // logged error reveals.
    EXPECT_EQ(Helper::String2ColorHex("#FFFFFF"), engine::Color::white());
    EXPECT_EQ(logs.count(engine::LogType::Error), 1u);
}

TEST(HelperTest, ConfigTexts) {
    for (const char* t : {"", "-1", "null", "Null", "NULL"}) EXPECT_FALSE(Helper::IsConfigStringValid(t)) << t;
    for (const char* t : {"nULL", "0", "-2", " null"}) EXPECT_TRUE(Helper::IsConfigStringValid(t)) << t;
    EXPECT_EQ(Helper::StringClone("abc"), "abc");
    EXPECT_TRUE(Helper::StringStartWith("prefix_x", "prefix"));
    EXPECT_TRUE(Helper::StringStartWith("x", ""));
    EXPECT_FALSE(Helper::StringStartWith("pre", "prefix"));
    EXPECT_FALSE(Helper::StringStartWith("Prefix", "prefix"));
    // A part needs exactly one equals sign: bad has none and c=3=4 has two, so both are dropped.
    // The first value of a repeated key wins, leaving a at 1, and an empty key is accepted.
    const auto params = Helper::GetUrlParmDict("a=1&b=2&bad&c=3=4&a=9&=5");
    EXPECT_EQ(params, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"", "5"}}));
}

TEST(HelperTest, AmountsAndWidths) {
    struct Case {
        int64_t count;
        const char* text;
    };
    for (const Case& c : {Case{9999, "9999"}, Case{10000, "10K"}, Case{10999, "10K"}, Case{12345, "12K"},
                          Case{1234567, "1234K"}, Case{-5, "-5"}}) {
        EXPECT_EQ(Helper::FormatAmount(c.count), c.text);
    }
    EXPECT_EQ(Helper::GetCharacterCount("abc"), 3);
    // This is a display width: ASCII counts 1 and each other UTF-16 unit counts 2, giving 1 + 2
    // here.
    EXPECT_EQ(Helper::GetCharacterCount("a\xC3\xA9"), 3);              // é
    EXPECT_EQ(Helper::GetCharacterCount("\xE4\xBD\xA0\xE5\xA5\xBD"), 4);  // 你好
    EXPECT_EQ(Helper::GetCharacterCount("\xF0\x9F\x98\x80"), 4);          // one emoji, two UTF-16 units
}

TEST(HelperTest, SafeFormatFallsBackToTheFormat) {
    testsupport::LogCapture logs;
    const FormatArg args[] = {FormatArg(3), FormatArg("x")};
    EXPECT_EQ(Helper::SafeFormat("{0}-{1}", args), "3-x");
    // A single string argument is itself split at semicolons to fill the placeholders.
    EXPECT_EQ(Helper::SafeFormat("{0}:{1}", "a;b"), "a:b");
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(Helper::SafeFormat("{0} {5}", args), "{0} {5}");
    EXPECT_EQ(Helper::SafeFormat("{0", "a"), "{0");
    EXPECT_EQ(logs.count(engine::LogType::Error), 2u);
}

TEST(HelperTest, Paths) {
    EXPECT_EQ(Helper::GetFileNameFromPath("dir/sub/file.txt"), "file");
    EXPECT_EQ(Helper::GetFileNameFromPath("dir\\a.b.c"), "a.b");
    // The name lies between the last separator and the last dot, so a file without an extension
    // gives an empty text.
    EXPECT_EQ(Helper::GetFileNameFromPath("dir/file"), "");
    EXPECT_EQ(Helper::GetDirFromPath("a\\b/c.txt"), "a/b");
    EXPECT_EQ(Helper::GetDirFromPath("c.txt"), "");
    EXPECT_EQ(Helper::BackDir("a/b/c/d", 2), "a/b");
    EXPECT_EQ(Helper::BackDir("a/b", 0), "a/b");
    EXPECT_EQ(Helper::BackDir("a/b", 3), "");

    test::TempDir dir;
    ASSERT_TRUE(engine::fs::WriteAtomic(dir / "f.bin", std::string("\x01\x02", 2)));
    EXPECT_EQ(Helper::LoadDataFromFile(dir / "f.bin"), (std::vector<uint8_t>{1, 2}));
    testsupport::LogCapture logs;
    EXPECT_FALSE(Helper::LoadDataFromFile(dir / "missing.bin"));
    EXPECT_EQ(logs.count(engine::LogType::Error), 1u);
}

TEST(HelperTest, Angles) {
    struct Case {
        float in, fit, fit2;
    };
    // AngleFit maps into [-180, 180) and AngleFit2 into [0, 360). An input of 180 tells them
    // apart: the first returns -180, the second 180.
    for (const Case& c : {Case{180, -180, 180}, Case{-190, 170, 170}, Case{540, -180, 180}, Case{-30, -30, 330},
                          Case{359, -1, 359}, Case{-180, -180, 180}, Case{720, 0, 0}}) {
        EXPECT_FLOAT_EQ(Helper::AngleFit(c.in), c.fit) << c.in;
        EXPECT_FLOAT_EQ(Helper::AngleFit2(c.in), c.fit2) << c.in;
    }
    // A target axis is shifted by a full turn when that shortens the way: 350 to 10 becomes 370, a
    // turn of 20 instead of -340, and 10 to 350 becomes -10.
    EXPECT_EQ(Helper::GetSmoothEulerDest({350, 0, 10}, {10, 90, 350}), engine::Vector3(370, 90, -10));
    EXPECT_FLOAT_EQ(Helper::Angle2Radian(180), 3.1415927f);
    EXPECT_FLOAT_EQ(Helper::Radian2Angle(3.1415927f), 180);
    EXPECT_FLOAT_EQ(Helper::Distance2D({0, 9, 0}, {3, -9, 4}), 5);
    EXPECT_FALSE(Helper::IsDistanceLonger({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_TRUE(Helper::IsDistanceLonger({0, 0, 0}, {3, 4, 0.1f}, 5));
    EXPECT_EQ(Helper::IgnoreHeight({1, 2, 3}), engine::Vector3(1, 0, 3));
}

TEST(HelperTest, ArgumentsAndCallTexts) {
    // Each slot holds a different kind of content, so the index picks the case. Integers and
    // numeric text read as int; a bool, an empty slot or an index past the end falls back to 0.
    const std::vector<std::any> args{std::any(7), std::any(std::string("12")), std::any(true), std::any(2.5f), std::any(),
                                     std::any(3.0)};
    EXPECT_EQ(Helper::QueryIntArgs(args, 0), 7);
    EXPECT_EQ(Helper::QueryIntArgs(args, 1), 12);
    EXPECT_EQ(Helper::QueryIntArgs(args, 2), 0);
    EXPECT_EQ(Helper::QueryIntArgs(args, 4), 0);
    EXPECT_EQ(Helper::QueryIntArgs(args, 5), 0);  // a double is no integer
    EXPECT_EQ(Helper::QueryIntArgs(args, 99), 0);
    EXPECT_TRUE(Helper::QueryBoolArgs(args, 2));
    EXPECT_FALSE(Helper::QueryBoolArgs(args, 0));
    EXPECT_EQ(Helper::QueryFloatArgs(args, 3), 2.5f);
    EXPECT_EQ(Helper::QueryFloatArgs(args, 5), 0.0f);
    EXPECT_EQ(Helper::NewArgList(args, 4).size(), 2u);
    EXPECT_TRUE(Helper::NewArgList(args, 6).empty());
    EXPECT_TRUE(Helper::NewStringList({"a"}, -1).empty());
    EXPECT_EQ(Helper::NewStringList({"a", "b", "c"}, 1), (std::vector<std::string>{"b", "c"}));

    EXPECT_EQ(Helper::GetFuncName("Move( 1, 2 )"), "Move");
    EXPECT_EQ(Helper::GetFuncParams("Move( 1, 2 )"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Helper::GetFuncName(" Do It ()"), "DoIt");
    EXPECT_TRUE(Helper::GetFuncParams("Do()").empty());
    EXPECT_TRUE(Helper::GetFuncParams("").empty());
    // Nested calls are not understood: the inner opening bracket vanishes and the text after the
    // first closing one is lost.
    EXPECT_EQ(Helper::GetFuncParams("f(a(b, c) d)"), (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(Helper::GetClassName("Item_#2.asset"), "Item.asset");
    EXPECT_EQ(Helper::GetClassName("Item_#2"), "Item");
    EXPECT_EQ(Helper::GetClassName("Item"), "");
}

TEST(HelperTest, MergerArray) {
    const std::vector<int> a{1, 2}, b{3};
    EXPECT_EQ(Helper::MergerArray(a, b), (std::vector<int>{1, 2, 3}));
    // With pointers, one null side empties the result; the other array is not returned alone.
    EXPECT_TRUE(Helper::MergerArray<int>(&a, nullptr).empty());
    EXPECT_TRUE(Helper::MergerArray<int>(nullptr, &b).empty());
}

TEST(NumberParseTest, ExpandExponent) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The decimal point is moved within the text, so digits survive unrounded: 1.50E-3 keeps its
    // trailing zero as 0.00150.
    for (const Case& c : {Case{"1E-05", "0.00001"}, Case{"1.5E+10", "15000000000"}, Case{"-2.5e-3", "-0.0025"},
                          Case{"1.50E-3", "0.00150"}, Case{"12E0", "12"}}) {
        EXPECT_EQ(ExpandExponent(c.in).value_or("?"), c.out) << c.in;
    }
    EXPECT_FALSE(ExpandExponent("abc"));
}

}  // namespace
}  // namespace vantor
