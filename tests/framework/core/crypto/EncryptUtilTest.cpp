/*
 * Checks ciphers, digests, hex, Base64 and gzip helpers against fixed expected values, by round
 * trips and with broken input. Operations that can fail return an optional, so a bad key, damaged
 * text or incomplete data gives an empty result and not an exception or a partial value. The fixed
 * values pin the stored format: a change that still round-trips but alters the bytes would make
 * existing data unreadable. The cipher families treat short keys differently, which is why each
 * has its own key checks.
 */
#include <gtest/gtest.h>

#include "framework/core/crypto/EncryptUtil.h"

using vantor::Bytes;
using vantor::EncryptUtil;

namespace {
const char* kKey = "pbmtulqrvah";
const char* kIv = "hgfoytnmlrp";
// Takes ints and converts each one, so byte lists can be written without a cast per value; values
// must lie in 0 to 255 to survive unchanged.
Bytes B(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v) b.push_back(static_cast<uint8_t>(x));
    return b;
}
}  // namespace

// A phrase becomes a key as its Base64 text in upper case: 11 bytes give 16 characters, the key
// size of AES-128.
TEST(EncryptUtil, SaveCipherMatchesTheFileFormatExactly) {
    // Independent reference: openssl enc -aes-128-cbc with the keys formed from the phrases.
    EXPECT_EQ(*EncryptUtil::FormatByte(kKey), Bytes({'C', 'G', 'J', 'T', 'D', 'H', 'V', 'S', 'C', 'X', 'J', '2', 'Y', 'W', 'G', '='}));
    EXPECT_EQ(*EncryptUtil::AesStr("", kKey, kIv), "vgicGN2kmZiiveOwqWpVHA==");
    // The 18 characters are padded to two 16-byte blocks, and those 32 bytes become 44 Base64
    // characters.
    EXPECT_EQ(*EncryptUtil::AesStr(R"({"a":1,"name":"x"})", kKey, kIv), "L5c7duiw+4807d+KPG0yoCg8qcEl7qyfBi2mHPqRQag=");

    // Covers a text with nothing but padding, one with multi-byte characters and one of many
    // blocks.
    for (std::string text : {std::string(), std::string("{\"k\":\"värde ✓\"}"), std::string(1000, 'x')}) {
        const auto c = EncryptUtil::AesStr(text, kKey, kIv);
        ASSERT_TRUE(c);
        EXPECT_EQ(*EncryptUtil::UnAesStr(*c, kKey, kIv), text);
    }
}

TEST(EncryptUtil, SaveCipherFailuresAreFailures) {
    const std::string c = *EncryptUtil::AesStr(R"({"a":1,"name":"x"})", kKey, kIv);
    std::string why;
    // The text is valid Base64 and whole blocks, so the wrong key is noticed only when the padding
    // is checked after decryption. The last argument receives the reason.
    EXPECT_FALSE(EncryptUtil::UnAesStr(c, "otherphrase", kIv, &why));
    EXPECT_NE(why.find("padding"), std::string::npos);
    EXPECT_FALSE(EncryptUtil::UnAesStr("not base64!", kKey, kIv));
    EXPECT_FALSE(EncryptUtil::UnAesStr("", kKey, kIv));
    EXPECT_FALSE(EncryptUtil::UnAesStr("AAAA", kKey, kIv));  // not whole blocks
    // 9 bytes give 12 Base64 characters: too short; 10 bytes give exactly 16.
    EXPECT_FALSE(EncryptUtil::AesStr("x", "123456789", kIv));
    // The second phrase is formed into bytes by the same rule as the key, so nine characters are
    // too few here as well.
    EXPECT_FALSE(EncryptUtil::UnAesStr(c, kKey, "123456789"));
    EXPECT_TRUE(EncryptUtil::AesStr("x", "1234567890", kIv));
    // Key material never shows up in a reason.
    EXPECT_EQ(why.find(kKey), std::string::npos);
}

TEST(EncryptUtil, DigestsAndHmacsAreUpperCaseHex) {
    struct Row {
        std::string got, expected;
    };
    // Hex doubles the digest size: 16 bytes of MD5 are 32 characters and 48 bytes of SHA-384 are
    // 96. The comparison is exact, so lower-case output would fail.
    const Row rows[] = {
        {EncryptUtil::Md532("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {EncryptUtil::Md532("abc", "x"), "D7EFC22754A7D4D94D87B572AB41BCFE"},  // digest of abc『x』
        {EncryptUtil::Sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {EncryptUtil::Sha256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {EncryptUtil::Sha512("abc"),
         "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
        {EncryptUtil::HmacMd5("hello", "key"), "04130747AFCA4D79E32E87CF2104F087"},
        {EncryptUtil::HmacSha1("hello", "key"), "B34CEAC4516FF23A143E61D79D0FA7A4FBE5F266"},
        {EncryptUtil::HmacSha256("hello", "key"), "9307B3B915EFB5171FF14D8CB55FBCC798C6C0EF1456D66DED1A6AA723A58B7B"},
        {EncryptUtil::HmacSha384("hello", "key"),
         "EACBAD575C301FA68AFB26DAE48B25BF5CD42FD08ED28C08C274CE62DF7928F01249976CD8AAF1AB0681D3ACCEDC9543"},
        {EncryptUtil::HmacSha512("hello", "key"),
         "FF06AB36757777815C008D32C8E14A705B4E7BF310351A06A23B612DC4C7433E7757D20525A5593B71020EA2EE162D2311B247E9855862B270122419652C0C92"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.expected);
}

TEST(EncryptUtil, DesReportsFailuresAsFailures) {
    // Five characters are padded to one 8-byte block, written as eight hex pairs with dashes
    // between them.
    EXPECT_EQ(*EncryptUtil::Des("hello", "12345678", "abcdefgh"), "7A-31-1C-BA-61-88-52-3E");
    EXPECT_EQ(*EncryptUtil::Des("hello", "12345678-longer", "abcdefgh-x"), "7A-31-1C-BA-61-88-52-3E");  // cut to 8
    EXPECT_EQ(*EncryptUtil::UnDes("7A-31-1C-BA-61-88-52-3E", "12345678", "abcdefgh"), "hello");
    EXPECT_FALSE(EncryptUtil::Des("hello", "1234567", "abcdefgh"));  // 7-character key
    EXPECT_FALSE(EncryptUtil::Des("hello", "12345678", "abc"));
    // In order: nothing at all, a dangling dash, a digit that is not hex, missing dashes, and two
    // bytes where a whole block of eight is needed.
    for (const char* bad : {"", "7A-", "7A-31-1C-BA-61-88-52-3G", "7A311CBA6188523E", "7A-31"})
        EXPECT_FALSE(EncryptUtil::UnDes(bad, "12345678", "abcdefgh")) << bad;
    EXPECT_FALSE(EncryptUtil::UnDes("7A-31-1C-BA-61-88-52-3E", "87654321", "abcdefgh"));
}

TEST(EncryptUtil, OtherCiphersRoundTripAndRefuseBadKeys) {
    EXPECT_EQ(*EncryptUtil::AesStr_EPHU("hello", "key", ""), "5E27050B59C889FEE9F953137259BF6B");
    EXPECT_EQ(*EncryptUtil::UnAesStr_EPHU("5E27050B59C889FEE9F953137259BF6B", "key", ""), "hello");
    // This family accepts a key of three characters, but the third argument must be empty or 16
    // characters long; eight are refused.
    EXPECT_FALSE(EncryptUtil::AesStr_EPHU("hello", "key", "short-iv"));
    EXPECT_TRUE(EncryptUtil::AesStr_EPHU("hello", "key", "0123456789abcdef"));
    // One digit short: 31 hex digits cannot form whole bytes.
    EXPECT_FALSE(EncryptUtil::UnAesStr_EPHU("5E27050B59C889FEE9F953137259BF6", "key", ""));

    const Bytes data = B({1, 2, 3, 250});
    // Short keys are accepted here too. Four bytes of data are padded to one block of 16.
    const auto enc = EncryptUtil::AesByte(data, "k", "iv");
    ASSERT_TRUE(enc);
    EXPECT_EQ(enc->size(), 16u);
    EXPECT_EQ(*EncryptUtil::UnAesByte(*enc, "k", "iv"), data);
    EXPECT_FALSE(EncryptUtil::UnAesByte(*enc, "other", "iv"));
    // Three bytes are not a whole block, so this is refused whatever the key.
    EXPECT_FALSE(EncryptUtil::UnAesByte(B({1, 2, 3}), "k", "iv"));

    // The compressed text has to fit into the plain length rounded up to a multiple of 128; a long
    // run of one letter compresses far below that.
    const std::string text = "gzip inside AES, " + std::string(300, 'z');
    const auto cbc = EncryptUtil::AESEncrypt_CBC(text, "0123456789abcdef", "fedcba9876543210");
    ASSERT_TRUE(cbc);
    EXPECT_EQ(cbc->size(), 384u);  // 317 characters rounded up to a multiple of 128
    EXPECT_EQ(*EncryptUtil::AESDecrypt_CBC(*cbc, "0123456789abcdef", "fedcba9876543210"), text);
    EXPECT_FALSE(EncryptUtil::AESEncrypt_CBC(text, "short", "fedcba9876543210"));
    EXPECT_FALSE(EncryptUtil::AESEncrypt_CBC("", "0123456789abcdef", "fedcba9876543210"));  // no room for gzip
    // Only the last character of the key differs, which is enough to make decryption fail.
    EXPECT_FALSE(EncryptUtil::AESDecrypt_CBC(*cbc, "0123456789abcdeX", "fedcba9876543210"));
}

TEST(EncryptUtil, HexBase64AndGzipHandleEdges) {
    EXPECT_EQ(EncryptUtil::ToHexString({}), "");
    EXPECT_EQ(EncryptUtil::ToHexString(B({0, 10, 255})), "000AFF");
    // Spaces are skipped and both letter cases are read, although ToHexString writes upper case
    // only.
    EXPECT_EQ(*EncryptUtil::StrToHexByte("0A 1b"), B({10, 27}));
    EXPECT_FALSE(EncryptUtil::StrToHexByte("ABC"));
    EXPECT_FALSE(EncryptUtil::Str2Bytes("zz"));
    // The format is applied to each byte, so 1 keeps its leading zero. "{1}" asks for a second
    // argument that does not exist and is refused.
    EXPECT_EQ(*EncryptUtil::Bytes2Str(B({1, 255}), "{0:X2}"), "01FF");
    EXPECT_FALSE(EncryptUtil::Bytes2Str(B({1}), "{1}"));

    // Lengths 0 to 4 cover each padding case: one byte left over needs two '=' signs, two need
    // one, and a full group of three needs none.
    const std::pair<const char*, const char*> b64[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
    for (auto [plain, coded] : b64) {
        EXPECT_EQ(EncryptUtil::Base64(std::string_view(plain)), coded);
        EXPECT_EQ(*EncryptUtil::UnBase64(coded), plain);
    }
    // Line breaks inside the text are skipped, as wrapped Base64 contains them.
    EXPECT_EQ(*EncryptUtil::UnBase64("Zm9v\r\nYg=="), "foob");
    // In order: an incomplete group, too much padding, data after the padding, characters outside
    // the alphabet, and padding in the middle of a group.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "@@@@", "Zm=v"}) EXPECT_FALSE(EncryptUtil::UnBase64(bad)) << bad;

    const std::string text(5000, 'q');
    const Bytes z = EncryptUtil::Compress(text);
    EXPECT_LT(z.size(), text.size());
    EXPECT_EQ(*EncryptUtil::Decompress(z), text);
    // Half a stream can still yield some text, but it has no proper end and must count as a
    // failure.
    EXPECT_FALSE(EncryptUtil::Decompress(Bytes(z.begin(), z.begin() + static_cast<long>(z.size() / 2))));
    EXPECT_FALSE(EncryptUtil::Decompress(B({1, 2, 3})));
    // The second argument caps the output size: 5000 characters exceed 100, so the result is empty
    // and not cut short.
    EXPECT_FALSE(EncryptUtil::Decompress(z, 100));  // expands beyond the limit
}
