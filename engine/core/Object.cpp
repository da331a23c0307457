#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Scene.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : id_(g_nextInstanceId.fetch_add(1)) {}

Object::Object(const Object& other) : id_(g_nextInstanceId.fetch_add(1)), name_(other.name_) {}

Object::~Object() { MarkDead(); }

void Object::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyed()) return;
    Scene::Get().RequestDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed()) return;
    Scene::Get().DestroyNow(obj);
}

}  // namespace engine
