#pragma once
// Components and their lifecycle.
//
// Call order (all on the main thread):
//  - Awake: once, when the component's object is first active in the hierarchy (at AddComponent
//    when it already is, otherwise at the activation; never at instantiation of an inactive
//    object). On one object the components are visited in order: Awake, then OnEnable, per
//    component; objects of a subtree are visited parents first, children in sibling order.
//  - OnEnable / OnDisable: each time a behaviour becomes / stops being enabled and active in the
//    hierarchy.
//  - Start: once, before the first Update, at the beginning of the next frame's update phase
//    (a component enabled during Start runs its Start in the same phase).
//  - Update, then coroutines and scaled-time Invoke calls, then LateUpdate, every frame, for
//    behaviours that are enabled and active; in the order in which they were (last) enabled.
//    Behaviours enabled during the walk are first updated in the next frame; behaviours that
//    are disabled, deactivated or pending destruction when their turn comes are skipped.
//  - End of frame: coroutines waiting for the end of the frame, then deferred destruction:
//    OnDisable (if enabled and active) and OnDestroy (if Awake ran) per component, parents
//    first, then the objects are freed.
//  - OnApplicationFocus / OnApplicationPause / OnApplicationQuit: delivered by the frame driver
//    to every enabled, active behaviour.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class GameObject;
class Transform;
class TemplateContext;
class ReferenceMap;

namespace detail {
// What a component, and a transform among them, sees of the object it is on: the object's
// transform, its tag, whether it is active in the hierarchy and in the scene, and what the
// object does when its transform or its components change. GameObject is it.
class ObjectNode {
public:
    Transform* transform() const { return transform_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Objects of a template asset live outside the scene: no lifecycle, not found by searches.
    bool inScene() const { return inScene_; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // The object's name.
    virtual const std::string& NodeName() const = 0;

protected:
    ObjectNode() = default;
    ~ObjectNode() = default;
    friend class engine::Component;
    friend class engine::Transform;
    // The parent's activity in the hierarchy changed (or the parent did).
    virtual void ParentActivityChanged(bool parentActive) = 0;
    virtual void TransformParentChanged() = 0;
    virtual void TransformChildrenChanged() = 0;
    // Takes a component destroyed on its own off the object.
    virtual void RemoveDestroyedComponent(Component* c) = 0;

    Transform* transform_ = nullptr;
    bool activeInHierarchy_ = false;
    bool inScene_ = true;
    std::string tag_ = "Untagged";
};
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies the fields, not the lifecycle state
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    // The registry name of the component's type (for templates); empty for unregistered types.
    virtual const char* TypeName() const { return ""; }
    // A copy of this component for instantiation; registered types implement it (see
    // ENGINE_COMPONENT). Returns null when the type cannot be copied.
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }
    // Template properties. Read runs after every object and component of the template exists, so
    // references to other nodes resolve through ctx.
    virtual void ReadProperties(const nlohmann::json& props, TemplateContext& ctx);
    virtual void WriteProperties(nlohmann::json& props) const;
    // After cloning a hierarchy: point references into the original at the copies.
    virtual void RemapReferences(const ReferenceMap& map);

    bool awoken() const { return awoken_; }

protected:
    virtual void Awake() {}
    virtual void OnDestroy() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Destroys the component on its own (Destroy(component) or DestroyImmediate).
    void DestroyNow() override;
    // What the component's object is to it (null before it is added to one).
    detail::ObjectNode* ownerNode() const { return node_; }

private:
    friend class GameObject;
    friend class Transform;
    friend struct InstantiateAccess;
    // Awake, once.
    void AwakeNow();
    GameObject* gameObject_ = nullptr;
    detail::ObjectNode* node_ = nullptr;  // the same object
    bool awoken_ = false;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    bool isActiveAndEnabled() const;

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class GameObject;
    friend class Component;
    // Joins the update list (and, before its first Start, the start queue), then OnEnable.
    void Activate();
    // Leaves the update list, then OnDisable.
    void Deactivate();
    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false;        // OnEnable ran and OnDisable hasn't since
    int updateIndex_ = -1;     // slot in the scene's update list
    bool startQueued_ = false;
};

// Handle of a running coroutine; empty when the start was refused.
class Coroutine {
public:
    Coroutine() = default;
    explicit operator bool() const { return id_ != 0; }
    int id() const { return id_; }
    bool operator==(const Coroutine&) const = default;

private:
    friend class MonoBehaviour;
    friend class CoroutineScheduler;
    explicit Coroutine(int id) : id_(id) {}
    int id_ = 0;
};

// A behaviour with coroutines, named messages and named delayed calls.
class MonoBehaviour : public Behaviour, public CoroutineHost {
public:
    using MessageHandler = std::function<void(const std::any&)>;

    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
    ~MonoBehaviour() override;

    // Runs the routine's first step now; later steps follow its waits. Refused (with a warning)
    // on an object that is not active in the hierarchy.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Named messages: a receiver registers the names it answers in Awake (registrations are
    // not copied to clones), or overrides ReceiveMessage. A message nobody answers is ignored.
    void RegisterMessage(std::string name, MessageHandler handler);
    // Returns true when this behaviour answered the message.
    bool ReceiveMessage(std::string_view name, const std::any& arg) override;

    // Calls the registered message `name` after `delay` seconds of scaled time.
    void Invoke(std::string name, float delay);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

private:
    bool CoroutineHostActive() const final;
    std::string CoroutineHostName() const final;
    std::unordered_map<std::string, MessageHandler> messages_;
};

}  // namespace engine

// Declares the registry name and the copy hook of a component type.
#define ENGINE_COMPONENT(Type)                                                            \
public:                                                                                   \
    static constexpr const char* kTypeName = #Type;                                       \
    const char* TypeName() const override { return kTypeName; }                          \
    std::unique_ptr<::engine::Component> CloneComponent() const override {                \
        return std::make_unique<Type>(*this);                                             \
    }                                                                                     \
                                                                                          \
private:
