/*
 * Moves, searches and configures scene objects for callers that hold raw engine pointers, and runs
 * one-shot actions after a pause. The delayed call is the only part that outlives its call: a
 * coroutine started on the owner carries the action until its time comes. Layer setting goes
 * through the breadth-first walk, and the rigid-body setters share one helper that hands them each
 * body. Null is handled in the delayed call, the walk, the name search and the texture read; the
 * transform shortcuts and the physics setters dereference their argument at once, so callers must
 * pass a live object.
 */
#include "framework/core/scene/SceneExtensions.h"

#include <cmath>
#include <deque>

#include "engine/core/Coroutine.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/time/Time.h"
#include "framework/core/scene/GameObjectExtensions.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {

// The waiting routine of CallWithDelay. Its parameters live in the coroutine frame.
engine::Routine DelayedCall(Run<> call, float delay) {
    // Written as a negated test so that a NaN delay, for which any comparison is false, lands here
    // with zero and negative delays instead of entering the timed loop.
    if (!(delay > 0)) {
        co_await engine::NextFrame();
    } else {
        // The deadline is fixed from this one reading. With a start of 12.0 and a delay of 0.5,
        // frames at 12.48 and 12.51 give one more wait and then the action, so it runs late by up
        // to a frame, never early.
        const float start = engine::Time::realtimeSinceStartup();
        // The first test happens here, inside the call; it can only be true for a clock that
        // does not advance at all, so the routine always waits at least one frame.
        do {
            co_await engine::NextFrame();
        } while (engine::Time::realtimeSinceStartup() < start + delay);
    }
    // An empty action is legal and is tested only after the wait, so the routine's duration does
    // not depend on it.
    if (call) call();
}

// A yaw-only look: the rotation whose forward axis is `dir` projected on the ground.
bool YawTowards(engine::Vector3 dir, engine::Quaternion& out) {
    // Compares the squared length, so the cut-off is a horizontal distance of about 0.000001.
    // Below it the direction has no usable yaw; `out` stays unwritten and the caller must not use
    // it.
    if (dir.x * dir.x + dir.z * dir.z < 1e-12f) return false;
    // The x-before-z argument order measures the angle from +z towards +x: (0, 0, 1) gives 0
    // degrees, (1, 0, 0) gives 90. Swapping them would turn the object to the wrong side.
    out = engine::Quaternion::Euler(0.0f, std::atan2(dir.x, dir.z) * engine::kRad2Deg, 0.0f);
    return true;
}

}  // namespace

engine::Coroutine CustomExtensions::CallWithDelay(engine::MonoBehaviour* owner, Run<> call, float delay) {
    // A pointer can be non-null while its component is already destroyed, so both states are
    // tested before a coroutine is started on it.
    if (owner == nullptr || owner->destroyed()) {
        Log::e("[CustomExtensions] CallWithDelay needs a live owner component");
        return {};
    }
    // The routine must take the action by value: this function returns while the routine is still
    // waiting, and a reference to `call` would dangle by then.
    return owner->StartCoroutine(DelayedCall(std::move(call), delay));
}

void CustomExtensions::ResetTrans(engine::Transform* t, float scaleRate) {
    t->set_localPosition({0, 0, 0});
    t->set_localEulerAngles({0, 0, 0});
    t->set_localScale({scaleRate, scaleRate, scaleRate});
}

void CustomExtensions::ResetTrs(engine::GameObject* go) {
    engine::Transform* t = go->transform();
    t->set_localPosition({0, 0, 0});
    t->set_localScale({1, 1, 1});
    t->set_localRotation(engine::Quaternion::identity());
}

void CustomExtensions::ResetLocalAngle(engine::GameObject* go) { go->transform()->set_localEulerAngles({0, 0, 0}); }
void CustomExtensions::ResetLocalPos(engine::GameObject* go) { go->transform()->set_localPosition({0, 0, 0}); }
void CustomExtensions::SetLocalPos(engine::GameObject* go, engine::Vector3 pos) { go->transform()->set_localPosition(pos); }
void CustomExtensions::SetPos(engine::GameObject* go, engine::Vector3 pos) { go->transform()->set_position(pos); }
// Writes the local angles, although SetPos just above writes the world position.
void CustomExtensions::SetAngle(engine::GameObject* go, engine::Vector3 e) { go->transform()->set_localEulerAngles(e); }

// Reads the whole world position, changes one component and writes it back. Under a rotated parent
// this can change more than one component of the local position; SetLocalX and its siblings work
// along the parent's axes instead.
void CustomExtensions::SetX(engine::Transform* t, float x) {
    auto p = t->position();
    p.x = x;
    t->set_position(p);
}
void CustomExtensions::SetY(engine::Transform* t, float y) {
    auto p = t->position();
    p.y = y;
    t->set_position(p);
}
void CustomExtensions::SetZ(engine::Transform* t, float z) {
    auto p = t->position();
    p.z = z;
    t->set_position(p);
}
void CustomExtensions::SetLocalX(engine::Transform* t, float x) {
    auto p = t->localPosition();
    p.x = x;
    t->set_localPosition(p);
}
void CustomExtensions::SetLocalY(engine::Transform* t, float y) {
    auto p = t->localPosition();
    p.y = y;
    t->set_localPosition(p);
}
void CustomExtensions::SetLocalZ(engine::Transform* t, float z) {
    auto p = t->localPosition();
    p.z = z;
    t->set_localPosition(p);
}
void CustomExtensions::SetLocalScale(engine::Transform* t, engine::Vector3 s) { t->set_localScale(s); }

// Height is dropped before the yaw is computed, so the object stays upright however high the
// target is. The result replaces the world rotation, clearing any earlier pitch or roll.
void CustomExtensions::LookAtXZ(engine::Transform* t, engine::Vector3 target) {
    const engine::Vector3 p = t->position();
    engine::Quaternion q;
    // Looking at a point straight above or below (or at itself) leaves the rotation as it is.
    if (YawTowards({target.x - p.x, 0.0f, target.z - p.z}, q)) t->set_rotation(q);
}

// The caller gets its own vector, so it can reparent the children while looping over it.
std::vector<engine::Transform*> CustomExtensions::GetChildTrsList(engine::Transform* t) { return t->children(); }

// For a root A with children B and C, and D under B, the queue yields A, B, C, D. The queue holds
// raw pointers, so a handle must not delete an object that is still waiting in it.
void CustomExtensions::IterateGameObject(engine::GameObject* root, const Run<engine::GameObject*>& handle) {
    if (root == nullptr) return;
    std::deque<engine::GameObject*> queue{root};
    while (!queue.empty()) {
        engine::GameObject* go = queue.front();
        queue.pop_front();
        // Queuing before the handle runs means that a child the handle adds to `go` is not
        // visited, and one it detaches still is.
        for (engine::Transform* c : go->transform()->children()) queue.push_back(c->gameObject());
        if (handle) handle(go);
    }
}

void CustomExtensions::SetAllLayer(engine::GameObject* root, int layer) {
    IterateGameObject(root, [layer](engine::GameObject* go) { go->set_layer(layer); });
}

// A direct match wins over a deeper one, but below that level the order is depth first: with A/B/X
// and C/X under `t`, and A before C, the search for X returns A/B/X although C/X is nearer.
engine::Transform* CustomExtensions::FindFunc(engine::Transform* t, std::string_view name) {
    if (t == nullptr) return nullptr;
    if (engine::Transform* direct = t->Find(name)) return direct;
    for (engine::Transform* c : t->children())
        if (engine::Transform* hit = FindFunc(c, name)) return hit;
    return nullptr;
}

void CustomExtensions::SampleAnim(engine::Animator* animator, std::string_view stateName, float normalizedTime, int) {
    animator->Play(stateName, normalizedTime);
}

void CustomExtensions::PlayAnim(engine::Animation* animation, std::string_view stateName) {
    animation->Play(stateName);
}

// ---- Physics and rendering over a subtree ----

namespace {
// Takes the callable as a template parameter, so each setter passes a lambda that is called
// directly with a reference to the body.
template <class F>
void ForEachBody(engine::GameObject* go, F&& f) {
    for (engine::Rigidbody* rb : go->GetComponentsInChildren<engine::Rigidbody>(false)) f(*rb);
}
}  // namespace

void CustomExtensions::SetRigidBodiesKinematic(engine::GameObject* go, bool state) {
    // The tag overrides the argument in one direction only: with `state` false, tagged bodies are
    // still set to kinematic while the others are released.
    ForEachBody(go, [&](engine::Rigidbody& rb) { rb.isKinematic = rb.CompareTag("StayKinematic") || state; });
}

void CustomExtensions::SetColliderEnable(engine::GameObject* go, bool state) {
    GameObjectExtensions::SetCollidersEnabledRecursively(go, state);
}

void CustomExtensions::AddRigidBodiesForce(engine::GameObject* go, engine::Vector3 force, engine::ForceMode mode) {
    // Each body receives the full force; it is not divided among them, so three bodies get three
    // times the force in total.
    ForEachBody(go, [&](engine::Rigidbody& rb) { rb.AddForce(force, mode); });
}

void CustomExtensions::SetRigidBodiesDrag(engine::GameObject* go, float drag) {
    ForEachBody(go, [&](engine::Rigidbody& rb) { rb.drag = drag; });
}

void CustomExtensions::SetRigidBodiesAngularDrag(engine::GameObject* go, float angularDrag) {
    ForEachBody(go, [&](engine::Rigidbody& rb) { rb.angularDrag = angularDrag; });
}

engine::Vector3 CustomExtensions::GetMeshSize(engine::GameObject* go) {
    const engine::Renderer* r = go->GetComponent<engine::Renderer>();
    return r ? r->bounds.size() : engine::Vector3{};
}

engine::Vector3 CustomExtensions::GetMeshCenter(engine::GameObject* go) {
    const auto renderers = go->GetComponentsInChildren<engine::Renderer>(false);
    // No renderer: the origin rather than the 0/0 of an empty mean.
    if (renderers.empty()) return {};
    engine::Vector3 sum;
    // Every renderer counts the same whatever its size: centres at x 0, 0 and 9 average to 3, not
    // to the middle of the span, 4.5.
    for (const engine::Renderer* r : renderers) sum = sum + r->bounds.center;
    return sum / static_cast<float>(renderers.size());
}

std::shared_ptr<engine::Texture2D> CustomExtensions::toTexture2D(const std::shared_ptr<engine::RenderTexture>& renderTexture,
                                                                 int size) {
    // Tested before the active render texture is touched, so a rejected call leaves that global
    // state unchanged.
    if (!renderTexture || size < 1) return nullptr;
    // ReadPixels is given no source and reads from the active render texture, so this has to come
    // first.
    engine::RenderTexture::set_active(renderTexture);
    auto texture = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::ARGB32, false);
    const engine::Rect whole(0, 0, static_cast<float>(renderTexture->width()), static_cast<float>(renderTexture->height()));
    texture->ReadPixels(whole, 0, 0);
    texture->Apply();
    return texture;
}

}  // namespace vantor
