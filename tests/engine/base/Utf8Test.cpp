// The one UTF-8 reading: well-formed characters, and how each kind of malformed text is cut into
// pieces (one character each, one U+FFFD each when repaired).
#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

namespace utf8 = engine::utf8;

TEST(Utf8, CharactersAndMalformedPiecesAreCountedAndRepairedAlike) {
    struct Case {
        const char* name;
        std::string text;
        size_t count;
        std::string repaired;
    };
    // U+FFFD, the replacement character, in its three UTF-8 bytes.
    const std::string R = "\xEF\xBF\xBD";
    // A sequence cut short counts as one piece as long as its bytes could have begun a character,
    // so E2 82 is one. In E0 80 AF the 80 may not follow E0, so each byte stands alone and the
    // count is 3.
    const Case cases[] = {
        {"empty", "", 0, ""},
        {"ascii", "abc", 3, "abc"},
        {"two to four bytes", "\xC3\xA4\xE2\x9C\x93\xF0\x9F\x98\x80", 3, "\xC3\xA4\xE2\x9C\x93\xF0\x9F\x98\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", 1, "\xF4\x8F\xBF\xBF"},
        {"lone continuation", "a\x80" "b", 3, "a" + R + "b"},
        {"invalid lead bytes", "\xC0\xC1\xF5\xFF", 4, R + R + R + R},
        {"overlong two bytes", "\xC0\xAF", 2, R + R},
        {"overlong three bytes", "\xE0\x80\xAF", 3, R + R + R},
        {"overlong four bytes", "\xF0\x80\x80\xAF", 4, R + R + R + R},
        {"surrogate", "\xED\xA0\x80", 3, R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4, R + R + R + R},
        {"cut at the end", "a\xE2\x82", 2, "a" + R},
        {"cut before ascii", "\xF0\x9F\x98" "a", 2, R + "a"},
        {"cut before a lead", "\xE2\x82\xC3\xA4", 2, R + "\xC3\xA4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::Count(c.text), c.count);
        EXPECT_EQ(utf8::Repair(c.text), c.repaired);
        EXPECT_EQ(utf8::Count(c.repaired), c.count) << "a repaired piece is one character";
    }
}

TEST(Utf8, DecodesPrefixesAndEncodes) {
    // Byte offsets: a at 0, the two-byte letter at 1, the cut sequence E2 82 at 3, and b at 5.
    const std::string s = "a\xC3\xA4\xE2\x82" "b";
    EXPECT_EQ(utf8::At(s, 1).codePoint, U'\u00E4');
    EXPECT_EQ(utf8::At(s, 1).length, 2u);
    EXPECT_FALSE(utf8::At(s, 3).valid);
    EXPECT_EQ(utf8::At(s, 3).length, 2u);
    EXPECT_EQ(utf8::Prefix(s, 2), "a\xC3\xA4");
    // Prefix counts characters, not bytes, and copies a malformed piece unrepaired: three
    // characters are 1 + 2 + 2 = 5 bytes. A count past the end gives the whole text.
    EXPECT_EQ(utf8::Prefix(s, 3), "a\xC3\xA4\xE2\x82");
    EXPECT_EQ(utf8::Prefix(s, 99), s);

    std::string out;
    // The last two values, a surrogate and one past U+10FFFF, cannot be encoded, so each is
    // appended as U+FFFD.
    for (char32_t c : {U'A', U'\u00E4', U'\u2713', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}}) utf8::Append(out, c);
    EXPECT_EQ(out, "A\xC3\xA4\xE2\x9C\x93\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
    for (size_t i = 0, n = 0; i < out.size(); i += utf8::At(out, i).length, ++n)
        EXPECT_TRUE(utf8::At(out, i).valid) << n;
}
