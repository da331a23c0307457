// The save file's encoding steps, checked against independent references: the compact JSON
// text against nlohmann's own dump, and the AES + Base64 text against a one-shot OpenSSL run.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cmath>
#include <limits>
#include <random>

#include "framework/core/crypto/EncryptUtil.h"
#include "framework/core/serialization/SerializeHelper.h"

using nlohmann::json;
using vantor::EncryptUtil;
using vantor::SerializeHelper;

namespace {

// An indent of -1 gives the compact form, and false leaves non-ASCII text as UTF-8 instead of
// escaping it. The replace handler puts U+FFFD in place of broken UTF-8, where the default handler
// would throw on the damaged strings used below.
std::string Reference(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Builds a random tree for comparing the two encoders. Below depth 3 the draw covers only the
// seven scalar cases, so arrays and objects stop there and the recursion must end.
json RandomValue(std::mt19937& rng, int depth) {
    // Mixes quotes, backslashes, control characters and multi-byte text with invalid UTF-8: a
    // stray byte, two sequences cut short and an overlong form.
    static const std::vector<std::string> texts = {
        "", "plain", "say \"hi\"", "back\\slash", "tab\there", "line\nbreak", "\x01\x1f", "del\x7f",
        "värde", "✓ ok", "😀", "\xff", "\xc3", "\xe2\x82", "\xc0\xaf", "mixed \"ä\"\\\n", "/slash/"};
    const int kind = static_cast<int>(rng() % (depth > 3 ? 7 : 9));
    switch (kind) {
        case 0: return nullptr;
        case 1: return rng() % 2 == 0;
        // The generator yields 32 bits, so subtracting 2^31 spreads the value over -2147483648 to
        // 2147483647.
        case 2: return static_cast<int64_t>(rng()) - (int64_t{1} << 31);
        case 3: return static_cast<uint64_t>(rng()) << 32 | rng();
        // Whole numbers from -50000 to 49999 scaled by 2^-20 to 2^19, which gives fractions with
        // long decimal forms as well as large integral doubles.
        case 4: return std::ldexp(static_cast<double>(rng() % 100000) - 50000.0, static_cast<int>(rng() % 40) - 20);
        case 5:
        case 6: return texts[rng() % texts.size()];
        case 7: {
            json a = json::array();
            for (int n = static_cast<int>(rng() % 6); n > 0; --n) a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            json o = json::object();
            for (int n = static_cast<int>(rng() % 6); n > 0; --n)
                o[texts[rng() % texts.size()] + std::to_string(rng() % 3)] = RandomValue(rng, depth + 1);
            return o;
        }
    }
}

// AES-128-CBC with PKCS7 in one call, then Base64: the save cipher without any chunking.
std::string OneShotCipher(const std::string& text, const char* keyPhrase, const char* ivPhrase) {
    // OpenSSL reads 16 bytes from each of these, the key size of AES-128 and the size of one block
    // for the IV.
    const auto key = EncryptUtil::FormatByte(keyPhrase), iv = EncryptUtil::FormatByte(ivPhrase);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding adds between 1 and 16 bytes, so 32 spare bytes leave room for the last block.
    std::vector<uint8_t> out(text.size() + 32);
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key->data(), iv->data());
    EVP_EncryptUpdate(ctx, out.data(), &n1, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    // Writes the padded last block behind what the update produced. A 16-byte text gives n1 = 16
    // and n2 = 16, since a full block still gets a whole block of padding.
    EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    return EncryptUtil::Base64(std::span<const uint8_t>(out));
}

}  // namespace

TEST(SaveEncoding, CompactTextIsExactlyNlohmannsDump) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values where two encoders tend to differ: the integer limits, negative zero, the smallest
    // double, broken UTF-8 and empty keys. NaN and the infinities have no JSON form and are dumped
    // as null, and a binary value becomes an object with its bytes and subtype.
    const std::vector<json> cases = {
        json::object(), json::array(), nullptr, true, false, 0, -1,
        std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), std::numeric_limits<uint64_t>::max(),
        0.1, 1.0, -0.0, 1e300, 5e-324, 123456789.125, nan, inf, -inf,
        "", "quote \" and backslash \\", "controls \b\f\n\r\t\x01\x1f and del \x7f", "ä✓😀",
        "bad \xff utf8", "cut \xe2\x82", "overlong \xc0\xaf",
        json::binary({1, 2, 3}, 7),
        {{"z", 1}, {"a", {{"nested", json::array({1, "x", nullptr, json::object()})}}}, {"ä-key", "v"}, {"k\"q", 2}},
        json::array({json::array(), json::array({json::array()}), json::object({{"", ""}})}),
    };
    for (const json& j : cases) {
        SCOPED_TRACE(Reference(j));
        EXPECT_EQ(SerializeHelper::CompactJsonText(j), Reference(j));
        // The second argument must not show in the text. The same result is expected with the
        // default, with 65536 here and with 16 for the big document.
        EXPECT_EQ(SerializeHelper::CompactJsonText(j, 1 << 16), Reference(j));
    }

    // The fixed seed makes each run draw the same documents, so a failing number can be
    // reproduced.
    std::mt19937 rng(20240601);
    for (int i = 0; i < 300; ++i) {
        const json j = RandomValue(rng, 0);
        ASSERT_EQ(SerializeHelper::CompactJsonText(j), Reference(j)) << "document " << i;
    }

    // A document of the size of a player's save, with the content form built on it.
    json big = json::object();
    for (int i = 0; i < 3000; ++i) big["task" + std::to_string(i)] = {{"id", i}, {"stamp", "1767225600000"}, {"ok", i % 2 == 0}};
    EXPECT_EQ(SerializeHelper::CompactJsonText(big, 16), Reference(big));
    EXPECT_EQ(*SerializeHelper::EncodeJsonContent(big, false), Reference(big));
}

TEST(SaveEncoding, CipherTextIsTheSameForEveryLengthAroundItsPieceSize) {
    const char* key = "pbmtulqrvah";
    const char* iv = "hgfoytnmlrp";
    // 3072 is a multiple of both the 16-byte cipher block and the 3-byte Base64 group. One byte
    // either side of it, and of its double, shows an error in carrying leftovers from one piece to
    // the next. 50965 adds a long text that ends 5 bytes into a block.
    for (size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{47}, size_t{3071}, size_t{3072}, size_t{3073},
                     size_t{3088}, size_t{6143}, size_t{6144}, size_t{6145}, size_t{50965}}) {
        std::string text(n, '\0');
        // Fills the text with printable characters from '!' to 'z'. The pattern repeats after 90
        // characters, which is no multiple of 16, so neighbouring blocks differ.
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('!' + (i * 7919) % 90);
        SCOPED_TRACE(n);
        const auto cipher = EncryptUtil::AesStr(text, key, iv);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(*cipher, OneShotCipher(text, key, iv));
        // Padding rounds up to the next block and adds a whole one when the text already fits,
        // then Base64 turns each started group of 3 into 4 characters. For 15 bytes that is 16,
        // then 24; for 16 bytes it is 32, then 44.
        EXPECT_EQ(cipher->size(), ((n / 16 + 1) * 16 + 2) / 3 * 4);
        EXPECT_EQ(*EncryptUtil::UnAesStr(*cipher, key, iv), text);
    }
}
