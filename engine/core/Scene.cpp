/*
 * Drives the behaviours and objects recorded in SceneRegistry through a frame. Start calls come
 * from a queue, updates from an indexed list, and destruction from two pending lists: delayed
 * entries that come due pass through Object::Destroy into the end-of-frame queue. Callbacks can
 * change these lists during a walk, so the walks use a swapped batch, a copy, or a list that is
 * not compacted until the walk is over.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/Template.h"

namespace engine {

Scene& Scene::Get() {
    // Never destroyed: objects may still be released by other statics at exit.
    static Scene* scene = new Scene();
    return *scene;
}

void Scene::CompactUpdateList() {
    SceneRegistry& registry = SceneRegistry::Get();
    // Moving entries under a running walk would make it skip behaviours, so holes stay until
    // walkDepth_ is back to 0. With A, hole, B the result is A, B, and B's updateIndex_ goes from
    // 2 to 1.
    if (walkDepth_ > 0 || registry.updateHoles == 0) return;
    auto& list = registry.updateList;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        Behaviour* b = list[r];
        if (!b) continue;
        b->updateIndex_ = static_cast<int>(w);
        list[w++] = b;
    }
    list.resize(w);
    registry.updateHoles = 0;
}

void Scene::RunStarts() {
    auto& queue = SceneRegistry::Get().startQueue;
    // Behaviours enabled by a Start run their own Start in the same pass.
    for (int guard = 0; !queue.empty() && guard < 64; ++guard) {
        // The batch is swapped out first because a Start may add to the queue while it is read.
        // After 64 passes the rest waits for the next call.
        std::vector<Ref<Behaviour>> batch;
        batch.swap(queue);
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
    const auto& list = SceneRegistry::Get().updateList;
    ++walkDepth_;
    // The size is taken once, so behaviours appended by an Update wait for the next walk, and
    // entries are read by index because appending may move the vector's storage. A null entry is a
    // hole.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->live_ && !b->destroyPending()) b->Update();
    }
    --walkDepth_;
    CompactUpdateList();
}

void Scene::RunLateUpdates() {
    const auto& list = SceneRegistry::Get().updateList;
    ++walkDepth_;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->live_ && !b->destroyPending()) b->LateUpdate();
    }
    --walkDepth_;
    CompactUpdateList();
}

// A callback may destroy or disable other behaviours, so the list is copied into Refs and each one
// is checked again just before its call. Unlike the update walks, this does not ask for started_.
template <class F>
static void ForEachLiveBehaviour(const std::vector<Behaviour*>& list, F&& f) {
    std::vector<Ref<Behaviour>> copy;
    copy.reserve(list.size());
    for (Behaviour* b : list)
        if (b) copy.emplace_back(b);
    for (auto& r : copy)
        if (Behaviour* b = r.get(); b && b->isActiveAndEnabled() && !b->destroyPending()) f(b);
}

void Scene::NotifyFocus(bool focus) {
    ForEachLiveBehaviour(SceneRegistry::Get().updateList, [&](Behaviour* b) { b->OnApplicationFocus(focus); });
}
void Scene::NotifyPause(bool paused) {
    ForEachLiveBehaviour(SceneRegistry::Get().updateList, [&](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Scene::NotifyQuit() {
    ForEachLiveBehaviour(SceneRegistry::Get().updateList, [&](Behaviour* b) { b->OnApplicationQuit(); });
}

void Scene::RunDelayedDestroys(float scaledTime) {
    auto& delayed = detail::PendingDestruction::Get().delayed;
    if (delayed.empty()) return;
    std::vector<detail::PendingDestruction::Delayed> keep;
    std::vector<Ref<Object>> due;
    for (auto& d : delayed) {
        if (!d.obj) continue;
        // With a delay of 2 first seen at time 10, at goes from -2 to 10 - (-2) = 12, and the
        // object comes due at the first call with scaledTime of 12 or more.
        if (d.at < 0) d.at = scaledTime - d.at;  // first sighting: from now on
        if (scaledTime >= d.at) due.push_back(d.obj);
        else keep.push_back(d);
    }
    delayed.swap(keep);
    for (auto& r : due)
        if (Object* o = r.get()) Object::Destroy(o, 0);
}

void Scene::RunDeferredDestroys() {
    auto& queue = detail::PendingDestruction::Get().queue;
    for (int guard = 0; !queue.empty() && guard < 64; ++guard) {
        std::vector<Ref<Object>> batch;
        // Destroying one object can queue more, which the next pass takes. An object already
        // destroyed along with another reads as null and is skipped.
        batch.swap(queue);
        for (auto& r : batch)
            if (Object* o = r.get()) DestroyNow(o);
    }
    CompactUpdateList();
}

void Scene::Clear() {
    auto& pending = detail::PendingDestruction::Get();
    pending.queue.clear();
    pending.delayed.clear();
    SceneRegistry& registry = SceneRegistry::Get();
    // Copied because destroying a root can change registry.roots. registry.assets is not touched
    // here, so template prototypes are left out of the clearing.
    const auto roots = registry.roots;
    for (Transform* r : roots) DestroyNow(r->gameObject());
    // Objects never attached (half-built copies) go too.
    while (!registry.objects.empty()) {
        registry.objects.back()->MarkDead();
        registry.objects.pop_back();
    }
    registry.roots.clear();
    registry.updateList.clear();
    registry.updateHoles = 0;
    registry.startQueue.clear();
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
    const auto roots = SceneRegistry::Get().roots;
    for (Transform* r : roots)
        if (!r->gameObject()->dontDestroyOnLoad()) DestroyNow(r->gameObject());
    sceneName_ = newName;
}

bool Scene::AddSceneObjects(const TemplateAsset& asset) {
    const GameObject* proto = asset.prototype();
    if (!proto) return false;
    // The scene template's root is a container: its children become the scene's roots.
    for (Transform* child : proto->transform()->children()) {
        // A failure stops the loop, and children copied before it stay in the scene.
        if (!Instantiate(child->gameObject(), nullptr, false)) return false;
    }
    return true;
}

}  // namespace engine
