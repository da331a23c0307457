#pragma once
// Enumeration values as bit flags. Only enumerations whose underlying type is a 32-bit integer
// (signed or not) take part: for others Has and Is answer false and Add and Remove throw.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "framework/core/text/TypeName.h"

namespace vantor {

class EnumExtensions {
public:
    // (type AND value) == value.
    template <class E, class T>
        requires(std::is_enum_v<E> && std::is_enum_v<T>)
    static bool Has(E type, T value) {
        if constexpr (IsInt32<E>() && IsInt32<T>()) {
            const auto v = static_cast<int32_t>(value);
            return (static_cast<int32_t>(type) & v) == v;
        } else {
            return false;
        }
    }

    template <class E, class T>
        requires(std::is_enum_v<E> && std::is_enum_v<T>)
    static bool Is(E type, T value) {
        if constexpr (IsInt32<E>() && IsInt32<T>()) {
            return static_cast<int32_t>(type) == static_cast<int32_t>(value);
        } else {
            return false;
        }
    }

    // type OR value, as a T. Throws std::invalid_argument for enumerations of another width.
    template <class E, class T>
        requires(std::is_enum_v<E> && std::is_enum_v<T>)
    static T Add(E type, T value) {
        if constexpr (IsInt32<E>() && IsInt32<T>()) {
            return static_cast<T>(static_cast<int32_t>(type) | static_cast<int32_t>(value));
        } else {
            throw std::invalid_argument("Could not append value from enumerated type '" + ShortTypeName<T>() + "'.");
        }
    }

    // type AND NOT value, as a T. Throws std::invalid_argument for enumerations of another
    // width.
    template <class E, class T>
        requires(std::is_enum_v<E> && std::is_enum_v<T>)
    static T Remove(E type, T value) {
        if constexpr (IsInt32<E>() && IsInt32<T>()) {
            return static_cast<T>(static_cast<int32_t>(type) & ~static_cast<int32_t>(value));
        } else {
            throw std::invalid_argument("Could not remove value from enumerated type '" + ShortTypeName<T>() + "'.");
        }
    }

private:
    template <class X>
    static constexpr bool IsInt32() {
        // An unscoped enumeration without a fixed type may get unsigned int as its underlying
        // type; it still counts as a 32-bit integer enumeration.
        return sizeof(std::underlying_type_t<X>) == 4;
    }
};

}  // namespace vantor
