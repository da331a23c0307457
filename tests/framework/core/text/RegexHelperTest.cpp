#include "framework/core/text/RegexHelper.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using testsupport::LogCapture;

namespace vantor {
namespace {

TEST(RegexHelperTest, ReplacesRegisteredPlaceholders) {
    RegexHelper helper;
    EXPECT_EQ(helper.ProcessString("You won <coin> coins"), "You won <coin> coins");  // fresh instance
    int calls = 0;
    helper.RegisterKeyProcess("<coin>", [&] {
        ++calls;
        return std::string("250");
    });
    struct Case {
        const char* raw;
        const char* expected;
    };
    const Case cases[] = {
        {"You won <coin> coins", "You won 250 coins"},
        {"<coin>/<coin>", "250/250"},
        {"<gem> and <coin>", "<gem> and 250"},
        {"<a> x > y", "<a> x > y"},  // one match "<a> x >", not registered
        {"<<coin>", "<250"},
        {"no placeholders", "no placeholders"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(helper.ProcessString(c.raw), c.expected) << c.raw;
    calls = 0;
    helper.ProcessString("<coin>/<coin>");
    EXPECT_EQ(calls, 2);  // once per match, though the first replaced both
}

TEST(RegexHelperTest, WholeSpanWithInnerCloseBracketIsTheKey) {
    RegexHelper helper;
    helper.RegisterKeyProcess("<a> x >", [] { return std::string("!"); });
    helper.RegisterKeyProcess("<a>", [] { return std::string("?"); });
    EXPECT_EQ(helper.ProcessString("<a> x > y"), "! y");
}

TEST(RegexHelperTest, EmptyValueRemovesAndRegistrationRules) {
    testsupport::LogCapture logs;
    RegexHelper helper;
    helper.RegisterKeyProcess("<coin>", [] { return std::string("1"); });
    helper.RegisterKeyProcess("<coin>", [] { return std::string("2"); });
    EXPECT_EQ(logs.countContaining("Already Register Key Process:<coin>"), 1u);
    EXPECT_EQ(helper.Key2Value("<coin>"), "1");
    EXPECT_EQ(helper.Key2Value("<none>"), "<none>");
    helper.RegisterKeyProcess("<gone>", [] { return std::string(); });
    EXPECT_EQ(helper.ProcessString("a<gone>b"), "ab");
    helper.UnRegisterKeyProcess("<coin>");
    helper.UnRegisterKeyProcess("<never>");
    EXPECT_EQ(helper.ProcessString("<coin>"), "<coin>");
    helper.RemoveAllKeyProcess();
    EXPECT_EQ(helper.ProcessString("a<gone>b"), "a<gone>b");
}

}  // namespace
}  // namespace vantor
