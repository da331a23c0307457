/*
 * Reparents objects, searches subtrees by name and applies layers, shaders or collider state to
 * whole subtrees. Most operations are plain recursions over the child lists, visiting an object
 * before its children and keeping no state between calls. The parenting overloads for game objects
 * funnel into the transform one, which does the work and then optionally resets the local
 * placement.
 */
#include "framework/core/scene/SceneHelper.h"

#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "framework/core/scene/GameObjectExtensions.h"

namespace vantor {

namespace {

// Tests the starting transform as well, unlike FindChildRecursively, and adds it before
// descending. It has no null test; the caller makes it.
void CollectByName(engine::Transform* t, std::string_view name, std::vector<engine::Transform*>& out) {
    if (t->gameObject()->name() == name) out.push_back(t);
    for (engine::Transform* c : t->children()) CollectByName(c, name, out);
}

// Takes the old layer before the new one, the reverse of SwitchLayerRecursively, and both are
// ints, so a mix-up would compile. An object on another layer is left alone, but its children are
// still visited.
void ForSubtree(engine::Transform* t, int originalLayer, int newLayer) {
    engine::GameObject* go = t->gameObject();
    if (go->layer() == originalLayer) go->set_layer(newLayer);
    for (engine::Transform* c : t->children()) ForSubtree(c, originalLayer, newLayer);
}

}  // namespace

void Helper::SetLocalPosition(engine::Transform* t, float x, float y, float z) { t->set_localPosition({x, y, z}); }
void Helper::SetLocalPosition(engine::Transform* t, engine::Vector3 pos) { t->set_localPosition(pos); }

void Helper::SetParent(engine::GameObject* go, engine::GameObject* parent) {
    // A missing parent stops the call here, whereas the overloads taking a parent transform treat
    // null as a move to the root.
    if (go == nullptr || parent == nullptr) return;
    SetParent(go->transform(), parent->transform(), true);
}

void Helper::SetParent(engine::Transform* t, engine::Transform* parent, bool resetPosition) {
    if (t == nullptr) return;
    t->SetParent(parent, true);
    // Must follow the reparenting: the local values are then relative to the new parent, so the
    // object lands on that parent's origin and the world placement just kept is given up.
    if (resetPosition) ResetTransform(t);
}

void Helper::SetParent(engine::GameObject* go, engine::Transform* parent) {
    if (go == nullptr) return;
    SetParent(go->transform(), parent, true);
}

void Helper::ResetTransform(engine::Transform* t) {
    t->set_localPosition({0, 0, 0});
    t->set_localScale({1, 1, 1});
    t->set_localRotation(engine::Quaternion::identity());
}

void Helper::DestroyChildren(engine::GameObject* go) {
    if (go == nullptr) return;
    const auto& kids = go->transform()->children();
    // Destruction is deferred to the end of the frame, so the child list does not shrink under the
    // iterators.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) engine::Object::Destroy((*it)->gameObject());
}

// Climbs from the child, so the cost depends on its depth and not on the size of the parent's
// subtree. Descendants at any depth count, not just direct children.
bool Helper::IsMyChild(const engine::Transform* parent, const engine::Transform* child) {
    if (parent == nullptr || child == nullptr || parent == child) return false;
    for (const engine::Transform* p = child->parent(); p; p = p->parent())
        if (p == parent) return true;
    return false;
}

engine::Transform* Helper::FindChildRecursively(engine::Transform* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    for (engine::Transform* c : parent->children()) {
        if (c->gameObject()->name() == name) return c;
        // A deep hit in an earlier child beats a later direct child: with A/X and then X under the
        // parent, A/X is returned. FindFunc would return the direct one.
        if (engine::Transform* hit = FindChildRecursively(c, name)) return hit;
    }
    return nullptr;
}

std::vector<engine::Transform*> Helper::FindChildrenRecursively(engine::Transform* parent, std::string_view name) {
    std::vector<engine::Transform*> out;
    if (parent != nullptr) CollectByName(parent, name, out);
    return out;
}

void Helper::PassLayer(const engine::GameObject* templateObject, engine::GameObject* target) {
    if (templateObject == nullptr || target == nullptr) return;
    SetLayerRecursively(target->transform(), templateObject->layer());
}

void Helper::SetLayerRecursively(engine::Transform* parent, int layer) {
    if (parent == nullptr) return;
    parent->gameObject()->set_layer(layer);
    for (engine::Transform* c : parent->children()) SetLayerRecursively(c, layer);
}

void Helper::SwitchLayerRecursively(engine::Transform* parent, int newLayer, int originalLayer) {
    // Only the starting object decides whether anything happens. Switching 5 to 8 on a parent on
    // 5, with a child on 7 and a grandchild on 5, gives 8, 7 and 8.
    if (newLayer == originalLayer || parent == nullptr || parent->gameObject()->layer() != originalLayer) return;
    ForSubtree(parent, originalLayer, newLayer);
}

void Helper::SetShaderRecursively(engine::Transform* parent, const std::shared_ptr<engine::Shader>& shader) {
    if (parent == nullptr) return;
    engine::GameObject* go = parent->gameObject();
    engine::Renderer* renderer = go->GetComponent<engine::Renderer>();
    // A particle system excludes only its own object; the walk still goes on to its children.
    if (renderer && renderer->sharedMaterial() && go->GetComponent<engine::ParticleSystem>() == nullptr)
        renderer->material()->shader = shader;
    for (engine::Transform* c : parent->children()) SetShaderRecursively(c, shader);
}

void Helper::SetCollider(engine::GameObject* go, bool hasColider) {
    GameObjectExtensions::SetCollidersEnabledRecursively(go, hasColider);
}

}  // namespace vantor
