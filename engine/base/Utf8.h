#pragma once
// The one reading of UTF-8 text for the whole system: layout, formatting, case mapping and the
// table reader all measure and walk text the same way.
//
// Only well-formed UTF-8 (RFC 3629) is a character: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing past U+10FFFF. Anything else is a malformed piece: its lead byte
// together with the continuation bytes that could still have begun a valid sequence (the
// "maximal subpart" of Unicode's replacement practice), at least one byte. A malformed piece
// counts as one character and is replaced by one U+FFFD where text is repaired. (Layout, which
// shows malformed text rather than repairing it, gives each of its bytes a cell of its own.)
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

struct Sequence {
    char32_t codePoint = 0;  // U+FFFD for a malformed piece
    std::size_t length = 1;  // bytes, at least 1
    bool valid = true;
};

// The character or malformed piece that starts at s[i]; i must be below s.size().
Sequence At(std::string_view s, std::size_t i);
// Characters and malformed pieces in s.
std::size_t Count(std::string_view s);
// The first `count` characters (or pieces) of s.
std::string_view Prefix(std::string_view s, std::size_t count);
// Appends a code point as UTF-8 (a surrogate or a value past U+10FFFF as U+FFFD).
void Append(std::string& out, char32_t codePoint);
// s with every malformed piece replaced by U+FFFD.
std::string Repair(std::string_view s);

}  // namespace engine::utf8
