/*
 * Decodes, measures, cuts, encodes and repairs UTF-8. Count, Prefix and Repair walk their text
 * through At, which says how many bytes to step over, so they agree on where a character or
 * malformed piece ends. That step is at least one byte, so their loops end on malformed input too.
 * Append goes the other way, from a code point to bytes.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {

Sequence At(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1, true};
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    char32_t cp = 0;
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which fit in
    // one byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0Fu;
        if (b0 == 0xE0) lo = 0xA0;  // overlong below U+0800
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07u;
        if (b0 == 0xF0) lo = 0x90;  // overlong below U+10000
        if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return {0xFFFD, 1, false};
    }
    // A failing byte isn't counted in the piece, so the caller reads it afresh. In E2 82 41, 82
    // passes and 41 fails at k = 2: the piece is 2 bytes long and 41 is then read as 'A'.
    for (std::size_t k = 1; k < len; ++k) {
        if (i + k >= s.size()) return {0xFFFD, k, false};
        const unsigned char b = byte(i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return {0xFFFD, k, false};
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return {cp, len, true};
}

std::size_t Count(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += At(s, i).length) ++n;
    return n;
}

std::string_view Prefix(std::string_view s, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < count && i < s.size(); ++k) i += At(s, i).length;
    return s.substr(0, i);
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Repair(std::string_view s) {
    std::string out;
    // Only a starting size: a one-byte malformed piece grows to three bytes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Sequence q = At(s, i);
        if (q.valid) out.append(s.data() + i, q.length);
        else out += "\xEF\xBF\xBD";
        i += q.length;
    }
    return out;
}

}  // namespace engine::utf8
