#include "engine/core/GameObject.h"

#include "engine/base/PlatformLog.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->set_name(std::move(name));
    go->transform_ = t.get();
    t->gameObject_ = go;
    go->components_.push_back(std::move(t));
    const bool inScene = parent ? parent->gameObject()->inScene() : true;
    Scene::Get().Adopt(std::move(owned), inScene);
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        parent->NotifyChildrenChanged();
    } else if (inScene) {
        Scene::Get().AddRoot(go->transform_);
    }
    go->SetActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    return go;
}

GameObject::~GameObject() {
    // Components go first (the transform last), each marked dead by its destructor.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    activeSelf_ = active;
    Transform* p = transform_->parent();
    SetActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::SetActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (inScene_ && !destroyed()) {
        Scene& scene = Scene::Get();
        if (now) {
            for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
                Component* c = components_[i].get();
                if (c->destroyPending()) continue;
                if (!c->awoken_) scene.AwakeComponent(c);
                if (!activeInHierarchy_) break;
                if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled() && !b->live_) scene.Activate(b);
            }
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (auto* m = dynamic_cast<MonoBehaviour*>(c)) m->StopAllCoroutines();
                if (auto* b = dynamic_cast<Behaviour*>(c); b && b->live_) scene.Deactivate(b);
            }
        }
    }
    // Children follow the state this object has now (a hook above may have changed it).
    const std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids)
        if (child->parent() == transform_) child->gameObject()->SetActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    if (dynamic_cast<Transform*>(c.get())) {
        PlatformLog::Error("Can't add a second transform to '" + name() + "'");
        return nullptr;
    }
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (inScene_ && activeInHierarchy_ && !destroyPending()) {
        Scene& scene = Scene::Get();
        scene.AwakeComponent(raw);
        if (auto* b = dynamic_cast<Behaviour*>(raw); b && b->enabled() && activeInHierarchy_ && !b->live_)
            scene.Activate(b);
    }
    return raw;
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
    // Collect first: a receiver may add or remove components.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (auto& c : components_)
        if (auto* m = dynamic_cast<MonoBehaviour*>(c.get()); m && !m->destroyPending()) receivers.emplace_back(m);
    for (auto& r : receivers)
        if (MonoBehaviour* m = r.get()) m->ReceiveMessage(name, arg);
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& arg) {
    std::vector<Ref<GameObject>> targets;
    VisitTree(false, [&](const GameObject* go) {
        targets.emplace_back(const_cast<GameObject*>(go));
        return true;
    });
    for (auto& t : targets)
        if (GameObject* go = t.get()) go->SendMessage(name, arg);
}

static GameObject* FindInSubtreeByName(Transform* t, std::string_view name) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* c : t->children())
        if (GameObject* f = FindInSubtreeByName(c, name)) return f;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene& scene = Scene::Get();
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (Transform* r : scene.roots())
            if (GameObject* f = FindInSubtreeByName(r, nameOrPath)) return f;
        return nullptr;
    }
    // A path: the first level is a root (a leading "/" is allowed), the rest are children.
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    const auto cut = path.find('/');
    const std::string_view rootName = path.substr(0, cut);
    const std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    for (Transform* r : scene.roots()) {
        if (r->gameObject()->name() != rootName) continue;
        Transform* t = rest.empty() ? r : r->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Transform* r : Scene::Get().roots())
        r->gameObject()->VisitTree(false, [&](const GameObject* go) {
            if (go->tag_ == tag) out.push_back(const_cast<GameObject*>(go));
            return true;
        });
    return out;
}

}  // namespace engine
