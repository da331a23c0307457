#pragma once
// Text and byte transformations of the framework: digests and HMACs as upper-case hex, the AES
// string cipher that protects saved data (AesStr / UnAesStr), further ciphers, Base64 and gzip.
//
// Texts are UTF-8. Hex output is upper case, two digits per byte, no separators unless noted.
// Base64 is the standard alphabet with "=" padding and no line breaks.
//
// Every operation that can fail returns an empty optional instead of a value that looks like a
// result; nothing is logged here (callers log, without the keys). Stateless and thread-safe.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

using Bytes = std::vector<uint8_t>;

class EncryptUtil {
public:
    // ---- The AES string cipher of the saved data ------------------------------------------
    // Key or IV from a pass phrase: the first 16 characters of the Base64 text of the phrase,
    // upper-cased, as bytes. Fails for a phrase of fewer than 10 bytes.
    static std::optional<Bytes> FormatByte(std::string_view phrase);
    // AES-128-CBC with PKCS7 padding over the text, as Base64. Fails only on a short phrase.
    static std::optional<std::string> AesStr(std::string_view value, std::string_view keyVal,
                                             std::string_view ivVal);
    // The inverse. Fails on a short phrase, malformed Base64, a cipher text that is not whole
    // blocks, or a padding check that fails (the usual sign of a wrong key or IV). `error`
    // receives a short reason (never a key).
    static std::optional<std::string> UnAesStr(std::string_view value, std::string_view keyVal,
                                               std::string_view ivVal, std::string* error = nullptr);

    // ---- Digests and HMACs (upper-case hex) ------------------------------------------------
    static std::string Md532(std::string_view value);
    // The digested text is value + "『" + salt + "』".
    static std::string Md532(std::string_view value, std::string_view salt);
    static std::string Sha1(std::string_view value);
    static std::string Sha256(std::string_view value);
    static std::string Sha512(std::string_view value);
    static std::string HmacSha1(std::string_view value, std::string_view keyVal);
    static std::string HmacSha256(std::string_view value, std::string_view keyVal);
    static std::string HmacSha384(std::string_view value, std::string_view keyVal);
    static std::string HmacSha512(std::string_view value, std::string_view keyVal);
    static std::string HmacMd5(std::string_view value, std::string_view keyVal);

    // ---- Byte ciphers ----------------------------------------------------------------------
    // AES-256-CBC PKCS7. Key: keyVal padded with spaces to 32 characters, first 32 bytes;
    // IV: ivVal padded to 16 characters, first 16 bytes.
    static std::optional<Bytes> AesByte(std::span<const uint8_t> array, std::string_view keyVal,
                                        std::string_view ivVal);
    static std::optional<Bytes> UnAesByte(std::span<const uint8_t> buffer, std::string_view keyVal,
                                          std::string_view ivVal);
    // AES-128-ECB PKCS7, hex output. Key: the text's bytes (at most 16) in 16 zero bytes. A
    // non-empty IV must be 16 bytes (ECB does not use it).
    static std::optional<std::string> AesStr_EPHU(std::string_view text, std::string_view key, std::string_view iv);
    static std::optional<std::string> UnAesStr_EPHU(std::string_view data, std::string_view keyVal,
                                                    std::string_view iv);
    // DES-CBC PKCS7. Key and IV: the first 8 characters of the texts as ASCII, which must make
    // 8 bytes. Output: upper-case hex pairs joined by "-" ("7A-31-1C").
    static std::optional<std::string> Des(std::string_view value, std::string_view keyVal, std::string_view ivVal);
    static std::optional<std::string> UnDes(std::string_view value, std::string_view keyVal, std::string_view ivVal);

    // ---- Hex -------------------------------------------------------------------------------
    static std::string ToHexString(std::span<const uint8_t> bytes);
    // Spaces are removed; the rest must be pairs of hex digits.
    static std::optional<Bytes> StrToHexByte(std::string_view hexString);
    static std::optional<Bytes> Str2Bytes(std::string_view source);
    // Each byte through a composite format (for example "{0:X2}"), concatenated. Fails on a
    // malformed format.
    static std::optional<std::string> Bytes2Str(std::span<const uint8_t> source, std::string_view formatStr);

    // ---- Base64 ----------------------------------------------------------------------------
    static std::string Base64(std::string_view value);
    static std::string Base64(std::span<const uint8_t> bytes);
    // Decoded bytes as text. White space is skipped; anything else outside the alphabet, a
    // length that is not a multiple of 4 or misplaced padding fails.
    static std::optional<std::string> UnBase64(std::string_view value);
    static std::optional<Bytes> UnBase64Bytes(std::string_view value);
    // The platform's default text encoding is UTF-8, so these equal Base64 / UnBase64.
    static std::string Base64Encrypt(std::string_view value) { return Base64(value); }
    static std::optional<std::string> Base64Decrypt(std::string_view ciphervalue) { return UnBase64(ciphervalue); }

    // ---- gzip ------------------------------------------------------------------------------
    // The text as one gzip stream.
    static Bytes Compress(std::string_view source);
    // The first gzip stream of the buffer, as text; bytes after its end are ignored. Fails on
    // a damaged or truncated stream, or one that would expand beyond `maxOutput` bytes.
    static std::optional<std::string> Decompress(std::span<const uint8_t> buffer, size_t maxOutput = 256u << 20);
    // AES-CBC without padding over the gzip of the text, copied into a zero-filled buffer whose
    // length is the text's length in UTF-16 units rounded up to a multiple of 128. Key: 16, 24 or
    // 32 bytes of text; IV: 16 bytes. Fails when the compressed text does not fit the buffer.
    static std::optional<Bytes> AESEncrypt_CBC(std::string_view text, std::string_view key, std::string_view iv);
    static std::optional<std::string> AESDecrypt_CBC(std::span<const uint8_t> encryptedData, std::string_view key,
                                                     std::string_view iv);
};

}  // namespace vantor
