/*
 * Turns text and bytes into cipher text, digests, hex, Base64 and gzip, and back where that is
 * possible, on top of OpenSSL and zlib. The cipher methods first shape key and IV, then hand the
 * data to Crypt for one whole run; AesStr drives its own context and uses Crypt only as a
 * fallback. The encrypt and decrypt halves of a pair must shape key and IV alike and agree on
 * padding and text form, so a change to one half needs the same change in the other and makes data
 * already written unreadable. Ciphers and decoders report failure as nullopt. Nothing is kept
 * between calls except the fetched save cipher and the Base64 decoding table.
 */
#include "framework/core/crypto/EncryptUtil.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>

#include "framework/core/text/Format.h"

namespace vantor {

namespace {

// The span borrows the text's memory, so the text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
std::string AsText(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Frees the context on every return path of its user; OpenSSL accepts null here, so a failed
// allocation needs no special case.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// One whole cipher run. `key` and `iv` must have the cipher's sizes (checked by the callers).
std::optional<Bytes> Crypt(const EVP_CIPHER* cipher, bool encrypt, bool padding, std::span<const uint8_t> key,
                           std::span<const uint8_t> iv, std::span<const uint8_t> in) {
    CipherCtx c;
    if (!c.ctx) return std::nullopt;
    // An empty IV is passed as null, which is how the ECB callers run through the same function.
    if (EVP_CipherInit_ex(c.ctx, cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // With padding off, the final step fails unless the input was whole blocks.
    EVP_CIPHER_CTX_set_padding(c.ctx, padding ? 1 : 0);
    // Encrypting with padding adds at most one block: 16 bytes under AES become 32, and the buffer
    // has 33.
    Bytes out(in.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)) + 1);
    int n1 = 0, n2 = 0;
    // Empty input skips the update and n1 stays 0; a padded encryption then still yields one
    // block, made of padding alone, in the final step.
    if (!in.empty() && EVP_CipherUpdate(c.ctx, out.data(), &n1, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    // The last block goes directly behind the n1 bytes already written. In a padded decryption
    // this is where the padding is checked, so a wrong key usually shows up here.
    if (EVP_CipherFinal_ex(c.ctx, out.data() + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

// Uppercase, two digits a byte, with the separator only between bytes: 0A and FF with "-" give
// "0A-FF".
std::string Hex(std::span<const uint8_t> b, const char* sep = "") {
    static const char* kDigits = "0123456789ABCDEF";
    std::string s;
    s.reserve(b.size() * (2 + std::strlen(sep)));
    for (size_t i = 0; i < b.size(); ++i) {
        if (i && *sep) s += sep;
        s.push_back(kDigits[b[i] >> 4]);
        s.push_back(kDigits[b[i] & 15]);
    }
    return s;
}

std::string Digest(const EVP_MD* md, std::string_view value) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(value.data(), value.size(), out, &len, md, nullptr);
    return Hex({out, len});
}

std::string Hmac(const EVP_MD* md, std::string_view value, std::string_view key) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // An empty view may carry a null pointer, so the address of this byte is passed instead, with
    // length 0; the byte itself is not part of the key.
    static const unsigned char kEmpty = 0;
    HMAC(md, key.empty() ? static_cast<const void*>(&kEmpty) : static_cast<const void*>(key.data()), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(value.data()), value.size(), out, &len);
    return Hex({out, len});
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Bytes> HexPairs(std::string_view text) {
    std::string s;
    // Spaces are dropped before pairing, wherever they stand: "0A FF" and "0 AFF" both give 0A,
    // FF. Other white space is kept and fails as a digit below.
    for (char c : text)
        if (c != ' ') s.push_back(c);
    // Empty text passes this test and gives an empty result, not a failure; callers that need data
    // check for it themselves.
    if (s.size() % 2 != 0) return std::nullopt;
    Bytes out(s.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return out;
}

// Number of UTF-16 code units of a UTF-8 text (a 4-byte sequence makes a surrogate pair).
size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes belong to a character already counted at its lead byte.
        if ((c & 0xC0u) == 0x80u) continue;
        n += (c >= 0xF0u) ? 2 : 1;
    }
    return n;
}

// The text padded on the right with spaces to `chars` UTF-16 units, then its first `bytes` bytes.
Bytes PaddedKey(std::string_view text, size_t chars, size_t bytes) {
    std::string s(text);
    const size_t len = Utf16Length(text);
    // The padding is counted in characters but the cut is made in bytes. For 16 and 16, "abc" gets
    // 13 spaces; "éé" is 4 bytes but 2 units, gets 14 spaces and is cut from 18 bytes to 16.
    if (len < chars) s.append(chars - len, ' ');
    return Bytes(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(bytes));
}

// The first 8 characters of the text as ASCII bytes ('?' for anything else).
Bytes DesKey(std::string_view text) {
    Bytes out;
    size_t i = 0;
    while (i < text.size() && out.size() < 8) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        // The lead byte tells how many bytes the character takes, so that it is stepped over
        // whole: "pässword1" gives the eight bytes "p?ssword".
        if (c >= 0xF0u) len = 4;
        else if (c >= 0xE0u) len = 3;
        else if (c >= 0xC0u) len = 2;
        out.push_back(c < 0x80u ? c : static_cast<uint8_t>('?'));
        if (len == 4) {
            // The size is tested again because the first '?' may have been the eighth byte.
            if (out.size() < 8) out.push_back('?');  // a surrogate pair is two characters
        }
        i += len;
    }
    return out;
}

// Single DES as three-key DES with three equal keys, which the default provider offers.
std::optional<Bytes> DesCrypt(bool encrypt, std::string_view keyVal, std::string_view ivVal,
                              std::span<const uint8_t> in) {
    const Bytes key = DesKey(keyVal), iv = DesKey(ivVal);
    // DesKey cuts long text to 8 bytes but does not pad short text, so a key or IV under 8
    // characters is refused here.
    if (key.size() != 8 || iv.size() != 8) return std::nullopt;
    Bytes key3;
    // Three-key DES encrypts, decrypts and encrypts again; with equal keys the first two steps
    // cancel out and single DES remains.
    for (int i = 0; i < 3; ++i) key3.insert(key3.end(), key.begin(), key.end());
    return Crypt(EVP_des_ede3_cbc(), encrypt, true, key3, iv, in);
}

// The position of a character is its 6-bit value. Encoding indexes this table and UnBase64Bytes
// builds its reverse table from it, so both directions follow its order.
const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 of n bytes into o, with "=" padding; returns the end of what was written
// ((n + 2) / 3 * 4 characters).
char* Base64Into(const uint8_t* p, size_t n, char* o) {
    size_t i = 0;
    // Written as i + 2 < n because n - 2 would wrap around for n below 2. "Man" is 4D 61 6E, which
    // splits into 19, 22, 5, 46 and gives "TWFu".
    for (; i + 2 < n; i += 3, o += 4) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        o[0] = kB64[(v >> 18) & 63];
        o[1] = kB64[(v >> 12) & 63];
        o[2] = kB64[(v >> 6) & 63];
        o[3] = kB64[v & 63];
    }
    // One or two bytes are left over, and the missing ones count as zero bits: "M" gives "TQ==",
    // "Ma" gives "TWE=".
    if (i < n) {
        const uint32_t v = (uint32_t{p[i]} << 16) | (i + 1 < n ? uint32_t{p[i + 1]} << 8 : 0);
        o[0] = kB64[(v >> 18) & 63];
        o[1] = kB64[(v >> 12) & 63];
        o[2] = i + 1 < n ? kB64[(v >> 6) & 63] : '=';
        o[3] = '=';
        o += 4;
    }
    return o;
}

// The save cipher, looked up in the provider once rather than at every initialisation.
const EVP_CIPHER* Aes128Cbc() {
    // The static initialiser runs on the first call only, and the fetched cipher is kept for the
    // rest of the run. If the fetch fails, the built-in cipher object is used instead.
    static const EVP_CIPHER* fetched = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return fetched ? fetched : EVP_aes_128_cbc();
}

}  // namespace

// ---- AES string cipher ---------------------------------------------------------------------

std::optional<Bytes> EncryptUtil::FormatByte(std::string_view phrase) {
    // The key material is the Base64 text itself, not the bytes it stands for. Sixteen characters
    // need a phrase of at least 10 bytes, and they come from its first 12.
    std::string b = Base64(phrase);
    if (b.size() < 16) return std::nullopt;
    b.resize(16);
    // Only a to z change, independent of locale: "abcdefghij" encodes to "YWJjZGVmZ2hpag==" and
    // becomes "YWJJZGVMZ2HPAG==".
    for (char& c : b)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return Bytes(b.begin(), b.end());
}

std::optional<std::string> EncryptUtil::AesStr(std::string_view value, std::string_view keyVal,
                                               std::string_view ivVal) {
    const auto key = FormatByte(keyVal), iv = FormatByte(ivVal);
    if (!key || !iv) return std::nullopt;
    // Encrypted and encoded piece by piece straight into the result: the save documents are
    // tens of kilobytes, and a separate cipher-text buffer would be one more large allocation
    // and pass. A piece is whole AES blocks and whole Base64 groups, so the pieces' encodings
    // join into the encoding of the whole cipher text.
    constexpr size_t kPiece = 3072;
    // 3072 bytes are 192 AES blocks and 1024 Base64 groups, so a full piece becomes 4096
    // characters with no "=" in the middle of the result.
    static_assert(kPiece % 16 == 0 && kPiece % 3 == 0);
    CipherCtx c;
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, Aes128Cbc(), nullptr, key->data(), iv->data()) != 1)
        return std::nullopt;
    // A value of 32 bytes gives 48 bytes of cipher text, because a whole padding block is added,
    // and so 64 characters.
    const size_t cipherSize = (value.size() / 16 + 1) * 16;  // PKCS7 always adds 1 to 16 bytes
    std::string out((cipherSize + 2) / 3 * 4, '=');
    char* o = out.data();
    // The last piece may be a full 3072 bytes, and its padding block then needs the extra 16.
    uint8_t buf[kPiece + 16];
    const auto* in = reinterpret_cast<const uint8_t*>(value.data());
    size_t left = value.size();
    // A value of 7000 bytes goes through here twice and leaves 856 bytes. Those become 864 with
    // padding, which makes 7008 in total, as cipherSize says.
    while (left > kPiece) {
        int n = 0;
        if (EVP_EncryptUpdate(c.ctx, buf, &n, in, static_cast<int>(kPiece)) != 1) return std::nullopt;
        if (static_cast<size_t>(n) != kPiece) {
            // Not expected of CBC encryption; the whole-buffer path stays correct regardless.
            const auto cipher = Crypt(Aes128Cbc(), true, true, *key, *iv, AsBytes(value));
            if (!cipher) return std::nullopt;
            // This encrypts the value again from its start in a new context, so the pieces already
            // written to out are dropped.
            return Base64(std::span<const uint8_t>(*cipher));
        }
        o = Base64Into(buf, kPiece, o);
        in += kPiece;
        left -= kPiece;
    }
    int n1 = 0, n2 = 0;
    // Nothing is left only when the value is empty; the final step then writes the 16 padding
    // bytes alone, which encode to 24 characters.
    if (left > 0 && EVP_EncryptUpdate(c.ctx, buf, &n1, in, static_cast<int>(left)) != 1) return std::nullopt;
    if (EVP_EncryptFinal_ex(c.ctx, buf + n1, &n2) != 1) return std::nullopt;
    // The rest and its padding are encoded together, since only the end of the cipher text may
    // carry "=".
    o = Base64Into(buf, static_cast<size_t>(n1 + n2), o);
    if (o != out.data() + out.size()) return std::nullopt;  // cannot happen: sizes follow from PKCS7
    return out;
}

std::optional<std::string> EncryptUtil::UnAesStr(std::string_view value, std::string_view keyVal,
                                                 std::string_view ivVal, std::string* error) {
    // The reason is stored only if the caller passed a place for it; on success that string is
    // left as it was.
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    const auto key = FormatByte(keyVal), iv = FormatByte(ivVal);
    if (!key || !iv) return fail("pass phrase too short");
    const auto cipher = UnBase64Bytes(value);
    if (!cipher) return fail("not Base64");
    // Padded cipher text has at least one block. Testing this first keeps a malformed length apart
    // from the padding failure reported below.
    if (cipher->empty() || cipher->size() % 16 != 0) return fail("cipher text is not whole blocks");
    const auto plain = Crypt(Aes128Cbc(), false, true, *key, *iv, *cipher);
    if (!plain) return fail("padding check failed (wrong key or damaged data)");
    return AsText(*plain);
}

// ---- Digests ------------------------------------------------------------------------------

std::string EncryptUtil::Md532(std::string_view value) { return Digest(EVP_md5(), value); }
std::string EncryptUtil::Md532(std::string_view value, std::string_view salt) {
    // The brackets are part of the hashed text, so an empty salt still gives a different digest
    // from the overload without one.
    return Md532(std::string(value) + "『" + std::string(salt) + "』");
}
std::string EncryptUtil::Sha1(std::string_view value) { return Digest(EVP_sha1(), value); }
std::string EncryptUtil::Sha256(std::string_view value) { return Digest(EVP_sha256(), value); }
std::string EncryptUtil::Sha512(std::string_view value) { return Digest(EVP_sha512(), value); }
// In the whole HMAC family the message comes first and the key second; both are string views, so a
// swap compiles and gives another result.
std::string EncryptUtil::HmacSha1(std::string_view v, std::string_view k) { return Hmac(EVP_sha1(), v, k); }
std::string EncryptUtil::HmacSha256(std::string_view v, std::string_view k) { return Hmac(EVP_sha256(), v, k); }
std::string EncryptUtil::HmacSha384(std::string_view v, std::string_view k) { return Hmac(EVP_sha384(), v, k); }
std::string EncryptUtil::HmacSha512(std::string_view v, std::string_view k) { return Hmac(EVP_sha512(), v, k); }
std::string EncryptUtil::HmacMd5(std::string_view v, std::string_view k) { return Hmac(EVP_md5(), v, k); }

// ---- Byte ciphers -------------------------------------------------------------------------

std::optional<Bytes> EncryptUtil::AesByte(std::span<const uint8_t> array, std::string_view keyVal,
                                          std::string_view ivVal) {
    // The padded key and IV are temporaries that live until Crypt returns, so the spans onto them
    // stay valid. Unlike AesStr, this uses the text itself as key, filled up with spaces.
    return Crypt(EVP_aes_256_cbc(), true, true, PaddedKey(keyVal, 32, 32), PaddedKey(ivVal, 16, 16), array);
}

std::optional<Bytes> EncryptUtil::UnAesByte(std::span<const uint8_t> buffer, std::string_view keyVal,
                                            std::string_view ivVal) {
    if (buffer.empty() || buffer.size() % 16 != 0) return std::nullopt;
    return Crypt(EVP_aes_256_cbc(), false, true, PaddedKey(keyVal, 32, 32), PaddedKey(ivVal, 16, 16), buffer);
}

namespace {
std::optional<Bytes> EcbKey(std::string_view key, std::string_view iv) {
    // The IV is only checked for its length, empty or 16 bytes; ECB uses none, and both callers
    // pass Crypt an empty one.
    if (!iv.empty() && iv.size() != 16) return std::nullopt;
    Bytes k(16, 0);
    // Short keys keep zero bytes at the end, where PaddedKey would put spaces; longer ones are cut
    // at 16 bytes.
    std::memcpy(k.data(), key.data(), key.size() < 16 ? key.size() : 16);
    return k;
}
}  // namespace

std::optional<std::string> EncryptUtil::AesStr_EPHU(std::string_view text, std::string_view key, std::string_view iv) {
    const auto k = EcbKey(key, iv);
    if (!k) return std::nullopt;
    const auto cipher = Crypt(EVP_aes_128_ecb(), true, true, *k, {}, AsBytes(text));
    if (!cipher) return std::nullopt;
    return ToHexString(*cipher);
}

std::optional<std::string> EncryptUtil::UnAesStr_EPHU(std::string_view data, std::string_view keyVal,
                                                      std::string_view iv) {
    const auto k = EcbKey(keyVal, iv);
    // The hex reader skips spaces, so grouped cipher text is accepted too.
    const auto cipher = StrToHexByte(data);
    if (!k || !cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
    const auto plain = Crypt(EVP_aes_128_ecb(), false, true, *k, {}, *cipher);
    if (!plain) return std::nullopt;
    return AsText(*plain);
}

std::optional<std::string> EncryptUtil::Des(std::string_view value, std::string_view keyVal, std::string_view ivVal) {
    const auto cipher = DesCrypt(true, keyVal, ivVal, AsBytes(value));
    if (!cipher) return std::nullopt;
    // The dashes are the form UnDes splits on.
    return Hex(*cipher, "-");
}

std::optional<std::string> EncryptUtil::UnDes(std::string_view value, std::string_view keyVal, std::string_view ivVal) {
    Bytes cipher;
    size_t start = 0;
    // The <= lets a start equal to the size through once, so that empty text and a trailing dash
    // produce an empty piece and are refused.
    while (start <= value.size()) {
        size_t end = value.find('-', start);
        if (end == std::string_view::npos) end = value.size();
        const std::string_view piece = value.substr(start, end - start);
        // One digit is enough for a byte: "A-1F" reads as 0A, 1F.
        if (piece.empty() || piece.size() > 2) return std::nullopt;
        int b = 0;
        for (char c : piece) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            b = b * 16 + d;
        }
        cipher.push_back(static_cast<uint8_t>(b));
        // After the last piece end is the text's size, so start moves one past it and the loop
        // ends.
        start = end + 1;
    }
    // DES works on blocks of 8 bytes.
    if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
    const auto plain = DesCrypt(false, keyVal, ivVal, cipher);
    if (!plain) return std::nullopt;
    return AsText(*plain);
}

// ---- Hex ----------------------------------------------------------------------------------

std::string EncryptUtil::ToHexString(std::span<const uint8_t> bytes) { return Hex(bytes); }
std::optional<Bytes> EncryptUtil::StrToHexByte(std::string_view hexString) { return HexPairs(hexString); }
std::optional<Bytes> EncryptUtil::Str2Bytes(std::string_view source) { return HexPairs(source); }

std::optional<std::string> EncryptUtil::Bytes2Str(std::span<const uint8_t> source, std::string_view formatStr) {
    std::string out, piece;
    for (uint8_t b : source) {
        // The format string is applied to one byte at a time and the pieces are joined without a
        // separator. With no bytes it is never looked at and the result is empty.
        const FormatArg arg[] = {b};
        if (!TryFormat(formatStr, arg, piece)) return std::nullopt;
        out += piece;
    }
    return out;
}

// ---- Base64 -------------------------------------------------------------------------------

std::string EncryptUtil::Base64(std::string_view value) { return Base64(AsBytes(value)); }

std::string EncryptUtil::Base64(std::span<const uint8_t> b) {
    std::string s((b.size() + 2) / 3 * 4, '=');
    Base64Into(b.data(), b.size(), s.data());
    return s;
}

std::optional<Bytes> EncryptUtil::UnBase64Bytes(std::string_view value) {
    // -1: not in the alphabet, -2: white space (skipped), -3: padding.
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        // Everything starts as invalid; the alphabet, white space and "=" then overwrite their own
        // entries, so this fill must come first.
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kB64[i])] = static_cast<int8_t>(i);
        for (char c : {' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] = -2;
        t[static_cast<unsigned char>('=')] = -3;
        return t;
    }();
    // Four symbols give at most three bytes, so this is an upper bound that lets the loop write
    // without checks; the surplus is cut off at the end.
    Bytes out(value.size() / 4 * 3 + 3);
    uint8_t* o = out.data();
    uint32_t acc = 0;
    int n = 0;       // symbols in the current quantum
    int pad = 0;     // padding symbols seen
    for (char ch : value) {
        const int d = table[static_cast<unsigned char>(ch)];
        if (d == -2) continue;
        if (d == -1) return std::nullopt;
        if (d == -3) {
            if (n < 2) return std::nullopt;  // "=" may only end a quantum of at least two symbols
            ++pad;
            // Padding shifts in zero bits to keep the data bits in place. For "TQ==", 19 and 16
            // make 1232, two more shifts make 4D0000 hex, and the top byte is "M".
            acc <<= 6;
            if (++n == 4) {
                *o++ = static_cast<uint8_t>(acc >> 16);
                // One "=" means two data bytes, two mean one. Leftover low bits are dropped
                // without a check.
                if (pad == 1) *o++ = static_cast<uint8_t>(acc >> 8);
                n = 0;
                acc = 0;
            }
            continue;
        }
        // The pad count is never reset, so after the first "=" only the rest of that padding and
        // white space may follow; a further "=" fails the n < 2 test.
        if (pad) return std::nullopt;  // data after padding
        acc = (acc << 6) | static_cast<uint32_t>(d);
        if (++n == 4) {
            *o++ = static_cast<uint8_t>(acc >> 16);
            *o++ = static_cast<uint8_t>(acc >> 8);
            *o++ = static_cast<uint8_t>(acc);
            n = 0;
            acc = 0;
        }
    }
    if (n != 0) return std::nullopt;  // not a multiple of four symbols
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

std::optional<std::string> EncryptUtil::UnBase64(std::string_view value) {
    auto b = UnBase64Bytes(value);
    if (!b) return std::nullopt;
    return AsText(*b);
}

// ---- gzip ---------------------------------------------------------------------------------

Bytes EncryptUtil::Compress(std::string_view source) {
    z_stream z{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer, which Decompress
    // expects.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings just made, so it is asked for after the initialisation.
    // With that much room a single finishing call can write the whole stream.
    Bytes out(deflateBound(&z, static_cast<uLong>(source.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    z.avail_in = static_cast<uInt>(source.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::optional<std::string> EncryptUtil::Decompress(std::span<const uint8_t> buffer, size_t maxOutput) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(buffer.data());
    z.avail_in = static_cast<uInt>(buffer.size());
    std::string out;
    unsigned char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // Output is taken before the result is judged further, because the call that reaches the
        // end of the stream may also deliver bytes.
        out.append(reinterpret_cast<char*>(chunk), sizeof chunk - z.avail_out);
        // The limit is tested after each chunk, so out can pass it by up to 16384 bytes before the
        // input is refused; a result of exactly maxOutput is accepted.
        if (out.size() > maxOutput) {
            rc = Z_MEM_ERROR;
            break;
        }
        // With the input used up and room left in the chunk, zlib has nothing more to deliver. A
        // full chunk may mean more is waiting, so the loop then goes on.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_BUF_ERROR;  // truncated
            break;
        }
    }
    inflateEnd(&z);
    // Only a complete gzip stream counts as success, so partial output is never returned. Bytes
    // behind the end of the stream are ignored, which AESDecrypt_CBC relies on.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

namespace {
std::optional<std::pair<const EVP_CIPHER*, Bytes>> CbcKey(std::string_view key) {
    // The key's bytes are used as they are, and their number picks the cipher; no other length is
    // padded or cut.
    switch (key.size()) {
        case 16: return std::make_pair(EVP_aes_128_cbc(), Bytes(key.begin(), key.end()));
        case 24: return std::make_pair(EVP_aes_192_cbc(), Bytes(key.begin(), key.end()));
        case 32: return std::make_pair(EVP_aes_256_cbc(), Bytes(key.begin(), key.end()));
        default: return std::nullopt;
    }
}
}  // namespace

std::optional<Bytes> EncryptUtil::AESEncrypt_CBC(std::string_view text, std::string_view key, std::string_view iv) {
    const auto k = CbcKey(key);
    if (!k || iv.size() != 16) return std::nullopt;
    const Bytes packed = Compress(text);
    // The size comes from the text's UTF-16 length, not from the packed data: 200 units round up
    // to 256 bytes.
    const size_t length = (Utf16Length(text) + 127) / 128 * 128;
    // The buffer is not enlarged, so a text whose gzip form is longer than its rounded length is
    // refused.
    if (packed.size() > length) return std::nullopt;
    Bytes buffer(length, 0);
    std::memcpy(buffer.data(), packed.data(), packed.size());
    if (buffer.empty()) return Bytes{};
    // A multiple of 128 is also whole AES blocks, so padding stays off and the cipher text is
    // exactly as long as the buffer.
    return Crypt(k->first, true, false, k->second, AsBytes(iv), buffer);
}

std::optional<std::string> EncryptUtil::AESDecrypt_CBC(std::span<const uint8_t> encryptedData, std::string_view key,
                                                       std::string_view iv) {
    const auto k = CbcKey(key);
    if (!k || iv.size() != 16 || encryptedData.size() % 16 != 0) return std::nullopt;
    const auto plain = Crypt(k->first, false, false, k->second, AsBytes(iv), encryptedData);
    if (!plain) return std::nullopt;
    // The zero bytes that filled the buffer follow the gzip stream and are skipped there. As
    // padding is off, a wrong key passes Crypt and is normally caught here, when the result is no
    // gzip data.
    return Decompress(*plain);
}

}  // namespace vantor
