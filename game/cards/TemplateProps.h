#pragma once
// Small readers for the template properties of the table's components: plain values and
// references to other nodes ({ "ref": "path", "component": "Type" }), including references typed
// by an interface that the component found there implements.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace gin::props {

inline const nlohmann::json* Find(const nlohmann::json& p, const char* key) {
    if (!p.is_object()) return nullptr;
    auto it = p.find(key);
    return it == p.end() || it->is_null() ? nullptr : &*it;
}

inline void Read(const nlohmann::json& p, const char* key, bool& out) {
    if (auto* j = Find(p, key); j && j->is_boolean()) out = j->get<bool>();
}
inline void Read(const nlohmann::json& p, const char* key, int& out) {
    if (auto* j = Find(p, key); j && j->is_number()) out = j->get<int>();
}
inline void Read(const nlohmann::json& p, const char* key, float& out) {
    if (auto* j = Find(p, key); j && j->is_number()) out = j->get<float>();
}
inline void Read(const nlohmann::json& p, const char* key, std::string& out) {
    if (auto* j = Find(p, key); j && j->is_string()) out = j->get<std::string>();
}
inline void Read(const nlohmann::json& p, const char* key, engine::Vector2& out) {
    if (auto* j = Find(p, key); j && j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
        out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

// A component reference: `out` gets the component that the reference names, cast to T (which may
// be an interface). A reference that does not resolve, or to a component that is no T, fails the
// template load.
template <class T, class Out>
void ReadRef(const nlohmann::json& p, const char* key, engine::TemplateContext& ctx, Out& out) {
    const nlohmann::json* j = Find(p, key);
    if (!j) return;
    if constexpr (std::is_base_of_v<engine::GameObject, T>) {
        out = ctx.ResolveObject(*j);
    } else {
        engine::Component* c = ctx.ResolveComponent(*j);
        T* t = dynamic_cast<T*>(c);
        if (c && !t) ctx.Fail(std::string("property \"") + key + "\" names a component of the wrong type");
        out = t;
    }
}

}  // namespace gin::props
