#pragma once
// Integer vectors of two and three components. All arithmetic is 32-bit and wraps on overflow;
// division truncates toward zero and a divisor of 0 gives 0 in every component.
#include <cstdint>

namespace vantor {

namespace detail {
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t WrapDiv(int32_t a, int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return WrapSub(0, a);  // INT32_MIN / -1 wraps to INT32_MIN
    return a / b;
}
}  // namespace detail

// Writable view of one component picked by index; an index outside the vector reads 0 and
// ignores writes, so `v[5] = 3` is a harmless no-op.
struct VectorIntComponent {
    int32_t* target;  // null for an index outside the vector
    operator int32_t() const { return target ? *target : 0; }  // NOLINT: reads like an int
    VectorIntComponent& operator=(int32_t value) {
        if (target) *target = value;
        return *this;
    }
};

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    static constexpr Vector2Int zero() { return {0, 0}; }

    void Set(int32_t x_, int32_t y_) { x = x_; y = y_; }

    // 0 is x, 1 is y; any other index reads 0 and ignores writes.
    constexpr int32_t operator[](int index) const { return index == 0 ? x : index == 1 ? y : 0; }
    VectorIntComponent operator[](int index) {
        return {index == 0 ? &x : index == 1 ? &y : nullptr};
    }

    constexpr Vector2Int operator+(Vector2Int o) const { return {detail::WrapAdd(x, o.x), detail::WrapAdd(y, o.y)}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {detail::WrapSub(x, o.x), detail::WrapSub(y, o.y)}; }
    constexpr Vector2Int operator-() const { return {detail::WrapSub(0, x), detail::WrapSub(0, y)}; }
    constexpr Vector2Int operator*(int32_t s) const { return {detail::WrapMul(x, s), detail::WrapMul(y, s)}; }
    constexpr Vector2Int operator/(int32_t d) const { return {detail::WrapDiv(x, d), detail::WrapDiv(y, d)}; }
    constexpr bool operator==(const Vector2Int&) const = default;
};
constexpr Vector2Int operator*(int32_t s, Vector2Int v) { return v * s; }

struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    static constexpr Vector3Int zero() { return {0, 0, 0}; }

    void Set(int32_t x_, int32_t y_, int32_t z_) { x = x_; y = y_; z = z_; }

    // 0 is x, 1 is y, 2 is z; any other index reads 0 and ignores writes.
    constexpr int32_t operator[](int index) const {
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : 0;
    }
    VectorIntComponent operator[](int index) {
        return {index == 0 ? &x : index == 1 ? &y : index == 2 ? &z : nullptr};
    }

    constexpr Vector3Int operator+(Vector3Int o) const {
        return {detail::WrapAdd(x, o.x), detail::WrapAdd(y, o.y), detail::WrapAdd(z, o.z)};
    }
    constexpr Vector3Int operator-(Vector3Int o) const {
        return {detail::WrapSub(x, o.x), detail::WrapSub(y, o.y), detail::WrapSub(z, o.z)};
    }
    constexpr Vector3Int operator-() const {
        return {detail::WrapSub(0, x), detail::WrapSub(0, y), detail::WrapSub(0, z)};
    }
    constexpr Vector3Int operator*(int32_t s) const {
        return {detail::WrapMul(x, s), detail::WrapMul(y, s), detail::WrapMul(z, s)};
    }
    constexpr Vector3Int operator/(int32_t d) const {
        return {detail::WrapDiv(x, d), detail::WrapDiv(y, d), detail::WrapDiv(z, d)};
    }
    constexpr bool operator==(const Vector3Int&) const = default;
};
constexpr Vector3Int operator*(int32_t s, Vector3Int v) { return v * s; }

}  // namespace vantor
