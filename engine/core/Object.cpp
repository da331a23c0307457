/*
 * Numbers objects from 1 and sorts destruction requests: carried out at once, queued for the end
 * of the frame, or parked with a delay until the scene picks them up.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : id_(g_nextInstanceId.fetch_add(1)) {}

Object::Object(const Object& other) : id_(g_nextInstanceId.fetch_add(1)), name_(other.name_) {}

// Marks death here too, so a Ref to an object deleted without DestroyNow also reads null.
Object::~Object() { MarkDead(); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyed()) return;
    auto& pending = detail::PendingDestruction::Get();
    if (delay > 0) {
        pending.delayed.push_back({Ref<Object>(obj), -delay});  // made absolute on the next frame's check
        return;
    }
    if (obj->destroyPending_) return;
    if (obj->MarkForDestruction()) pending.queue.emplace_back(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed()) return;
    obj->DestroyNow();
}

detail::PendingDestruction& detail::PendingDestruction::Get() {
    static auto* pending = new PendingDestruction();
    return *pending;
}

}  // namespace engine
