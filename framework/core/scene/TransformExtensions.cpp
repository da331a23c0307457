/*
 * Offers searches, facing, ancestor look-ups and single-component setters for transforms, plus
 * small edits of line renderers and box colliders. The component setters share one pattern: read
 * the whole vector, change one component, write the vector back. The searches accept null and
 * return nothing for it; the other operations expect a live object. No state is kept between
 * calls, and layer setting is passed on to GameObjectExtensions.
 */
#include "framework/core/scene/TransformExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Renderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/scene/GameObjectExtensions.h"

namespace vantor {

namespace {

// Descends before testing the transform itself, so matches come out children first, with the
// starting transform last. Each transform is added at most once, even if `tags` contains
// duplicates.
void CollectTagged(engine::Transform* t, const std::vector<std::string>& tags, std::vector<engine::Transform*>& out) {
    for (engine::Transform* c : t->children()) CollectTagged(c, tags, out);
    if (std::find(tags.begin(), tags.end(), t->gameObject()->tag()) != tags.end()) out.push_back(t);
}

}  // namespace

engine::Transform* TransformExtensions::Search(engine::Transform* t, std::string_view name) {
    if (t == nullptr) return nullptr;
    // The starting transform itself can be the result. After it, each child's whole subtree is
    // searched before the next child.
    if (t->gameObject()->name() == name) return t;
    for (engine::Transform* c : t->children())
        if (engine::Transform* hit = Search(c, name)) return hit;
    return nullptr;
}

void TransformExtensions::DestroyChildren(engine::Transform* t) {
    // Relies on Destroy being deferred: removing children at once would change the list this loop
    // is walking.
    for (engine::Transform* c : t->children()) engine::Object::Destroy(c->gameObject());
}

void TransformExtensions::LookAtY(engine::Transform* t, engine::Vector3 point) {
    const engine::Vector3 p = t->position();
    const float dx = point.x - p.x, dz = point.z - p.z;
    // Too close horizontally to give a direction, so the present rotation is kept.
    if (dx * dx + dz * dz < 1e-12f) return;
    // From (1, 0, 1) towards (4, 5, 1), dx is 3 and dz is 0, which gives a yaw of 90 degrees; the
    // height difference of 5 plays no part. Pitch and roll become zero.
    t->set_rotation(engine::Quaternion::Euler(0.0f, std::atan2(dx, dz) * engine::kRad2Deg, 0.0f));
}

void TransformExtensions::LookAt2D(engine::Transform* tr, const engine::Transform* target) {
    LookAt2D(tr, target->position());
}

// Turns the transform about its own z axis until its local +y axis points at `pos`. The point is
// first taken into local space, so the angle is the turn still missing and not an absolute
// heading.
void TransformExtensions::LookAt2D(engine::Transform* tr, engine::Vector3 pos) {
    const engine::Vector3 p = tr->InverseTransformPoint(pos);
    // A point at local (1, 0) gives -90 degrees, which swings +y onto +x; one straight ahead on +y
    // gives 0. A point at the transform's own position also gives 0, since atan2(0, 0) is 0.
    const float angle = -std::atan2(p.x, p.y) * 57.29578f;
    // Multiplying on the right applies the turn in the transform's own frame, matching the local
    // space in which the angle was measured.
    tr->set_localRotation(tr->localRotation() * engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

std::vector<engine::Transform*> TransformExtensions::FindChildrenByTag(engine::Transform* t,
                                                                       const std::vector<std::string>& tags) {
    std::vector<engine::Transform*> out;
    if (t != nullptr) CollectTagged(t, tags, out);
    return out;
}

std::vector<engine::GameObject*> TransformExtensions::FindChildrenByTag(engine::GameObject* go,
                                                                        const std::vector<std::string>& tags) {
    std::vector<engine::GameObject*> out;
    if (go == nullptr) return out;
    // Reuses the transform search, so the objects come in the same children-first order.
    for (engine::Transform* t : FindChildrenByTag(go->transform(), tags))
        if (t->gameObject()) out.push_back(t->gameObject());
    return out;
}

// Counts from the direct parent: n = 0 gives the parent, n = 1 the grandparent. A larger n than
// the hierarchy allows stops at the topmost ancestor, and a negative n acts like 0. Null comes
// back only for a transform without a parent.
engine::Transform* ExtensionMethods::GetNthParent(engine::Transform* t, int n) {
    engine::Transform* cur = t->parent();
    if (cur == nullptr) return nullptr;
    for (int i = 0; i < n && cur->parent(); ++i) cur = cur->parent();
    return cur;
}

// Returns the topmost ancestor, not the nearest: for D in A/B/C/D the result is A. A root gives
// null, not itself.
engine::Transform* ExtensionMethods::GetFirstParent(engine::Transform* t) {
    engine::Transform* cur = t->parent();
    if (cur == nullptr) return nullptr;
    while (cur->parent()) cur = cur->parent();
    return cur;
}

void ExtensionMethods::SetSiblingLast(engine::Transform* t) {
    // A root is left where it is in the order.
    if (t->parent()) t->SetAsLastSibling();
}

void ExtensionMethods::Reset(engine::Transform* t) {
    t->set_localPosition({0, 0, 0});
    t->set_localEulerAngles({0, 0, 0});
    t->set_localScale({1, 1, 1});
}

// Under an unrotated, unscaled parent at (5, 0, 0) this leaves a local position of (-5, 0, 0),
// whereas ResetLocalPosition would put the object on the parent.
void ExtensionMethods::ResetPosition(engine::Transform* t) { t->set_position({0, 0, 0}); }
void ExtensionMethods::ResetLocalPosition(engine::Transform* t) { t->set_localPosition({0, 0, 0}); }
void ExtensionMethods::SetPosition(engine::Transform* t, engine::Vector3 p) { t->set_position(p); }
void ExtensionMethods::SetLocalPosition(engine::Transform* t, engine::Vector3 p) { t->set_localPosition(p); }

// Works on world coordinates; the SetLocalPosition variants below change the value relative to the
// parent.
void ExtensionMethods::SetPositionX(engine::Transform* t, float v) {
    auto p = t->position();
    p.x = v;
    t->set_position(p);
}
void ExtensionMethods::SetPositionY(engine::Transform* t, float v) {
    auto p = t->position();
    p.y = v;
    t->set_position(p);
}
void ExtensionMethods::SetPositionZ(engine::Transform* t, float v) {
    auto p = t->position();
    p.z = v;
    t->set_position(p);
}
void ExtensionMethods::SetLocalPositionX(engine::Transform* t, float v) {
    auto p = t->localPosition();
    p.x = v;
    t->set_localPosition(p);
}
void ExtensionMethods::SetLocalPositionY(engine::Transform* t, float v) {
    auto p = t->localPosition();
    p.y = v;
    t->set_localPosition(p);
}
void ExtensionMethods::SetLocalPositionZ(engine::Transform* t, float v) {
    auto p = t->localPosition();
    p.z = v;
    t->set_localPosition(p);
}
// Replaces the angle about one axis and does not add to it; the other two are written back as they
// were read.
void ExtensionMethods::SetLocalEulerAnglesX(engine::Transform* t, float v) {
    auto e = t->localEulerAngles();
    e.x = v;
    t->set_localEulerAngles(e);
}
void ExtensionMethods::SetLocalEulerAnglesY(engine::Transform* t, float v) {
    auto e = t->localEulerAngles();
    e.y = v;
    t->set_localEulerAngles(e);
}
void ExtensionMethods::SetLocalEulerAnglesZ(engine::Transform* t, float v) {
    auto e = t->localEulerAngles();
    e.z = v;
    t->set_localEulerAngles(e);
}
void ExtensionMethods::SetLocalScaleY(engine::Transform* t, float v) {
    auto s = t->localScale();
    s.y = v;
    t->set_localScale(s);
}
void ExtensionMethods::SetLocalScale(engine::Transform* t, engine::Vector3 s) { t->set_localScale(s); }
void ExtensionMethods::SetLocalScale(engine::Transform* t, float scale) { t->set_localScale({scale, scale, scale}); }

void ExtensionMethods::SetLayerRecursively(engine::GameObject* go, std::string_view layerName) {
    GameObjectExtensions::SetLayersRecursively(go, layerName);
}

void ExtensionMethods::SetVertexPositions(engine::LineRenderer* line, std::span<const engine::Vector3> positions) {
    // The count is set before the points so that each index written below exists. It also drops
    // surplus points of a longer earlier line, and an empty span leaves a line without points.
    line->set_positionCount(static_cast<int>(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) line->SetPosition(static_cast<int>(i), positions[i]);
}

// The collider's centre and size are plain fields, so one component is assigned in place, without
// the read and write-back that transforms need.
void ExtensionMethods::SetCenterX(engine::BoxCollider* collider, float center) { collider->center.x = center; }
void ExtensionMethods::SetCenterY(engine::BoxCollider* collider, float center) { collider->center.y = center; }
void ExtensionMethods::SetSizeX(engine::BoxCollider* collider, float size) { collider->size.x = size; }
void ExtensionMethods::SetSizeY(engine::BoxCollider* collider, float size) { collider->size.y = size; }

}  // namespace vantor
