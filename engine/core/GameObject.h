#pragma once
// Scene objects: a name, an active flag, a layer and a tag, a transform and components.
#include <any>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

class GameObject : public Object, public detail::ObjectNode {
public:
    // Creates an active object in the scene, under `parent` (a root when null). The transform is
    // a plain Transform; CreateWith<RectTransform> makes a UI object.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    template <class TransformT>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateWithTransform(std::move(name), parent, std::make_unique<TransformT>());
    }
    static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> t);

    ~GameObject() override;

    // transform(), activeInHierarchy(), inScene() and the tag come with detail::ObjectNode.
    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void set_dontDestroyOnLoad(bool d) { dontDestroyOnLoad_ = d; }

    // Components. Add runs Awake/OnEnable at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    // Removal is deferred like any destruction (Destroy(component)).

    // The first live component of type T. The answers of the last few types asked are kept until
    // the component list changes: the card table asks the same objects for the same types many
    // times a frame, and each scan is a chain of dynamic casts.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& e : lookup_)
            if (e.type == type && e.version == componentsVersion_ && (!e.component || !e.component->destroyed()))
                return static_cast<T*>(e.found);
        T* found = nullptr;
        Component* component = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
                found = t;
                component = c.get();
                break;
            }
        Lookup& slot = lookup_[lookupNext_];
        lookupNext_ = static_cast<uint8_t>((lookupNext_ + 1) % lookup_.size());
        slot = {type, componentsVersion_, component, found};
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    // This object and its descendants in tree order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages. SendMessage reaches this object's behaviours; BroadcastMessage this object
    // and all its active descendants. No receiver is required.
    void SendMessage(std::string_view name, const std::any& arg = {});
    void BroadcastMessage(std::string_view name, const std::any& arg = {});

    // Searches of the scene (active objects only). A name with "/" is a path from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Walks this object and its descendants, parents first; the visitor returns false to stop.
    template <class F>
    bool VisitTree(bool includeInactive, F&& visit) const;

private:
    friend class Transform;
    friend class TemplateAsset;
    friend GameObject* Instantiate(const GameObject*, Transform*, bool);
    friend struct InstantiateAccess;
    GameObject() = default;
    // Hands an object to the scene (or, outside it, to the template assets), and takes it back.
    static GameObject* Adopt(std::unique_ptr<GameObject> go, bool inScene);
    std::unique_ptr<GameObject> Release();
    // Makes the component this object's.
    void Attach(Component* c) {
        c->gameObject_ = this;
        c->node_ = this;
    }
    void SetActiveInHierarchy(bool active);  // recomputed down the subtree
    void MarkDestroyPending() {
        destroyPending_ = true;
        for (auto& c : components_) c->destroyPending_ = true;
    }
    // Marks the subtree; the end of the frame destroys it.
    bool MarkForDestruction() override;
    // The subtree at once: every behaviour is disabled and every component destroyed, parents
    // first, then the objects are freed.
    void DestroyNow() override;

    const std::string& NodeName() const override { return name(); }
    void ParentActivityChanged(bool parentActive) override { SetActiveInHierarchy(parentActive); }
    void TransformParentChanged() override;
    void TransformChildrenChanged() override;
    void RemoveDestroyedComponent(Component* c) override;

    // Every change of `components_` calls this: the kept lookups are dropped.
    void ComponentsChanged() { ++componentsVersion_; }
    struct Lookup {
        const std::type_info* type = nullptr;
        uint32_t version = 0;  // 0: empty
        Component* component = nullptr;
        void* found = nullptr;  // the component as the asked type (null: none)
    };

    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 1;
    mutable std::array<Lookup, 4> lookup_{};
    mutable uint8_t lookupNext_ = 0;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    int layer_ = 0;
    std::size_t sceneIndex_ = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class F>
bool GameObject::VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(this)) return false;
    for (Transform* child : transform_->children())
        if (!child->gameObject()->VisitTree(includeInactive, visit)) return false;
    return true;
}

}  // namespace engine
