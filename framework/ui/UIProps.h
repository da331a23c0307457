#pragma once
// Readers for the template properties of the UI framework's components: plain values, and
// references to other nodes ({"ref": "path", "component": "Type"}) into engine::Ref fields.
// A reference that does not resolve, or names a component of the wrong type, fails the load.
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace vantor::uiprops {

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
inline void Read(const nlohmann::json& p, const char* key, engine::Vector3& out) {
    if (auto* j = Find(p, key); j && j->is_array() && (j->size() == 2 || j->size() == 3)) {
        for (const auto& c : *j)
            if (!c.is_number()) return;
        out = {(*j)[0].get<float>(), (*j)[1].get<float>(), j->size() == 3 ? (*j)[2].get<float>() : 0.0f};
    }
}
template <class E>
    requires std::is_enum_v<E>
void Read(const nlohmann::json& p, const char* key, E& out) {
    if (auto* j = Find(p, key); j && j->is_number_integer()) out = static_cast<E>(j->get<int>());
}

template <class T>
T* Resolve(const nlohmann::json& j, const char* key, engine::TemplateContext& ctx) {
    if constexpr (std::is_base_of_v<engine::GameObject, T>) {
        return ctx.ResolveObject(j);
    } else if constexpr (std::is_base_of_v<engine::Transform, T>) {
        // A transform is named by its object alone.
        engine::GameObject* go = ctx.ResolveObject(j);
        T* t = go ? dynamic_cast<T*>(go->transform()) : nullptr;
        if (go && !t) ctx.Fail(std::string("property \"") + key + "\" names an object without a rect transform");
        return t;
    } else {
        engine::Component* c = ctx.ResolveComponent(j);
        T* t = dynamic_cast<T*>(c);
        if (c && !t) ctx.Fail(std::string("property \"") + key + "\" names a component of the wrong type");
        return t;
    }
}

template <class T>
void ReadRef(const nlohmann::json& p, const char* key, engine::TemplateContext& ctx, engine::Ref<T>& out) {
    if (const nlohmann::json* j = Find(p, key)) out = Resolve<T>(*j, key, ctx);
}

template <class T>
void ReadRefs(const nlohmann::json& p, const char* key, engine::TemplateContext& ctx,
              std::vector<engine::Ref<T>>& out) {
    const nlohmann::json* j = Find(p, key);
    if (!j || !j->is_array()) return;
    out.clear();
    for (const auto& e : *j) out.emplace_back(Resolve<T>(e, key, ctx));
}

template <class T>
void Remap(const engine::ReferenceMap& map, engine::Ref<T>& r) {
    map.RemapInPlace(r);
}
template <class T>
void Remap(const engine::ReferenceMap& map, std::vector<engine::Ref<T>>& list) {
    for (auto& r : list) map.RemapInPlace(r);
}

}  // namespace vantor::uiprops
