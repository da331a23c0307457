#pragma once
// Reading and writing the members of the game's JSON records: a member that is absent or null
// keeps its initial value, members a record does not declare are ignored, enumerations are
// integers, a missing record or list is null. A member of the wrong JSON type throws
// nlohmann::json::exception, which the loaders catch at the file or remote-value boundary.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/serialization/JsonText.h"

namespace gin::json_fields {

using Json = nlohmann::json;

// The member kinds are those the framework's JSON text reader and writer tell apart.
using vantor::json_text_detail::IsIntMap;
using vantor::json_text_detail::IsOptional;
using vantor::json_text_detail::IsShared;
using vantor::json_text_detail::IsVector;

// A JSON number as T, refused (out_of_range, which the loaders treat as damaged data) when it
// does not fit: an integer field takes only whole numbers within its range, a float field only
// numbers within its range. Narrowing anything else would be undefined or silently wrong
// (1e30 read as an int, 4294967296 read as 0).
template <class T>
T CheckedNumber(const Json& v) {
    if (!v.is_number()) return v.get<T>();  // the library's type error
    auto outOfRange = [&] { return Json::out_of_range::create(406, "a number out of range for its field", &v); };
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(L::max())) throw outOfRange();
            return static_cast<T>(u);
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max())) throw outOfRange();
            } else {
                if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max())) throw outOfRange();
            }
            return static_cast<T>(i);
        }
        const double d = v.get<double>();
        // Whole numbers written with a fraction part ("3.0") are still whole numbers.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(L::min()) ||
            d >= static_cast<double>(L::max()) + 1.0)
            throw outOfRange();
        return static_cast<T>(d);
    } else {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) throw outOfRange();
        return static_cast<T>(d);
    }
}

// Fills `out` from a JSON value that is not null.
template <class T>
void FromValue(const Json& v, T& out) {
    if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(CheckedNumber<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        out = v.get<T>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        out = CheckedNumber<T>(v);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        FromValue(v, inner);
        out = std::move(inner);
    } else if constexpr (IsShared<T>::value) {
        auto p = std::make_shared<std::remove_const_t<typename T::element_type>>();
        FromValue(v, *p);
        out = std::move(p);
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) throw Json::type_error::create(302, "a list was expected", &v);
        T list;
        for (const auto& e : v) {
            typename T::value_type item{};
            if (!e.is_null()) FromValue(e, item);
            list.push_back(std::move(item));
        }
        out = std::move(list);
    } else if constexpr (IsIntMap<T>::value) {
        if (!v.is_object()) throw Json::type_error::create(302, "an object was expected", &v);
        T map;
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename T::mapped_type item{};
            if (!it.value().is_null()) FromValue(it.value(), item);
            map[std::stoi(it.key())] = std::move(item);
        }
        out = std::move(map);
    } else {
        if (!v.is_object()) throw Json::type_error::create(302, "an object was expected", &v);
        out.ReadJson(v);
    }
}

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToValue(*value) : Json(nullptr);
    } else if constexpr (IsShared<T>::value) {
        return value ? ToValue(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : value) a.push_back(ToValue(e));
        return a;
    } else if constexpr (IsIntMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, v] : value) o[std::to_string(k)] = ToValue(v);
        return o;
    } else {
        Json o = Json::object();
        value.WriteJson(o);
        return o;
    }
}

// The member `key` when present: absent keeps `out`; null makes records, lists and optional
// texts none and keeps plain values.
template <class T>
void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_null()) {
        if constexpr (IsShared<T>::value || IsOptional<T>::value) out = T{};
        return;
    }
    FromValue(*it, out);
}

template <class T>
void Write(Json& j, const char* key, const T& value) {
    j[key] = ToValue(value);
}

}  // namespace gin::json_fields
