/*
 * Carries components through their lifecycle and joins behaviours to the per-frame lists and the
 * coroutine scheduler. Activate and Deactivate keep live_, the slot in the registry's update list
 * and the OnEnable and OnDisable calls in step; set_enabled and DestroyNow go through them.
 * Coroutines and delayed calls are handed to CoroutineScheduler, which comes back through the
 * CoroutineHost methods and ReceiveMessage.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/core/Coroutine.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

// Only the Object part is copied; the object pointers and awoken_ start from their defaults, so a
// copy belongs to no object and has yet to awake.
Component::Component(const Component& other) : Object(other) {}
Component::~Component() = default;

Transform* Component::transform() const { return node_ ? node_->transform() : nullptr; }

const std::string& Component::tag() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string untagged = "Untagged";
    return node_ ? node_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

void Component::ReadProperties(const nlohmann::json&, TemplateContext&) {}
void Component::WriteProperties(nlohmann::json&) const {}
void Component::RemapReferences(const ReferenceMap&) {}

void Component::AwakeNow() {
    if (awoken_) return;
    // Set before the call, so that reaching here again from inside Awake doesn't run it twice.
    awoken_ = true;
    Awake();
}

// Coroutines and delayed calls go first, then OnDisable if live, then OnDestroy if Awake ran. The
// object is told last, after the component is marked dead, and no member is touched after that.
void Component::DestroyNow() {
    if (auto* m = dynamic_cast<MonoBehaviour*>(this)) {
        m->StopAllCoroutines();
        m->CancelInvoke();
    }
    if (auto* b = dynamic_cast<Behaviour*>(this); b && b->live_) b->Deactivate();
    if (awoken_) {
        awoken_ = false;
        OnDestroy();
    }
    MarkDead();
    if (node_) node_->RemoveDestroyedComponent(this);
}

void Behaviour::Activate() {
    if (live_) return;
    SceneRegistry& registry = SceneRegistry::Get();
    // The state and the slot are complete before OnEnable runs, so an OnEnable that disables the
    // behaviour again finds a slot to clear.
    live_ = true;
    updateIndex_ = static_cast<int>(registry.updateList.size());
    registry.updateList.push_back(this);
    // While startQueued_ is set, switching the behaviour off and on adds no second entry to the
    // start queue.
    if (!started_ && !startQueued_) {
        startQueued_ = true;
        registry.startQueue.emplace_back(this);
    }
    OnEnable();
}

void Behaviour::Deactivate() {
    if (!live_) return;
    SceneRegistry& registry = SceneRegistry::Get();
    live_ = false;
    auto& list = registry.updateList;
    if (updateIndex_ >= 0 && static_cast<std::size_t>(updateIndex_) < list.size() &&
        list[static_cast<std::size_t>(updateIndex_)] == this) {
        // The slot is emptied, not erased: erasing would shift later entries and make their
        // updateIndex_ wrong. updateHoles counts the empty slots.
        list[static_cast<std::size_t>(updateIndex_)] = nullptr;
        ++registry.updateHoles;
    }
    updateIndex_ = -1;
    OnDisable();
}

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    detail::ObjectNode* node = ownerNode();
    // The flag is already stored, so outside the scene, or once destruction has begun, only the
    // value changes and no callback runs.
    if (!node || !node->inScene() || destroyed() || destroyPending()) return;
    if (e) {
        if (awoken() && node->activeInHierarchy() && !live_) Activate();
    } else if (live_) {
        Deactivate();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && ownerNode() && ownerNode()->activeInHierarchy() && live_;
}

MonoBehaviour::~MonoBehaviour() = default;

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    return Coroutine(CoroutineScheduler::Get().Start(this, this, std::move(routine)));
}

void MonoBehaviour::StopCoroutine(Coroutine c) {
    if (c) CoroutineScheduler::Get().Stop(c.id());
}

void MonoBehaviour::StopAllCoroutines() { CoroutineScheduler::Get().StopAll(this); }

bool MonoBehaviour::CoroutineHostActive() const { return ownerNode() && ownerNode()->activeInHierarchy(); }

std::string MonoBehaviour::CoroutineHostName() const { return ownerNode() ? ownerNode()->NodeName() : std::string("?"); }

void MonoBehaviour::RegisterMessage(std::string name, MessageHandler handler) {
    // Registering a name again replaces its earlier handler.
    messages_[std::move(name)] = std::move(handler);
}

bool MonoBehaviour::ReceiveMessage(std::string_view name, const std::any& arg) {
    auto it = messages_.find(std::string(name));
    if (it == messages_.end()) return false;
    // Copy: the handler may replace its own registration.
    MessageHandler h = it->second;
    h(arg);
    return true;
}

void MonoBehaviour::Invoke(std::string name, float delay) {
    CoroutineScheduler::Get().AddInvoke(this, this, std::move(name), delay);
}
void MonoBehaviour::CancelInvoke(std::string_view name) { CoroutineScheduler::Get().CancelInvoke(this, name); }
// The scheduler takes an empty name as matching every delayed call of this owner.
void MonoBehaviour::CancelInvoke() { CoroutineScheduler::Get().CancelInvoke(this, {}); }
bool MonoBehaviour::IsInvoking(std::string_view name) const { return CoroutineScheduler::Get().IsInvoking(this, name); }

}  // namespace engine
