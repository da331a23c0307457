#pragma once
// Inside the UI module: reading and writing template property values. Malformed values throw
// std::invalid_argument (the template loader turns that into one log line and no asset).
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace engine::uijson {

inline Vector2 ToVec2(const nlohmann::json& j) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
        return {j["x"].get<float>(), j["y"].get<float>()};
    throw std::invalid_argument("expected [x, y]");
}
inline nlohmann::json FromVec2(Vector2 v) { return {v.x, v.y}; }

// Colours: [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
inline Color ToColor(const nlohmann::json& j) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& c : j)
            if (!c.is_number()) throw std::invalid_argument("colour components must be numbers");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) throw std::invalid_argument("colour text must be #RRGGBB or #RRGGBBAA");
        unsigned v[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            unsigned byte = 0;
            for (int k = 0; k < 2; ++k) {
                const char c = s[i * 2 + static_cast<std::size_t>(k)];
                unsigned d;
                if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
                else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
                else throw std::invalid_argument("colour text has a non-hexadecimal digit");
                byte = byte * 16 + d;
            }
            v[i] = byte;
        }
        return {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    }
    throw std::invalid_argument("expected a colour");
}
inline nlohmann::json FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

inline float ToFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw std::invalid_argument("expected a number");
    return j.get<float>();
}
inline int ToInt(const nlohmann::json& j) {
    if (!j.is_number_integer()) throw std::invalid_argument("expected an integer");
    return j.get<int>();
}
inline bool ToBool(const nlohmann::json& j) {
    if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
    return j.get<bool>();
}
inline std::string ToString(const nlohmann::json& j) {
    if (!j.is_string()) throw std::invalid_argument("expected a text");
    return j.get<std::string>();
}

// Enumerations are written by name; `names` lists them in value order.
template <class E, std::size_t N>
E ToEnum(const nlohmann::json& j, const char* const (&names)[N]) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) return static_cast<E>(i);
        throw std::invalid_argument("unknown value '" + s + "'");
    }
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && static_cast<std::size_t>(v) < N) return static_cast<E>(v);
    }
    throw std::invalid_argument("unknown enumeration value");
}
template <class E, std::size_t N>
const char* FromEnum(E e, const char* const (&names)[N]) {
    const auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : names[0];
}

// Reads `key` when present through `fn(value)`.
template <class F>
void Opt(const nlohmann::json& props, const char* key, F&& fn) {
    if (auto it = props.find(key); it != props.end()) fn(*it);
}

// The root a reference is written relative to: the top of the hierarchy the component lives in
// (for a template's prototype: the prototype's root, not the shelf that holds prototypes).
inline const GameObject* RefRoot(const GameObject* go) {
    if (!go) return nullptr;
    const Transform* t = go->transform();
    while (t->parent()) {
        const Transform* p = t->parent();
        if (!p->parent() && !p->gameObject()->inScene() && p->gameObject()->name() == "[TemplateShelf]") break;
        t = p;
    }
    return t->gameObject();
}
inline nlohmann::json MakeRef(const Component* self, const Object* target) {
    if (!self || !target) return nullptr;
    return TemplateContext::MakeRef(RefRoot(self->gameObject()), target);
}

}  // namespace engine::uijson
