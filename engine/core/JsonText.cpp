/*
 * Reads JSON text into a json value in one forward pass by recursive descent. Two pointers hold
 * the whole reading state: the next byte and the end of the text. Value looks at one byte and
 * picks the reader for that kind of value, and the object and array readers call Value again for
 * what they hold. A false travels up unchanged and ends the attempt, after which ParseJsonText
 * hands the same text, from its start, to the general parser.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

namespace {

using json = nlohmann::json;

// Deeper documents go to the general parser, which does not recurse.
constexpr int kMaxDepth = 200;

// Serves one attempt: after a false, p_ and the output may be left partway and are to be dropped.
// The text is not copied and must outlive the reader.
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Expects p_ on the first byte of the value, with white space already skipped. depth counts
    // the containers around it: Document passes 0, so the outermost object or array gets 1, the
    // 200th nested one is still read and the 201st is refused.
    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': return Literal("true", json(true), out);
            case 'f': return Literal("false", json(false), out);
            case 'n': return Literal("null", json(nullptr), out);
            default: return Number(out);
        }
    }

    bool Literal(std::string_view word, json value, json& out) {
        // The length is compared first so that the view does not reach past end_. What follows the
        // word is not looked at here: in "truex" the x is left for the caller, which finds no
        // comma, bracket or end and fails.
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // '{'
        out = json::object();
        auto& object = out.get_ref<json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            // Also reached after a comma, so {"a":1,} fails here: the closing brace is not a
            // quote.
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // A repeated key keeps its last value, as the general parser does.
            if (!Value(object[std::move(key)], depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            return true;
        }
    }

    bool Array(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // '['
        out = json::array();
        auto& array = out.get_ref<json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // The element is created in place as null and filled through the reference. Nested
            // calls append to their own arrays, so this one does not grow until the element is
            // done, and back() stays valid.
            array.emplace_back();
            if (!Value(array.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            return true;
        }
    }

    // Bytes after a lead byte of UTF-8 must lie in [lo, hi] (the first) and [0x80, 0xBF].
    bool Utf8Tail(const char*& q, int count, unsigned char lo, unsigned char hi) {
        if (end_ - q < count) return false;
        for (int i = 0; i < count; ++i) {
            const auto c = static_cast<unsigned char>(q[i]);
            const unsigned char min = i == 0 ? lo : 0x80;
            const unsigned char max = i == 0 ? hi : 0xBF;
            if (c < min || c > max) return false;
        }
        q += count;
        return true;
    }

    bool String(std::string& out) {
        ++p_;  // '"'
        const char* q = p_;
        // Plain bytes are appended in stretches, not one at a time. For a, backslash, n, b the
        // first append copies a, the escape adds a line feed, run restarts at b and the closing
        // quote copies b.
        const char* run = q;  // start of the bytes not copied yet
        for (;;) {
            if (q == end_) return false;
            const auto c = static_cast<unsigned char>(*q);
            if (c == '"') {
                out.append(run, q);
                p_ = q + 1;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(run, q);
                if (++q == end_) return false;
                switch (*q) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;  // \u and anything else: the general parser
                }
                run = ++q;
                continue;
            }
            if (c < 0x80) {
                ++q;
                continue;
            }
            // The lead byte fixes how many bytes follow and how far the first may range. 0xE0
            // needs 0xA0 or more and 0xF0 needs 0x90 or more, which shuts out overlong forms; 0xED
            // stops at 0x9F to exclude surrogates, and 0xF4 at 0x8F to stay within U+10FFFF. Bytes
            // 0x80 to 0xC1 and those above 0xF4 start no sequence.
            ++q;
            bool ok;
            if (c >= 0xC2 && c <= 0xDF) ok = Utf8Tail(q, 1, 0x80, 0xBF);
            else if (c == 0xE0) ok = Utf8Tail(q, 2, 0xA0, 0xBF);
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) ok = Utf8Tail(q, 2, 0x80, 0xBF);
            else if (c == 0xED) ok = Utf8Tail(q, 2, 0x80, 0x9F);
            else if (c == 0xF0) ok = Utf8Tail(q, 3, 0x90, 0xBF);
            else if (c >= 0xF1 && c <= 0xF3) ok = Utf8Tail(q, 3, 0x80, 0xBF);
            else if (c == 0xF4) ok = Utf8Tail(q, 3, 0x80, 0x8F);
            else ok = false;
            if (!ok) return false;
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number(json& out) {
        const char* start = p_;
        const char* q = p_;
        const bool negative = q != end_ && *q == '-';
        if (negative) ++q;
        if (q == end_ || !Digit(*q)) return false;
        // A leading zero stands alone: of 012 just the 0 is taken, and the caller fails on the 1
        // that follows.
        if (*q == '0') {
            ++q;
        } else {
            while (q != end_ && Digit(*q)) ++q;
        }
        bool integer = true;
        if (q != end_ && *q == '.') {
            integer = false;
            ++q;
            if (q == end_ || !Digit(*q)) return false;
            while (q != end_ && Digit(*q)) ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            integer = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !Digit(*q)) return false;
            while (q != end_ && Digit(*q)) ++q;
        }
        if (integer) {
            // Out of range integers become floats in the general parser: handed over.
            if (negative) {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, q, v);
                if (r.ec != std::errc() || r.ptr != q) return false;
                out = v;
            } else {
                // Without a minus sign the value is kept unsigned, so 18446744073709551615 still
                // fits; one more makes from_chars report out of range and the direct reading
                // fails.
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, q, v);
                if (r.ec != std::errc() || r.ptr != q) return false;
                out = v;
            }
        } else {
            double v = 0;
            const auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
        }
        p_ = q;
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool TryParseJsonTextDirect(std::string_view text, nlohmann::json& out) {
    DirectReader reader(text);
    // Read into a local value so that out keeps its old content when the reading fails partway.
    json value;
    if (!reader.Document(value)) return false;
    out = std::move(value);
    return true;
}

nlohmann::json ParseJsonText(std::string_view text) {
    json value;
    if (TryParseJsonTextDirect(text, value)) return value;
    return json::parse(text, nullptr, false);
}

}  // namespace engine
