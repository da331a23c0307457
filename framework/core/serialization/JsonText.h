#pragma once
// Compact JSON text written straight into one string, byte for byte what nlohmann's
// dump(-1, ' ', false, replace) gives for the same values (invalid UTF-8 becomes U+FFFD).
//
// A record can write itself member by member through JsonTextWriter, in the order it declares
// its members, without building a JSON tree first: the save files are written this way when the
// record offers `WriteJsonText(JsonTextWriter&, const T&)` (found by argument-dependent lookup).
// Readers do not depend on the order of members.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace vantor {

class JsonTextWriter {
public:
    // `reserve` characters of room up front.
    explicit JsonTextWriter(size_t reserve = 0);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next member's name; its value follows.
    void Key(std::string_view name);

    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    void UInt(uint64_t v);
    // Numbers with a fraction are written as nlohmann writes them.
    void Double(double v);
    void String(std::string_view s);
    // Any JSON value (a subtree the record holds as JSON).
    void Value(const nlohmann::json& j);

    // The arithmetic types as the JSON library stores them: bool, signed and unsigned integers,
    // floating point as double.
    template <class T>
        requires std::is_arithmetic_v<T>
    void Number(T v) {
        if constexpr (std::is_same_v<T, bool>) Bool(v);
        else if constexpr (std::is_floating_point_v<T>) Double(static_cast<double>(v));
        else if constexpr (std::is_signed_v<T>) Int(static_cast<int64_t>(v));
        else UInt(static_cast<uint64_t>(v));
    }

    std::string Take() &&;
    size_t size() const { return pos_; }

private:
    void Separate();
    void Put(char c);
    void Put(std::string_view s);
    char* Room(size_t n);
    void Commit(size_t n) { pos_ += n; }
    void Grow(size_t need);
    void PutQuoted(std::string_view s);
    void PutNode(const nlohmann::json& j);

    std::string buf_;
    size_t pos_ = 0;
    bool comma_ = false;  // a value was written at this level: the next one needs a ','
};

// True when T writes itself as JSON text (see above).
template <class T>
concept WritesJsonText = requires(JsonTextWriter& w, const T& t) { WriteJsonText(w, t); };

namespace json_text_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsIntMap : std::false_type {};
template <class V> struct IsIntMap<std::map<int, V>> : std::true_type {};
}  // namespace json_text_detail

// One value as the JSON library would hold it: enumerations and numbers as numbers, texts,
// none (an empty optional or pointer) as null, lists as arrays, integer-keyed maps as objects
// whose member names are the keys' decimal texts (in the library's order: sorted as texts),
// values that write themselves as text through their WriteJsonText, anything else through its
// to_json.
template <class T>
void WriteJsonValue(JsonTextWriter& w, const T& v) {
    using namespace json_text_detail;
    if constexpr (std::is_enum_v<T>) {
        w.Number(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        w.Number(v);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        w.String(v);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        w.Value(v);
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        if (v) WriteJsonValue(w, *v);
        else w.Null();
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        for (const auto& e : v) WriteJsonValue(w, static_cast<const typename T::value_type&>(e));
        w.EndArray();
    } else if constexpr (IsIntMap<T>::value) {
        std::vector<std::pair<std::string, const typename T::mapped_type*>> members;
        members.reserve(v.size());
        for (const auto& [key, value] : v) members.emplace_back(std::to_string(key), &value);
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        w.BeginObject();
        for (const auto& [key, value] : members) {
            w.Key(key);
            WriteJsonValue(w, *value);
        }
        w.EndObject();
    } else if constexpr (WritesJsonText<T>) {
        WriteJsonText(w, v);
    } else {
        w.Value(nlohmann::json(v));
    }
}

// A record as an object of its members, in the order its VisitFields lists them
// (`template <class Self, class F> static void VisitFields(Self& s, F&& f)`, calling
// f("name", s.member) for each member).
template <class Record>
void WriteJsonFields(JsonTextWriter& w, const Record& record) {
    w.BeginObject();
    Record::VisitFields(record, [&w](const char* name, const auto& member) {
        w.Key(name);
        WriteJsonValue(w, member);
    });
    w.EndObject();
}

}  // namespace vantor
