/*
 * Builds compact JSON by appending to one growing buffer. Calls that start a value or a member
 * name go through Separate first, where a single flag tells whether a comma is due. The buffer's
 * size is the room available, while pos_ marks how much of it is written. Callers supply the
 * structure: a Key before each member's value, and an End for each Begin. Fractions, and strings
 * with control or non-ASCII bytes, are handed to nlohmann so that the text matches its output.
 */
#include "framework/core/serialization/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace vantor {

namespace {

using json = nlohmann::json;

std::string NlohmannText(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

JsonTextWriter::JsonTextWriter(size_t reserve) { buf_.resize(reserve < 64 ? 64 : reserve); }

// Doubling keeps many small appends cheap; the second term covers one large piece. With a size of
// 64, 60 written and 100 needed, the result is 160 rather than 128.
void JsonTextWriter::Grow(size_t need) { buf_.resize(std::max(buf_.size() * 2, pos_ + need)); }

void JsonTextWriter::Put(char c) {
    if (pos_ == buf_.size()) Grow(1);
    buf_[pos_++] = c;
}

void JsonTextWriter::Put(std::string_view s) {
    if (buf_.size() - pos_ < s.size()) Grow(s.size());
    std::memcpy(buf_.data() + pos_, s.data(), s.size());
    pos_ += s.size();
}

// The pointer holds only until the buffer next grows. Callers write at most n characters, then
// Commit the number used; uncommitted characters are overwritten by the next append.
char* JsonTextWriter::Room(size_t n) {
    if (buf_.size() - pos_ < n) Grow(n);
    return buf_.data() + pos_;
}

// For {"a":1,"b":2} the flag is clear after '{' and after each ':', and set after 1, so only the
// second name gets a comma.
void JsonTextWriter::Separate() {
    if (comma_) Put(',');
    comma_ = true;
}

void JsonTextWriter::BeginObject() {
    Separate();
    Put('{');
    comma_ = false;
}

void JsonTextWriter::EndObject() {
    Put('}');
    // The closed object is itself a value in its parent. Setting the flag here also covers an
    // empty object, which leaves it clear, and spares a stack of flags.
    comma_ = true;
}

void JsonTextWriter::BeginArray() {
    Separate();
    Put('[');
    comma_ = false;
}

void JsonTextWriter::EndArray() {
    Put(']');
    comma_ = true;
}

void JsonTextWriter::Key(std::string_view name) {
    Separate();
    PutQuoted(name);
    Put(':');
    comma_ = false;
}

void JsonTextWriter::Null() {
    Separate();
    Put("null");
}

void JsonTextWriter::Bool(bool v) {
    Separate();
    Put(v ? std::string_view("true") : std::string_view("false"));
}

void JsonTextWriter::Int(int64_t v) {
    Separate();
    // The longest 64-bit integers take 20 characters, sign included, so to_chars cannot run out of
    // room.
    char* o = Room(24);
    Commit(static_cast<size_t>(std::to_chars(o, o + 24, v).ptr - o));
}

void JsonTextWriter::UInt(uint64_t v) {
    Separate();
    char* o = Room(24);
    Commit(static_cast<size_t>(std::to_chars(o, o + 24, v).ptr - o));
}

void JsonTextWriter::Double(double v) {
    Separate();
    Put(NlohmannText(json(v)));
}

void JsonTextWriter::String(std::string_view s) {
    Separate();
    PutQuoted(s);
}

void JsonTextWriter::Value(const json& j) {
    Separate();
    // PutNode leaves comma_ alone, so the one Separate above serves the whole subtree.
    PutNode(j);
}

// A string as nlohmann writes it with ensure_ascii off. Printable ASCII needs only '"' and '\\'
// escaped; anything else (control characters, bytes from 0x80 on, which nlohmann checks as
// UTF-8 and may replace) is left to nlohmann.
void JsonTextWriter::PutQuoted(std::string_view s) {
    size_t escapes = 0;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20u || u >= 0x80u) {
            // Nothing has been written yet at this point, so nlohmann can redo the whole string,
            // quotes included.
            Put(NlohmannText(json(s)));
            return;
        }
        escapes += (c == '"' || c == '\\');
    }
    // Exact size: a"b has 3 characters and 1 escape, plus 2 quotes, giving 6.
    char* o = Room(s.size() + escapes + 2);
    char* const begin = o;
    *o++ = '"';
    if (escapes == 0) {
        std::memcpy(o, s.data(), s.size());
        o += s.size();
    } else {
        for (const char c : s) {
            if (c == '"' || c == '\\') *o++ = '\\';
            *o++ = c;
        }
    }
    *o++ = '"';
    Commit(static_cast<size_t>(o - begin));
}

// One node written without the separator logic (the caller placed it): the tree's own member
// order, which for nlohmann::json is sorted by name.
void JsonTextWriter::PutNode(const json& j) {
    switch (j.type()) {
        case json::value_t::object: {
            Put('{');
            bool first = true;
            for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
                if (!first) Put(',');
                first = false;
                PutQuoted(key);
                Put(':');
                PutNode(value);
            }
            Put('}');
            return;
        }
        case json::value_t::array: {
            Put('[');
            bool first = true;
            for (const json& value : j.get_ref<const json::array_t&>()) {
                if (!first) Put(',');
                first = false;
                PutNode(value);
            }
            Put(']');
            return;
        }
        case json::value_t::string:
            PutQuoted(j.get_ref<const json::string_t&>());
            return;
        case json::value_t::boolean:
            Put(j.get<bool>() ? std::string_view("true") : std::string_view("false"));
            return;
        case json::value_t::null:
            Put("null");
            return;
        case json::value_t::number_integer: {
            char* o = Room(24);
            Commit(static_cast<size_t>(std::to_chars(o, o + 24, j.get<json::number_integer_t>()).ptr - o));
            return;
        }
        case json::value_t::number_unsigned: {
            char* o = Room(24);
            Commit(static_cast<size_t>(std::to_chars(o, o + 24, j.get<json::number_unsigned_t>()).ptr - o));
            return;
        }
        default:  // numbers with a fraction, binary values, discarded values
            Put(NlohmannText(j));
            return;
    }
}

std::string JsonTextWriter::Take() && {
    // Cuts off the unused room behind the written text before the buffer is moved out.
    buf_.resize(pos_);
    return std::move(buf_);
}

}  // namespace vantor
