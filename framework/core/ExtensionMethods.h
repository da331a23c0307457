#pragma once
// The game layer's extension operations over plain values: rounding, exact vector equality,
// texture formats, type tests, rectangle overlap, colour, number and size texts, and vector
// copies and projections. (Operations over transforms, components, colliders, renderers and UI
// rectangle transforms live with the scene helpers.)
#include <any>
#include <cstdint>
#include <string>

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
