#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

Component::Component(const Component& other) : Object(other) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

void Component::ReadProperties(const nlohmann::json&, TemplateContext&) {}
void Component::WriteProperties(nlohmann::json&) const {}
void Component::RemapReferences(const ReferenceMap&) {}

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject* go = gameObject();
    if (!go || !go->inScene() || destroyed() || destroyPending()) return;
    if (e) {
        if (awoken() && go->activeInHierarchy() && !live_) Scene::Get().Activate(this);
    } else if (live_) {
        Scene::Get().Deactivate(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && live_;
}

MonoBehaviour::~MonoBehaviour() = default;

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    return Coroutine(CoroutineScheduler::Get().Start(this, std::move(routine)));
}

void MonoBehaviour::StopCoroutine(Coroutine c) {
    if (c) CoroutineScheduler::Get().Stop(c.id());
}

void MonoBehaviour::StopAllCoroutines() { CoroutineScheduler::Get().StopAll(this); }

void MonoBehaviour::RegisterMessage(std::string name, MessageHandler handler) {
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

void MonoBehaviour::Invoke(std::string name, float delay) { CoroutineScheduler::Get().AddInvoke(this, std::move(name), delay); }
void MonoBehaviour::CancelInvoke(std::string_view name) { CoroutineScheduler::Get().CancelInvoke(this, name); }
void MonoBehaviour::CancelInvoke() { CoroutineScheduler::Get().CancelInvoke(this, {}); }
bool MonoBehaviour::IsInvoking(std::string_view name) const { return CoroutineScheduler::Get().IsInvoking(this, name); }

}  // namespace engine
