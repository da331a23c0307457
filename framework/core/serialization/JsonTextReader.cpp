/*
 * Parses JSON text in a single forward pass, with pos_ as the only cursor into a view that the
 * caller must keep alive. Next skips white space and looks at a character without consuming it, so
 * Peek can choose the reading method. Containers are walked by a Begin call and then NextItem or
 * NextMember until it answers false, with exactly one value read or skipped after each true. open_
 * holds one mark per open container to place the commas. Errors leave through Fail as exceptions,
 * and Finish comes last to reject trailing text.
 */
#include "framework/core/serialization/JsonTextReader.h"

#include <charconv>

namespace vantor {

void JsonTextReader::Fail(const char* what) const {
    throw JsonTextError(std::string("not valid JSON: ") + what + " at offset " + std::to_string(pos_));
}

// Only the four characters JSON counts as white space are skipped; others, such as a form feed,
// are left for the caller to reject.
void JsonTextReader::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

char JsonTextReader::Next() {
    SkipSpace();
    if (pos_ >= text_.size()) Fail("unexpected end");
    return text_[pos_];
}

void JsonTextReader::Expect(char c) {
    if (Next() != c) Fail("unexpected character");
    ++pos_;
}

// substr stops at the end of the text, so a cut-off "tru" compares unequal instead of reading past
// it. Letters after the word, as in "nullx", are left and fail at the next comma, bracket or
// Finish.
void JsonTextReader::Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) Fail("unknown literal");
    pos_ += word.size();
}

JsonTextReader::Kind JsonTextReader::Peek() {
    switch (Next()) {
        case 'n': return Kind::Null;
        case 't':
        case 'f': return Kind::Bool;
        case '"': return Kind::String;
        case '[': return Kind::Array;
        case '{': return Kind::Object;
        default: {
            const char c = text_[pos_];
            if (c == '-' || (c >= '0' && c <= '9')) return Kind::Number;
            Fail("unexpected character");
        }
    }
}

// The first letter alone decides: a text starting with 'n' that is not null throws rather than
// answering false.
bool JsonTextReader::TakeNull() {
    if (Next() != 'n') return false;
    Literal("null");
    return true;
}

bool JsonTextReader::ReadBool() {
    const char c = Next();
    if (c == 't') {
        Literal("true");
        return true;
    }
    if (c == 'f') {
        Literal("false");
        return false;
    }
    Fail("true or false expected");
}

JsonTextReader::Number JsonTextReader::ReadNumber() {
    // Peek also skips white space, so the start taken below is the first character of the number
    // itself.
    if (Peek() != Kind::Number) Fail("a number expected");
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const size_t start = pos_;
    // Advances over a run of digits and returns its length, so 0 means a required digit is
    // missing.
    auto digits = [&] {
        const size_t from = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ - from;
    };
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    // A leading zero stands alone: in "01" the number ends after 0, and the 1 is rejected by
    // whatever reads on.
    if (pos_ < text_.size() && text_[pos_] == '0') {
        ++pos_;
    } else if (digits() == 0) {
        Fail("digits expected");
    }
    // A point or an exponent makes the number a Float even when its value is whole: 1e2 becomes
    // 100.0, not UInt 100.
    bool integer = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        integer = false;
        if (digits() == 0) Fail("digits expected after '.'");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        integer = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (digits() == 0) Fail("digits expected in the exponent");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    Number n;
    if (integer) {
        // As the JSON library keeps them: signed when negative, unsigned otherwise, a number
        // with a fraction when too large for either.
        if (negative) {
            // n.type starts as Int, so this branch can return without setting it. A value too
            // small for int64_t fails the conversion and falls through to the double below.
            const auto r = std::from_chars(first, last, n.i);
            if (r.ec == std::errc() && r.ptr == last) return n;
        } else {
            const auto r = std::from_chars(first, last, n.u);
            if (r.ec == std::errc() && r.ptr == last) {
                n.type = Number::Type::UInt;
                return n;
            }
        }
    }
    // Reached by fractions, exponents and integers beyond 64 bits, such as 18446744073709551616. A
    // literal outside the range of double, such as 1e400, fails.
    n.type = Number::Type::Float;
    const auto r = std::from_chars(first, last, n.d);
    if (r.ec != std::errc() || r.ptr != last) Fail("number out of range");
    return n;
}

// Each digit shifts the earlier ones up by four bits: "00e9" gives 0xE9. Both letter cases are
// accepted.
uint32_t JsonTextReader::Hex4() {
    if (text_.size() - pos_ < 4) Fail("four hex digits expected");
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
        const char c = text_[pos_++];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
        else Fail("hex digit expected");
    }
    return v;
}

// Encodes one code point as one to four UTF-8 bytes, with the lead byte giving the length and each
// later byte carrying six bits. For example, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void JsonTextReader::AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void JsonTextReader::ReadString(std::string& out) {
    if (Next() != '"') Fail("a text expected");
    ++pos_;
    // Callers reuse the same string for successive keys, so the old content has to go first. If
    // the text turns out to be malformed, out keeps the part read so far.
    out.clear();
    while (true) {
        // The plain run up to a quote, an escape, a control character or a byte from 0x80 on.
        const size_t from = pos_;
        // Ordinary characters are only scanned here and then appended in one piece, which avoids a
        // push_back per character.
        while (pos_ < text_.size()) {
            const auto u = static_cast<unsigned char>(text_[pos_]);
            if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) break;
            ++pos_;
        }
        out.append(text_.data() + from, pos_ - from);
        if (pos_ >= text_.size()) Fail("unterminated text");
        const auto u = static_cast<unsigned char>(text_[pos_]);
        if (u == '"') {
            ++pos_;
            return;
        }
        if (u < 0x20) Fail("control character in a text");
        if (u == '\\') {
            // Steps over the backslash; the text may end right behind it.
            if (++pos_ >= text_.size()) Fail("unterminated text");
            const char e = text_[pos_++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    uint32_t cp = Hex4();
                    // A low surrogate is valid only as the second half of a pair, and the branch
                    // below consumes it there, so one met here stands alone.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (text_.substr(pos_, 2) != "\\u") Fail("high surrogate without its pair");
                        pos_ += 2;
                        const uint32_t lo = Hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) Fail("high surrogate without its pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    AppendCodePoint(out, cp);
                    break;
                }
                default: Fail("unknown escape");
            }
            continue;
        }
        // A multi-byte UTF-8 sequence, well-formed (no overlong forms, surrogates or values
        // past U+10FFFF).
        size_t len = 0;
        // Bounds for the second byte, narrowed for four lead bytes: E0 and F0 exclude overlong
        // forms, ED excludes surrogates, F4 excludes values past U+10FFFF. Lead bytes C0 and C1
        // could only start overlong forms and are refused outright.
        unsigned char lo = 0x80, hi = 0xBF;
        if (u >= 0xC2 && u <= 0xDF) len = 2;
        else if (u >= 0xE0 && u <= 0xEF) len = 3, lo = u == 0xE0 ? 0xA0 : 0x80, hi = u == 0xED ? 0x9F : 0xBF;
        else if (u >= 0xF0 && u <= 0xF4) len = 4, lo = u == 0xF0 ? 0x90 : 0x80, hi = u == 0xF4 ? 0x8F : 0xBF;
        else Fail("invalid UTF-8");
        if (text_.size() - pos_ < len) Fail("invalid UTF-8");
        for (size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(text_[pos_ + k]);
            // Only the byte at k == 1 uses the narrowed bounds; later ones take the full 80 to BF.
            // ED A0 80, which would encode a surrogate, fails here because A0 is above 9F.
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) Fail("invalid UTF-8");
        }
        out.append(text_.data() + pos_, len);
        pos_ += len;
    }
}

void JsonTextReader::BeginArray() {
    Expect('[');
    open_.push_back('0');
}

// In [1,2] the mark is '0' before 1, so no comma is expected, and '1' before 2, so one is
// required. The false answer is what pops the mark; a loop left early would leave the outer
// container working with the wrong one.
bool JsonTextReader::NextItem() {
    if (open_.empty()) Fail("no open list");
    if (Next() == ']') {
        ++pos_;
        open_.pop_back();
        return false;
    }
    if (open_.back() == '1') Expect(',');
    // Set before the element is read, since a nested container pushes its own mark on top and pops
    // it again when it ends.
    open_.back() = '1';
    return true;
}

void JsonTextReader::BeginObject() {
    Expect('{');
    open_.push_back('0');
}

bool JsonTextReader::NextMember(std::string& key) {
    if (open_.empty()) Fail("no open object");
    if (Next() == '}') {
        ++pos_;
        open_.pop_back();
        return false;
    }
    // After a trailing comma, as in {"a":1,}, ReadString below finds '}' instead of a quote and
    // fails.
    if (open_.back() == '1') Expect(',');
    open_.back() = '1';
    ReadString(key);
    Expect(':');
    return true;
}

// Skipped values go through the same methods as kept ones, so malformed text inside an unwanted
// member still throws. scratch only receives keys and texts that are dropped.
void JsonTextReader::Skip() {
    std::string scratch;
    switch (Peek()) {
        case Kind::Null: Literal("null"); return;
        case Kind::Bool: ReadBool(); return;
        case Kind::Number: ReadNumber(); return;
        case Kind::String: ReadString(scratch); return;
        case Kind::Array:
            BeginArray();
            while (NextItem()) Skip();
            return;
        case Kind::Object:
            BeginObject();
            while (NextMember(scratch)) Skip();
            return;
    }
}

nlohmann::json JsonTextReader::ReadTree() {
    switch (Peek()) {
        case Kind::Null: Literal("null"); return nullptr;
        case Kind::Bool: return ReadBool();
        case Kind::Number: {
            // Keeps the number's type in the tree: -5 is stored as signed, 5 as unsigned and 5.0
            // as a double.
            const Number n = ReadNumber();
            if (n.type == Number::Type::Int) return n.i;
            if (n.type == Number::Type::UInt) return n.u;
            return n.d;
        }
        case Kind::String: {
            std::string s;
            ReadString(s);
            return s;
        }
        case Kind::Array: {
            nlohmann::json a = nlohmann::json::array();
            BeginArray();
            while (NextItem()) a.push_back(ReadTree());
            return a;
        }
        case Kind::Object: {
            nlohmann::json o = nlohmann::json::object();
            // Local to each call, so reading a nested object cannot change the name its value is
            // stored under. A repeated name keeps the last value.
            std::string key;
            BeginObject();
            while (NextMember(key)) o[key] = ReadTree();
            return o;
        }
    }
    // The cases above all return; this call, which does not return, closes the path behind the
    // switch.
    Fail("unexpected character");
}

// Meant for after the outermost value: "1 2" reads as 1 and then fails here, while trailing white
// space is accepted.
void JsonTextReader::Finish() {
    SkipSpace();
    if (pos_ != text_.size()) Fail("text after the value");
}

}  // namespace vantor
