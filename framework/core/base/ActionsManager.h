#pragma once
// Runs optional callbacks: the table components and the match driver fire their completion
// callbacks through RunAction, which does nothing when no callback is set.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/base/EnumNames.h"

namespace vantor {

class ActionsManager {
public:
    // Invokes the callback with the arguments when it is set (a non-empty std::function or
    // engine delegate, a non-null function pointer, a non-empty multicast delegate). An error
    // raised by the callback reaches the caller.
    template <class F, class... Args>
    static void RunAction(const F& action, Args&&... args) {
        if constexpr (requires { action.empty(); }) {
            if (action.empty()) return;
        } else if constexpr (std::is_constructible_v<bool, const F&>) {
            if (!static_cast<bool>(action)) return;
        }
        action(std::forward<Args>(args)...);
    }

    // defaultValue for an empty text; otherwise the member named by value (see ParseEnumName).
    // A name that is not a member throws std::invalid_argument.
    template <class E>
        requires std::is_enum_v<E>
    static E ToEnum(std::string_view value, E defaultValue, bool ignoreCase) {
        if (value.empty()) return defaultValue;
        if (auto parsed = ParseEnumName<E>(value, ignoreCase)) return *parsed;
        throw std::invalid_argument("Requested value '" + std::string(value) + "' was not found.");
    }
};

}  // namespace vantor
