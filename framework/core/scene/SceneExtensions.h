#pragma once
// Scene-side operations of the framework's extension methods: the one-shot delayed call owned by
// a component, component look-ups, transform shortcuts, subtree walks and layer setting.
//
// The delayed call is the system's usual way to run a piece of work once after a short pause:
//
//     SceneExtensions::CallWithDelay(this, [this] { CloseMask(); }, 0.5f);
//
// It waits on the real-time clock (not slowed or stopped by the game's time scale), never runs
// inside the call itself, and belongs to its owner: destroying or deactivating the owner, or
// stopping the returned coroutine through the owner, drops it without running the action.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/base/Run.h"

namespace engine {
class Animation;
class Animator;
class RenderTexture;
class Texture2D;
}  // namespace engine

namespace vantor {

namespace CustomExtensions {

// ---- Delayed call ----------------------------------------------------------------------
// Starts the waiting routine on `owner` and returns its handle (stop it with
// owner->StopCoroutine). A delay of 0 or below (or not a number) runs the action on the next
// frame; a positive delay on the first frame whose real-time clock has reached the start
// plus the delay. An empty action only waits. An empty owner is a caller error: nothing
// starts, one error line is logged and the handle is empty; an owner whose object is
// inactive starts nothing either (the engine refuses it).
engine::Coroutine CallWithDelay(engine::MonoBehaviour* owner, Run<> call, float delay);

// ---- Components ------------------------------------------------------------------------
// The object's component of type T, or a newly added one.
template <class T>
T* AddMissingComponent(engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}
template <class T>
T* GetOrAddComponent(engine::GameObject* go) { return AddMissingComponent<T>(go); }
template <class T>
T* GetOrAddComponent(engine::Transform* t) { return t ? AddMissingComponent<T>(t->gameObject()) : nullptr; }

// ---- Transforms ------------------------------------------------------------------------
// Local position and Euler angles zero, local scale `scaleRate` on every axis.
void ResetTrans(engine::Transform* t, float scaleRate = 1.0f);
// Local position zero, scale one, rotation identity.
void ResetTrs(engine::GameObject* go);
void ResetLocalAngle(engine::GameObject* go);
void ResetLocalPos(engine::GameObject* go);
void SetLocalPos(engine::GameObject* go, engine::Vector3 pos);
void SetPos(engine::GameObject* go, engine::Vector3 pos);
void SetAngle(engine::GameObject* go, engine::Vector3 localEuler);
// One component of the world position, keeping the other two.
void SetX(engine::Transform* t, float x);
void SetY(engine::Transform* t, float y);
void SetZ(engine::Transform* t, float z);
// One component of the local position, keeping the other two.
void SetLocalX(engine::Transform* t, float x);
void SetLocalY(engine::Transform* t, float y);
void SetLocalZ(engine::Transform* t, float z);
void SetLocalScale(engine::Transform* t, engine::Vector3 scale);
// Turns the transform to look at (target.x, its own world y, target.z), world up as up.
void LookAtXZ(engine::Transform* t, engine::Vector3 target);
// The direct children, in index order.
std::vector<engine::Transform*> GetChildTrsList(engine::Transform* t);

// ---- Subtrees --------------------------------------------------------------------------
// Breadth first: the root, its children in order, then the grandchildren level by level.
// Inactive objects are visited too. The children of an object are queued before the handle
// sees the object.
void IterateGameObject(engine::GameObject* root, const Run<engine::GameObject*>& handle);
// The layer of the object and of every descendant.
void SetAllLayer(engine::GameObject* root, int layer);

// The direct child by name or slash-separated path; when there is none, each child in index
// order is searched the same way, depth first. Null when nothing matches.
engine::Transform* FindFunc(engine::Transform* t, std::string_view name);
// FindFunc, then the found transform's component of type T.
template <class T>
T* FindWithSubString(engine::Transform* t, std::string_view name) {
    engine::Transform* found = FindFunc(t, name);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}
// ---- Physics and rendering over a subtree ------------------------------------------------
// Each visits the bodies, colliders or renderers of the object and its descendants, skipping
// inactive objects.

// Every body becomes kinematic when its object is tagged "StayKinematic", else takes `state`.
void SetRigidBodiesKinematic(engine::GameObject* go, bool state);
void SetColliderEnable(engine::GameObject* go, bool state);
void AddRigidBodiesForce(engine::GameObject* go, engine::Vector3 force, engine::ForceMode mode = engine::ForceMode::Force);
// The linear, respectively angular, damping of every body.
void SetRigidBodiesDrag(engine::GameObject* go, float drag);
void SetRigidBodiesAngularDrag(engine::GameObject* go, float angularDrag);
// The size of the bounding box of the object's own renderer; (0, 0, 0) without one.
engine::Vector3 GetMeshSize(engine::GameObject* go);
// The mean of the bounding-box centres of the renderers; (0, 0, 0) when there are none.
engine::Vector3 GetMeshCenter(engine::GameObject* go);
// Makes the render texture the active one and reads its whole rectangle into a new
// size x size texture (32-bit ARGB, no mipmaps) at (0, 0), applied. Null for a missing render
// texture or a size below 1.
std::shared_ptr<engine::Texture2D> toTexture2D(const std::shared_ptr<engine::RenderTexture>& renderTexture, int size);

// ---- Animation -------------------------------------------------------------------------
// Shows one sampled moment of a state: the state becomes current at `normalizedTime` (the
// animator has a single layer, so `layer` is not used).
void SampleAnim(engine::Animator* animator, std::string_view stateName, float normalizedTime, int layer = 0);
// Plays the named clip from its start.
void PlayAnim(engine::Animation* animation, std::string_view stateName);

}  // namespace CustomExtensions

}  // namespace vantor
