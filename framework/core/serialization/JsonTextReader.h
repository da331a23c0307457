#pragma once
// Reading a record straight from JSON text, without a JSON tree: the counterpart of
// JsonTextWriter for the save files. The text must be one complete JSON value (RFC 8259, strings
// well-formed UTF-8), as the JSON library requires; anything else throws JsonTextError.
//
// A record that offers `ReadJsonText(JsonTextReader&, T&)` (found by argument-dependent lookup)
// is loaded this way. ReadJsonFields fills a record through its VisitFields list: a member
// that is absent keeps its value, null makes a record, list or optional none and keeps a plain
// value, members the record does not declare are skipped, and a member of the wrong JSON type
// throws.
#include <cstdint>
#include <limits>
#include <utility>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/serialization/JsonText.h"

namespace vantor {

class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonTextReader {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    struct Number {
        enum class Type { Int, UInt, Float } type = Type::Int;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        template <class T>
        T As() const {
            return type == Type::Int ? static_cast<T>(i) : type == Type::UInt ? static_cast<T>(u) : static_cast<T>(d);
        }
    };

    explicit JsonTextReader(std::string_view text) : text_(text) {}

    // The kind of the next value (white space skipped).
    Kind Peek();
    // Consumes a null and answers true, or answers false and consumes nothing.
    bool TakeNull();
    bool ReadBool();
    Number ReadNumber();
    void ReadString(std::string& out);
    // Arrays: BeginArray, then NextItem before each element (false at the end).
    void BeginArray();
    bool NextItem();
    // Objects: BeginObject, then NextMember before each member's value (false at the end).
    void BeginObject();
    bool NextMember(std::string& key);
    // Skips one value of any kind (checking it).
    void Skip();
    // One value as a JSON tree.
    nlohmann::json ReadTree();
    // Only white space may follow.
    void Finish();

    [[noreturn]] void Fail(const char* what) const;

private:
    void SkipSpace();
    char Next();
    void Expect(char c);
    void Literal(std::string_view word);
    void AppendCodePoint(std::string& out, uint32_t cp);
    uint32_t Hex4();

    std::string_view text_;
    size_t pos_ = 0;
    // Per open container, whether an element was read (the next one needs a ','): '1' or '0'.
    std::string open_;
};

// True when T reads itself from JSON text (see above).
template <class T>
concept ReadsJsonText = requires(JsonTextReader& r, T& t) { ReadJsonText(r, t); };

// One value into `out`, which is not null in the text: the counterpart of WriteJsonValue.
// Numbers take any JSON number (or true/false, as the JSON library allows); texts, lists and
// maps need their own kind.
template <class T>
void ReadJsonValue(JsonTextReader& r, T& out) {
    using namespace json_text_detail;
    using Kind = JsonTextReader::Kind;
    if constexpr (std::is_same_v<T, bool>) {
        out = r.ReadBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        ReadJsonValue(r, v);
        out = static_cast<T>(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (r.Peek() == Kind::Bool) {
            out = static_cast<T>(r.ReadBool());
        } else {
            const JsonTextReader::Number n = r.ReadNumber();
            // A number an integer field cannot hold is damaged data, never a wrapped value.
            if constexpr (std::is_integral_v<T>) {
                using Limits = std::numeric_limits<T>;
                using Type = JsonTextReader::Number::Type;
                const bool fits = n.type == Type::Int     ? std::in_range<T>(n.i)
                                  : n.type == Type::UInt ? std::in_range<T>(n.u)
                                                         : n.d >= static_cast<double>(Limits::min()) &&
                                                               n.d < static_cast<double>(Limits::max()) + 1.0;
                if (!fits) throw JsonTextError("a number out of its field's range");
            }
            out = n.template As<T>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        r.ReadString(out);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = r.ReadTree();
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        ReadJsonValue(r, inner);
        out = std::move(inner);
    } else if constexpr (IsShared<T>::value) {
        auto p = std::make_shared<std::remove_const_t<typename T::element_type>>();
        ReadJsonValue(r, *p);
        out = std::move(p);
    } else if constexpr (IsVector<T>::value) {
        T list;
        r.BeginArray();
        while (r.NextItem()) {
            typename T::value_type item{};
            if (!r.TakeNull()) ReadJsonValue(r, item);
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else if constexpr (IsIntMap<T>::value) {
        T map;
        std::string key;
        r.BeginObject();
        while (r.NextMember(key)) {
            typename T::mapped_type item{};
            if (!r.TakeNull()) ReadJsonValue(r, item);
            map[std::stoi(key)] = std::move(item);
        }
        out = std::move(map);
    } else if constexpr (ReadsJsonText<T>) {
        ReadJsonText(r, out);
    } else {
        r.ReadTree().get_to(out);
    }
}

// A record from an object of its members, by its VisitFields list (see above).
template <class Record>
void ReadJsonFields(JsonTextReader& r, Record& record) {
    using namespace json_text_detail;
    std::string key;
    r.BeginObject();
    while (r.NextMember(key)) {
        bool found = false;
        Record::VisitFields(record, [&](const char* name, auto& member) {
            if (found || key != name) return;
            found = true;
            using M = std::remove_cvref_t<decltype(member)>;
            if (r.TakeNull()) {
                if constexpr (IsShared<M>::value || IsOptional<M>::value) member = M{};
                return;
            }
            ReadJsonValue(r, member);
        });
        if (!found) r.Skip();
    }
}

}  // namespace vantor
