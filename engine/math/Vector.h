/*
 * Defines plain values that are copied freely and own nothing: vectors, rotations, colours,
 * rectangles, boxes and matrices, plus scalar helpers. Short operations are inline here, while the
 * longer quaternion, matrix, colour and text functions are only declared. Most float types compare
 * with a tolerance, so equality is not transitive and does not suit hashing or strict ordering.
 * Lerp clamps its factor to 0 to 1, whereas the LerpUnclamped variants extrapolate. Transforms
 * flow from a translation, Quaternion and scale into Matrix4x4, which then maps points and
 * directions.
 */
#pragma once
// Small value types of 2D/3D space and colour, used by every layer above the engine.
#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Length at or below which normalized() treats a vector as having no direction.
constexpr float kEpsilon = 1e-5f;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Equality is approximate, as game code expects of positions.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Cheaper than magnitude() as it needs no square root; to compare lengths, compare it with the
    // squared limit.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A vector too short to have a reliable direction gives zero instead of a division by almost
    // 0, so the result has length 1 or 0.
    Vector2 normalized() const { float m = magnitude(); return m > kEpsilon ? *this / m : Vector2{}; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // The factor is clamped, so the result stays between the ends: from (0, 0) to (10, 0), t = 1.5
    // gives (10, 0), while LerpUnclamped() gives (15, 0).
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's vectors
    // Drops z silently. With the constructor above, values pass both ways without a cast, and a
    // trip through Vector2 resets z to 0.
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares the squared distance, so points less than 1e-5 apart are equal.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const { float m = magnitude(); return m > kEpsilon ? *this / m : Vector3{}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs and changes sign when they are swapped: right() x
    // up() gives forward(). Parallel inputs give zero.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Tests each component by itself, unlike Vector2 and Vector3, which test the distance between
    // the points.
    bool operator==(const Vector4& o) const {
        return std::fabs(x - o.x) < 1e-5f && std::fabs(y - o.y) < 1e-5f && std::fabs(z - o.z) < 1e-5f &&
               std::fabs(w - o.w) < 1e-5f;
    }
};

// Rotation as a unit quaternion. Euler angles are in degrees, applied Z, then X, then Y.
struct Quaternion {
    // The defaults are the identity rotation. All four zero would not be a rotation.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    // Stores the parts as given, without normalizing; the caller must supply unit length, which
    // the rotation and inverse functions rely on.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    Vector3 eulerAngles() const;  // each in [0, 360)
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;  // rotates v
    // The conjugate is the inverse only at unit length; otherwise it would be off by the squared
    // length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    bool operator==(const Quaternion& o) const;  // same rotation (q and -q are equal)
    // t is clamped to 0 to 1 and the turn follows the shorter arc, so it never covers more than
    // 180 degrees.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Smallest turn from one rotation to the other, 0 to 180; nearly equal rotations give exactly
    // 0.
    static float Angle(Quaternion a, Quaternion b);  // degrees
};

struct Color {
    // Opaque black by default. Channels are not limited to 0 to 1; arithmetic may leave that
    // range, and conversion to Color32 clamps it.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not pure (1, 1, 0): the channels are 235/255 and 4/255, so Color32 gives (255, 235, 4).
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha together with the colour channels; to dim a colour but keep its opacity,
    // restore a afterwards.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color& o) const {
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
               std::fabs(a - o.a) < 1e-5f;
    }
    static Color Lerp(Color x, Color y, float t) { t = std::clamp(t, 0.f, 1.f); return x + (y - x) * t; }
};

// 8-bit colour, converted to and from Color by dividing or multiplying by 255.
struct Color32 {
    unsigned char r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c);  // NOLINT: implicit like the engine's colours
    // Converting a Color32 to Color and back returns the same bytes, as rounding undoes the
    // division. The other way round loses precision.
    operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    // Exact, unlike the float types, since bytes carry no rounding error.
    bool operator==(const Color32&) const = default;
};

// Axis-aligned rectangle given by its minimum corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    // Takes a size as its last two values, not a far corner; use MinMaxRect() for corners.
    // Negative sizes are kept as given.
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 position() const { return {x, y}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining rectangles falls in one of them. A zero or negative size contains no
    // point.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons: rectangles that merely touch along an edge do not overlap. A zero-size
    // rectangle strictly inside another does, although it contains no point.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The corners are not sorted; x0 > x1 gives a negative width, so pass the smaller value first.
    static constexpr Rect MinMaxRect(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    // The tolerance of 1e-4 per field is wider than that of the vectors.
    bool operator==(const Rect& o) const {
        return std::fabs(x - o.x) < 1e-4f && std::fabs(y - o.y) < 1e-4f && std::fabs(width - o.width) < 1e-4f &&
               std::fabs(height - o.height) < 1e-4f;
    }
};

// Axis-aligned box given by its centre and its extents (half its size on each axis).
struct Bounds {
    Vector3 center;
    Vector3 extents;
    constexpr Bounds() = default;
    // Takes the full size but stores half of it: a size of (2, 4, 6) gives extents of (1, 2, 3).
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), extents(size_ * 0.5f) {}
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
};

// Column-major 4x4 affine matrix for transform chains.
struct Matrix4x4 {
    // Starts as the identity, which inverse() relies on for its singular result. Translation sits
    // in m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;  // of an affine matrix; identity when singular
    // Columns lie one after another: at(0, 3), the x translation, is m[12]. Go through at() so
    // that row and column are not mixed up.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Inverse of Lerp(), also for a falling range: InverseLerp(10, 0, 2.5) is 0.75. Equal ends would
// divide by 0, so they give 0.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
// The tolerance grows with the larger magnitude, but never falls below about 9.5e-7, so values
// near 0 can still match. At 1000 it is about 0.001.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Rounds half to even, as the engine's RoundToInt does.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rounds towards minus infinity, where a plain cast goes towards 0: -1.5 gives -2, not -1.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding
// just outside the range. len must be above 0.
inline float Repeat(float t, float len) { return std::clamp(t - std::floor(t / len) * len, 0.f, len); }
// Folds a saw of period 2 * len into a triangle: with len 3, t = 4 gives 3 - |4 - 3| = 2 and t = 7
// wraps to 1 and gives 1. len must be above 0.
inline float PingPong(float t, float len) { t = Repeat(t, len * 2); return len - std::fabs(t - len); }
}  // namespace mathf

std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(const Color& c);

}  // namespace engine
