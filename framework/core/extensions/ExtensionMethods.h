#pragma once
// The game layer's extension operations over plain values: rounding, exact vector equality,
// texture formats, type tests, records as name-value lists, rectangle overlap, colour, number
// and size texts, and vector copies and projections. (Operations over transforms, components,
// colliders, line renderers, renderers and UI rectangle transforms live with the scene helpers.)
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace vantor {

namespace ExtensionMethods {

// fl rounded to `decimalPlace` decimals (halves to even): (1.2345, 2) gives 1.23, (1.25, 1)
// gives 1.2. A negative decimalPlace rounds to tens, hundreds ...
float RoundToDecimal(float fl, int decimalPlace);
// Exact component-wise equality (the engine's == is approximate).
bool Equals(engine::Vector2 a, engine::Vector2 b);
bool Equals(engine::Vector3 a, engine::Vector3 b);
// Whether the engine's texture-format code has an alpha channel (1, 2, 4, 5, 12, 13, 14, 17,
// 20, 31, 33 and 46 to 53).
bool HasAlpha(int textureFormat);
// Whether the value holds a T (an empty value holds nothing).
template <class T>
bool IsOfType(const std::any& value) {
    return value.has_value() && value.type() == typeid(T);
}

// ---- Records as name-value lists ---------------------------------------------------------
// A record here is a type with a field visitor, as the saved records have:
//     template <class Self, class F> static void VisitFields(Self& s, F&& f) { f("name", s.name); ... }
// Its fields are what a record shows of itself, and they come in the order the visitor lists
// them; a field "holds nothing" when it is an empty pointer, optional or any.

// Name-value pairs in listing order (the names of one record's fields are unique).
template <class V>
using Dictionary = std::vector<std::pair<std::string, V>>;

namespace detail {
template <class F> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class F> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class F>
bool HoldsNothing(const F& value) {
    if constexpr (std::is_pointer_v<F> || IsSmartPointer<F>::value) return value == nullptr;
    else if constexpr (IsOptional<F>::value || std::is_same_v<F, std::any>) return !value.has_value();
    else return false;
}
}  // namespace detail

// Adds (name, value) when the value holds something and is a V (any value, for std::any).
template <class V, class F>
void AddPropertyToDictionary(std::string_view name, const F& value, Dictionary<V>& map) {
    if (detail::HoldsNothing(value)) return;
    if constexpr (std::is_same_v<V, std::any>) map.emplace_back(std::string(name), std::any(value));
    else if constexpr (std::is_same_v<F, V>) map.emplace_back(std::string(name), value);
}

// The record's fields that hold something, with their values; with a value type T, only the
// fields that are a T. A missing record is an error (std::invalid_argument).
template <class T, class Record>
Dictionary<T> ToDictionary(const Record* source) {
    if (source == nullptr)
        throw std::invalid_argument(
            "Unable to convert object to a dictionary. The source object is null. (Parameter 'source')");
    Dictionary<T> map;
    Record::VisitFields(*source, [&](const char* name, const auto& value) { AddPropertyToDictionary(name, value, map); });
    return map;
}
template <class Record>
Dictionary<std::any> ToDictionary(const Record* source) {
    return ToDictionary<std::any, Record>(source);
}

}  // namespace ExtensionMethods

namespace RectExtensions {
// The overlap of two rectangles (minimum corner and size), or (0, 0, 0, 0) when they do not
// overlap; rectangles that only touch give a width or height of 0.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);
// Whether they overlap, touching edges included.
bool Intersects(const engine::Rect& source, const engine::Rect& rect);
}  // namespace RectExtensions

namespace NewColorExtensions {
inline engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}
}  // namespace NewColorExtensions

namespace StringExtensions {
// Digits grouped in threes by a blank: -1234 gives "-1 234".
std::string ConvertToThousandsFormat(int32_t number);
}  // namespace StringExtensions

namespace MiscExtensions {
// "512 bytes", "1KB" (whole KB, truncated), then "2MB", "GB" ... "EB" (rounded).
std::string ToFileSize(int64_t size);
}  // namespace MiscExtensions

namespace Vector2Extensions {
inline engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
inline engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }
}  // namespace Vector2Extensions

namespace Vector3Extensions {
inline engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
inline engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
inline engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
inline engine::Vector3 WithXY(engine::Vector3 v, float x, float y) { return {x, y, v.z}; }
inline engine::Vector3 WithXZ(engine::Vector3 v, float x, float z) { return {x, v.y, z}; }
inline engine::Vector3 WithYZ(engine::Vector3 v, float y, float z) { return {v.x, y, z}; }
}  // namespace Vector3Extensions

namespace VectorExtensionMethods {
inline engine::Vector2 xy(engine::Vector3 v) { return {v.x, v.y}; }
inline engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
inline engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
inline engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
inline engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
inline engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }
// A 2-component vector given a z becomes (x, y, z).
inline engine::Vector3 WithZ(engine::Vector2 v, float z) { return {v.x, v.y, z}; }
// The projection of point onto the axis through the origin. A direction of length 0.00001 or
// less (when not given normalised) projects everything to the origin.
engine::Vector3 NearestPointOnAxis(engine::Vector3 axisDirection, engine::Vector3 point, bool isNormalized = false);
// The projection of point onto the line; pointOnLine for a zero direction.
engine::Vector3 NearestPointOnLine(engine::Vector3 lineDirection, engine::Vector3 point, engine::Vector3 pointOnLine,
                                   bool isNormalized = false);
}  // namespace VectorExtensionMethods

}  // namespace vantor
