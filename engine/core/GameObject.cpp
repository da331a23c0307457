/*
 * Builds, activates, searches and frees scene objects. The registry's lists own the objects and
 * each object owns its components, while the links between transforms are plain pointers, so
 * creation and destruction must keep both sides in step. Activation flows down the tree through
 * SetActiveInHierarchy, which wakes components and switches behaviours on or off. Those hooks may
 * call back into the same object, so loops and checks here read the state again after each hook.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/PlatformLog.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

// The transform is attached first and so stays at index 0, which lets the destructor free it last.
// A child joins the list its parent is in, scene or assets. Activation comes at the end because it
// can run hooks, which must find the object owned and linked.
GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->set_name(std::move(name));
    go->transform_ = t.get();
    go->Attach(t.get());
    go->components_.push_back(std::move(t));
    go->ComponentsChanged();
    const bool inScene = parent ? parent->gameObject()->inScene() : true;
    Adopt(std::move(owned), inScene);
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        parent->NotifyChildrenChanged();
    } else if (inScene) {
        SceneRegistry::Get().AddRoot(go->transform_);
    }
    go->SetActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    return go;
}

GameObject::~GameObject() {
    // Components go first (the transform last), each marked dead by its destructor.
    // The kept lookups are dropped before each component goes (its destructor may ask).
    while (components_.size() > 1) {
        ComponentsChanged();
        components_.pop_back();
    }
    ComponentsChanged();
    components_.clear();
}

// The object's own flag is stored even under an inactive parent. The object then stays inactive
// until the parent is activated, when the walk down the tree combines both flags.
void GameObject::SetActive(bool active) {
    activeSelf_ = active;
    Transform* p = transform_->parent();
    SetActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

// An unchanged state ends the walk, since the children already follow it. The new state is stored
// before any hook runs, so a nested call from a hook compares against it.
void GameObject::SetActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (inScene_ && !destroyed()) {
        if (now) {
            // Indexing with a fresh size covers components added by a hook, and the loop ends once
            // a hook deactivates the object. A disabled behaviour is awoken here too, but not
            // activated.
            for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
                Component* c = components_[i].get();
                if (c->destroyPending()) continue;
                if (!c->awoken_) c->AwakeNow();
                if (!activeInHierarchy_) break;
                // Awake may already have led to activation, so live_ is checked to avoid a second
                // one.
                if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enabled() && !b->live_) b->Activate();
            }
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (auto* m = dynamic_cast<MonoBehaviour*>(c)) m->StopAllCoroutines();
                if (auto* b = dynamic_cast<Behaviour*>(c); b && b->live_) b->Deactivate();
            }
        }
    }
    // Children follow the state this object has now (a hook above may have changed it).
    const std::vector<Transform*> kids = transform_->children();
    // Hooks can re-parent objects, so a copy of the child list is walked and a child that has
    // moved elsewhere is skipped.
    for (Transform* child : kids)
        if (child->parent() == transform_) child->gameObject()->SetActiveInHierarchy(activeInHierarchy_);
}

// Takes ownership; a refused transform is freed on return. On an inactive object the component is
// only stored, and SetActiveInHierarchy wakes it later.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    if (dynamic_cast<Transform*>(c.get())) {
        PlatformLog::Error("Can't add a second transform to '" + name() + "'");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(raw);
    components_.push_back(std::move(c));
    // Must come before AwakeNow: a GetComponent call made there would otherwise return a kept
    // answer that lacks the new component.
    ComponentsChanged();
    if (inScene_ && activeInHierarchy_ && !destroyPending()) {
        raw->AwakeNow();
        if (auto* b = dynamic_cast<Behaviour*>(raw); b && b->enabled() && activeInHierarchy_ && !b->live_) b->Activate();
    }
    return raw;
}

// Neither the object's active state nor the behaviour's enabled flag is checked here. Each Ref is
// resolved just before its call, so one that has become null is skipped.
void GameObject::SendMessage(std::string_view name, const std::any& arg) {
    // Collect first: a receiver may add or remove components.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (auto& c : components_)
        if (auto* m = dynamic_cast<MonoBehaviour*>(c.get()); m && !m->destroyPending()) receivers.emplace_back(m);
    for (auto& r : receivers)
        if (MonoBehaviour* m = r.get()) m->ReceiveMessage(name, arg);
}

// The targets are fixed before the first message is sent. If this object is itself inactive the
// walk yields nothing, so unlike SendMessage it reaches nobody.
void GameObject::BroadcastMessage(std::string_view name, const std::any& arg) {
    std::vector<Ref<GameObject>> targets;
    VisitTree(false, [&](const GameObject* go) {
        targets.emplace_back(const_cast<GameObject*>(go));
        return true;
    });
    for (auto& t : targets)
        if (GameObject* go = t.get()) go->SendMessage(name, arg);
}

// Depth first, parents before children. An inactive object hides its whole subtree.
static GameObject* FindInSubtreeByName(Transform* t, std::string_view name) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (Transform* c : t->children())
        if (GameObject* f = FindInSubtreeByName(c, name)) return f;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto& roots = SceneRegistry::Get().roots;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (Transform* r : roots)
            if (GameObject* f = FindInSubtreeByName(r, nameOrPath)) return f;
        return nullptr;
    }
    // A path: the first level is a root (a leading "/" is allowed), the rest are children.
    std::string_view path = nameOrPath;
    // "/Canvas/Panel/Title" splits into the root name "Canvas" and the rest "Panel/Title".
    // "/Canvas" leaves no rest and matches roots only, whereas plain "Canvas" is looked for at
    // every depth.
    if (path.front() == '/') path.remove_prefix(1);
    const auto cut = path.find('/');
    const std::string_view rootName = path.substr(0, cut);
    const std::string_view rest = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    for (Transform* r : roots) {
        // Several roots may share a name, so a root where the path fails or ends at an inactive
        // object does not end the search.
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
    for (Transform* r : SceneRegistry::Get().roots)
        r->gameObject()->VisitTree(false, [&](const GameObject* go) {
            if (go->tag_ == tag) out.push_back(const_cast<GameObject*>(go));
            return true;
        });
    return out;
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> go, bool inScene) {
    GameObject* raw = go.get();
    raw->inScene_ = inScene;
    auto& list = inScene ? SceneRegistry::Get().objects : SceneRegistry::Get().assets;
    // The index lets Release find the object without a search, so it must always match the
    // object's place in its list.
    raw->sceneIndex_ = list.size();
    list.push_back(std::move(go));
    return raw;
}

// Fills the gap with the last entry: taking B out of A, B, C, D gives A, D, C, and D's index
// becomes 1. The lists therefore do not keep creation order. Returns null when the stored index
// does not lead to this object.
std::unique_ptr<GameObject> GameObject::Release() {
    auto& list = inScene_ ? SceneRegistry::Get().objects : SceneRegistry::Get().assets;
    const std::size_t i = sceneIndex_;
    if (i >= list.size() || list[i].get() != this) return nullptr;
    std::unique_ptr<GameObject> out(static_cast<GameObject*>(list[i].release()));
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        static_cast<GameObject*>(list[i].get())->sceneIndex_ = i;
    }
    list.pop_back();
    return out;
}

void GameObject::TransformParentChanged() {
    for (auto& c : components_) c->OnTransformParentChanged();
}

void GameObject::TransformChildrenChanged() {
    for (auto& c : components_) c->OnTransformChildrenChanged();
}

void GameObject::RemoveDestroyedComponent(Component* c) {
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            // Dropped on both sides of the erase: the component's destructor may ask for a lookup,
            // and an answer kept at that moment must not outlive the component.
            ComponentsChanged();
            components_.erase(it);
            ComponentsChanged();
            break;
        }
}

// Inactive descendants are marked as well. From then on SetActiveInHierarchy does not wake the
// marked components and SendMessage passes them over.
bool GameObject::MarkForDestruction() {
    VisitTree(true, [](const GameObject* g) {
        const_cast<GameObject*>(g)->MarkDestroyPending();
        return true;
    });
    return true;
}

// Works in passes over the whole subtree: mark, disable, call OnDestroy, unlink, mark dead, free.
// Each pass finishes before the next begins, so no OnDestroy called here precedes the disabling of
// the other behaviours.
void GameObject::DestroyNow() {
    if (destroyed()) return;
    std::vector<GameObject*> tree;
    VisitTree(true, [&](const GameObject* g) {
        tree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    // A direct call has not been through MarkForDestruction, so the marks are set before any
    // callback can run.
    for (GameObject* g : tree) g->MarkDestroyPending();
    // Disable, then destroy the components, parents first; callbacks may still read the tree.
    for (GameObject* g : tree)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (auto* m = dynamic_cast<MonoBehaviour*>(c)) { m->StopAllCoroutines(); m->CancelInvoke(); }
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->live_) b->Deactivate();
        }
    for (GameObject* g : tree)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Clearing awoken_ before the call keeps OnDestroy from running twice. A component
            // that was never awoken does not get the call.
            if (c->awoken_) { c->awoken_ = false; c->OnDestroy(); }
        }
    // Unlink the top of the subtree, then free it.
    Transform* t = transform_;
    if (Transform* p = t->parent_) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), t));
        t->parent_ = nullptr;
        p->NotifyChildrenChanged();
    } else {
        SceneRegistry::Get().RemoveRoot(t);
    }
    // The callbacks above may have re-parented objects out of the tree: free only what is still in it.
    std::vector<GameObject*> still;
    VisitTree(true, [&](const GameObject* g) {
        still.push_back(const_cast<GameObject*>(g));
        return true;
    });
    // Everything is marked dead before the first object is freed, so a destructor that looks at
    // another member of the subtree finds it dead already.
    for (GameObject* g : still) {
        for (auto& c : g->components_) c->MarkDead();
        g->MarkDead();
    }
    // Backwards through a parents-first list, so children are freed before their parent: A with
    // children B and C goes C, B, A. By then a parent's child pointers dangle, hence the clear
    // before its own transform is destroyed.
    for (auto it = still.rbegin(); it != still.rend(); ++it) {
        GameObject* g = *it;
        g->transform_->children_.clear();
        std::unique_ptr<GameObject> owned = g->Release();
        owned.reset();
    }
}

}  // namespace engine
