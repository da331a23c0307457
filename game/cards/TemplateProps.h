#pragma once
// Small readers for the template properties of the table's components: plain values and
// references to other nodes ({ "ref": "path", "component": "Type" }), including references typed
// by an interface that the component found there implements.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "framework/ui/UIProps.h"

namespace gin::props {

// Plain values: the UI framework's readers.
using vantor::uiprops::Find;
using vantor::uiprops::Read;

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
