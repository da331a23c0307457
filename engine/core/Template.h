#pragma once
// Templates: hierarchies of objects and components described as data, instantiated as copies.
//
// A template file is JSON:
//   { "name": "Panel", "active": true, "layer": 5, "tag": "Untagged",
//     "transform": { "type": "RectTransform", ...transform properties... },
//     "components": [ { "type": "Image", "enabled": true, "props": { ... } } ],
//     "children": [ { ...same shape... } ] }
// Component types are created by name only through the ComponentRegistry; an unknown name, a
// malformed file or a failing property makes the whole load fail with one log line.
// References to other nodes inside properties are written { "ref": "Child/Sub" } (a path from
// the template's root; "" is the root) with an optional "component": "TypeName".
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static ComponentRegistry& Get();

    template <class T>
    void Register(std::string name = T::kTypeName) {
        Add(std::move(name), [] { return std::make_unique<T>(); });
    }
    void Add(std::string name, Factory f);
    std::unique_ptr<Component> Create(std::string_view name) const;  // null when unknown
    bool Has(std::string_view name) const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

// Registers the scene's own component type (Transform) and templates as a packaged resource
// kind (".prefab.json"); called by the engine's start-up.
void RegisterEngineComponents();

// Resolves references while a template's properties are read.
class TemplateContext {
public:
    explicit TemplateContext(GameObject* root) : root_(root) {}
    GameObject* root() const { return root_; }
    // { "ref": "path", "component": "Type" } -> the object or the component; null (and an
    // error recorded) when the path or the component is missing.
    GameObject* ResolveObject(const nlohmann::json& ref);
    Component* ResolveComponent(const nlohmann::json& ref);
    template <class T>
    T* Resolve(const nlohmann::json& ref) {
        if constexpr (std::is_base_of_v<GameObject, T>) return ResolveObject(ref);
        else return dynamic_cast<T*>(ResolveComponent(ref));
    }
    // Writes a reference to `target` relative to the root (for WriteProperties).
    static nlohmann::json MakeRef(const GameObject* root, const Object* target);

    void Fail(std::string message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    GameObject* root_;
    std::string error_;
};

// Maps objects of an original hierarchy to their copies.
class ReferenceMap {
public:
    void Reserve(std::size_t n) { map_.reserve(n); }
    void Add(const Object* from, Object* to) { map_.emplace_back(from, to); sorted_ = false; }
    Object* Find(const Object* from) const {
        if (!sorted_) {
            std::sort(map_.begin(), map_.end());
            sorted_ = true;
        }
        auto it = std::lower_bound(map_.begin(), map_.end(), std::pair<const Object*, Object*>(from, nullptr));
        return it != map_.end() && it->first == from ? it->second : nullptr;
    }
    // The copy of `p` when it lies inside the copied hierarchy, otherwise `p` itself.
    template <class T>
    T* Remap(T* p) const {
        if (!p) return p;
        if (Object* o = Find(p)) return dynamic_cast<T*>(o);
        return p;
    }
    template <class T>
    void RemapInPlace(T*& p) const { p = Remap(p); }
    template <class T>
    void RemapInPlace(Ref<T>& r) const { r = Remap(r.get()); }

private:
    mutable std::vector<std::pair<const Object*, Object*>> map_;
    mutable bool sorted_ = true;
};

// A loaded template: the prototype hierarchy, kept outside the scene.
class TemplateAsset {
public:
    ~TemplateAsset();
    // Parses and builds; null (one log line) on any error.
    static std::shared_ptr<TemplateAsset> FromJson(const nlohmann::json& j, const std::string& sourceName);
    static std::shared_ptr<TemplateAsset> FromText(std::string_view text, const std::string& sourceName);
    GameObject* prototype() const { return root_; }
    const std::string& sourceName() const { return source_; }

private:
    // A parent outside the scene under which prototypes are built, so nothing of them runs.
    static Transform* Shelf();
    GameObject* root_ = nullptr;
    std::string source_;
};

// Copies a hierarchy (a template's prototype or any scene object) into the scene under
// `parent`. With worldPositionStays the copy keeps the original's world placement; otherwise
// the original's local placement becomes the copy's local placement under `parent`.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const TemplateAsset& asset, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool worldPositionStays = false) {
    GameObject* copy = Instantiate(component->gameObject(), parent, worldPositionStays);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Writes a hierarchy back to the template format (for tools and round-trip tests).
nlohmann::json SerializeHierarchy(const GameObject* root);

// Loads template resources by path (no extension). By default they are the packaged resources'
// "<path>.prefab.json" files (a resource kind, so Resources::LoadAsync<TemplateAsset> works too);
// a replaced source is cached here until ClearCache.
class TemplateLoader {
public:
    using Source = std::function<std::optional<std::string>(const std::string& path)>;
    static void SetSource(Source source);
    static std::shared_ptr<TemplateAsset> Load(const std::string& path);
    static void ClearCache();
};
std::shared_ptr<TemplateAsset> LoadTemplate(const std::string& path);

}  // namespace engine
