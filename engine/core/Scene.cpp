#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/Template.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

Scene& Scene::Get() {
    // Never destroyed: objects may still be released by other statics at exit.
    static Scene* scene = new Scene();
    return *scene;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> go, bool inScene) {
    GameObject* raw = go.get();
    raw->inScene_ = inScene;
    auto& list = inScene ? objects_ : assets_;
    raw->sceneIndex_ = list.size();
    list.push_back(std::move(go));
    return raw;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    auto& list = go->inScene_ ? objects_ : assets_;
    const std::size_t i = go->sceneIndex_;
    if (i >= list.size() || list[i].get() != go) return nullptr;
    std::unique_ptr<GameObject> out = std::move(list[i]);
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->sceneIndex_ = i;
    }
    list.pop_back();
    return out;
}

void Scene::AddRoot(Transform* t) {
    if (std::find(roots_.begin(), roots_.end(), t) == roots_.end()) roots_.push_back(t);
}

void Scene::RemoveRoot(Transform* t) {
    auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it != roots_.end()) roots_.erase(it);
}

void Scene::AwakeComponent(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    c->Awake();
}

void Scene::Activate(Behaviour* b) {
    if (b->live_) return;
    b->live_ = true;
    b->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(b);
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.emplace_back(b);
    }
    b->OnEnable();
}

void Scene::Deactivate(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    if (b->updateIndex_ >= 0 && static_cast<std::size_t>(b->updateIndex_) < updateList_.size() &&
        updateList_[static_cast<std::size_t>(b->updateIndex_)] == b) {
        updateList_[static_cast<std::size_t>(b->updateIndex_)] = nullptr;
        ++updateHoles_;
    }
    b->updateIndex_ = -1;
    b->OnDisable();
}

void Scene::CompactUpdateList() {
    if (walkDepth_ > 0 || updateHoles_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        Behaviour* b = updateList_[r];
        if (!b) continue;
        b->updateIndex_ = static_cast<int>(w);
        updateList_[w++] = b;
    }
    updateList_.resize(w);
    updateHoles_ = 0;
}

void Scene::RunStarts() {
    // Behaviours enabled by a Start run their own Start in the same pass.
    for (int guard = 0; !startQueue_.empty() && guard < 64; ++guard) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->live_ || b->destroyPending()) continue;
            b->started_ = true;
            b->Start();
        }
    }
}

void Scene::RunUpdates() {
    ++walkDepth_;
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->started_ && b->live_ && !b->destroyPending()) b->Update();
    }
    --walkDepth_;
    CompactUpdateList();
}

void Scene::RunLateUpdates() {
    ++walkDepth_;
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = updateList_[i];
        if (b && b->started_ && b->live_ && !b->destroyPending()) b->LateUpdate();
    }
    --walkDepth_;
    CompactUpdateList();
}

template <class F>
static void ForEachLiveBehaviour(const std::vector<Behaviour*>& list, F&& f) {
    std::vector<Ref<Behaviour>> copy;
    copy.reserve(list.size());
    for (Behaviour* b : list)
        if (b) copy.emplace_back(b);
    for (auto& r : copy)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled() && !b->destroyPending()) f(b);
}

void Scene::NotifyFocus(bool focus) { ForEachLiveBehaviour(updateList_, [&](Behaviour* b) { b->OnApplicationFocus(focus); }); }
void Scene::NotifyPause(bool paused) { ForEachLiveBehaviour(updateList_, [&](Behaviour* b) { b->OnApplicationPause(paused); }); }
void Scene::NotifyQuit() { ForEachLiveBehaviour(updateList_, [&](Behaviour* b) { b->OnApplicationQuit(); }); }

void Scene::RequestDestroy(Object* obj, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(obj), 0});
        delayedDestroys_.back().at = -delay;  // made absolute on the next frame's check
        return;
    }
    if (obj->destroyPending_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->VisitTree(true, [](const GameObject* g) {
            const_cast<GameObject*>(g)->MarkDestroyPending();
            return true;
        });
    } else if (dynamic_cast<Transform*>(obj)) {
        PlatformLog::Error("Destroying the transform is not allowed; destroy the object instead");
        return;
    } else {
        obj->destroyPending_ = true;
    }
    destroyQueue_.emplace_back(obj);
}

void Scene::RunDelayedDestroys(float scaledTime) {
    if (delayedDestroys_.empty()) return;
    std::vector<Delayed> keep;
    std::vector<Ref<Object>> due;
    for (auto& d : delayedDestroys_) {
        if (!d.obj) continue;
        if (d.at < 0) d.at = scaledTime - d.at;  // first sighting: from now on
        if (scaledTime >= d.at) due.push_back(d.obj);
        else keep.push_back(d);
    }
    delayedDestroys_.swap(keep);
    for (auto& r : due)
        if (Object* o = r.get()) RequestDestroy(o, 0);
}

void Scene::RunDeferredDestroys() {
    for (int guard = 0; !destroyQueue_.empty() && guard < 64; ++guard) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& r : batch)
            if (Object* o = r.get()) DestroyNow(o);
    }
    CompactUpdateList();
}

void Scene::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectNow(go);
    } else if (dynamic_cast<Transform*>(obj)) {
        PlatformLog::Error("Destroying the transform is not allowed; destroy the object instead");
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c, true);
    }
}

void Scene::DestroyComponentNow(Component* c, bool removeFromOwner) {
    if (auto* m = dynamic_cast<MonoBehaviour*>(c)) {
        m->StopAllCoroutines();
        m->CancelInvoke();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->live_) Deactivate(b);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    c->MarkDead();
    if (removeFromOwner && c->gameObject_) {
        auto& list = c->gameObject_->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) { list.erase(it); break; }
    }
}

void Scene::DestroyGameObjectNow(GameObject* go) {
    if (go->destroyed()) return;
    std::vector<GameObject*> tree;
    go->VisitTree(true, [&](const GameObject* g) {
        tree.push_back(const_cast<GameObject*>(g));
        return true;
    });
    for (GameObject* g : tree) g->MarkDestroyPending();
    // Disable, then destroy the components, parents first; callbacks may still read the tree.
    for (GameObject* g : tree)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (auto* m = dynamic_cast<MonoBehaviour*>(c)) { m->StopAllCoroutines(); m->CancelInvoke(); }
            if (auto* b = dynamic_cast<Behaviour*>(c); b && b->live_) Deactivate(b);
        }
    for (GameObject* g : tree)
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) { c->awoken_ = false; c->OnDestroy(); }
        }
    // Unlink the top of the subtree, then free it.
    Transform* t = go->transform_;
    if (Transform* p = t->parent_) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), t));
        t->parent_ = nullptr;
        p->NotifyChildrenChanged();
    } else {
        RemoveRoot(t);
    }
    // The callbacks above may have re-parented objects out of the tree: free only what is still in it.
    std::vector<GameObject*> still;
    go->VisitTree(true, [&](const GameObject* g) {
        still.push_back(const_cast<GameObject*>(g));
        return true;
    });
    for (GameObject* g : still) {
        for (auto& c : g->components_) c->MarkDead();
        g->MarkDead();
    }
    for (auto it = still.rbegin(); it != still.rend(); ++it) {
        GameObject* g = *it;
        g->transform_->children_.clear();
        std::unique_ptr<GameObject> owned = Release(g);
        owned.reset();
    }
}

void Scene::Clear() {
    destroyQueue_.clear();
    delayedDestroys_.clear();
    const auto roots = roots_;
    for (Transform* r : roots) DestroyGameObjectNow(r->gameObject());
    // Objects never attached (half-built copies) go too.
    while (!objects_.empty()) {
        GameObject* g = objects_.back().get();
        g->MarkDead();
        objects_.pop_back();
    }
    roots_.clear();
    updateList_.clear();
    updateHoles_ = 0;
    startQueue_.clear();
    CoroutineScheduler::Get().Clear();
}

bool Scene::LoadScene(const std::string& templatePath, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) UnloadForSingleLoad(templatePath);
    if (templatePath.empty()) return true;
    auto asset = LoadTemplate(templatePath);
    if (!asset) return false;  // with Single, the old objects are gone all the same
    return AddSceneObjects(*asset);
}

bool Scene::LoadScene(const TemplateAsset& asset, const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) UnloadForSingleLoad(name);
    return AddSceneObjects(asset);
}

void Scene::UnloadForSingleLoad(const std::string& newName) {
    const auto roots = roots_;
    for (Transform* r : roots)
        if (!r->gameObject()->dontDestroyOnLoad()) DestroyGameObjectNow(r->gameObject());
    sceneName_ = newName;
}

bool Scene::AddSceneObjects(const TemplateAsset& asset) {
    const GameObject* proto = asset.prototype();
    if (!proto) return false;
    // The scene template's root is a container: its children become the scene's roots.
    for (Transform* child : proto->transform()->children()) {
        if (!Instantiate(child->gameObject(), nullptr, false)) return false;
    }
    return true;
}

}  // namespace engine
