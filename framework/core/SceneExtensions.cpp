/*
 * Helpers over scene objects: delayed calls, transform resets and single-axis edits, yaw-only
 * facing, walks over the hierarchy and animation playback. They keep no state between calls; a
 * delayed call lives in a coroutine run by its owner component. The transform setters and
 * animation calls use their pointer unchecked, while the delayed call and the recursive walks
 * handle null themselves.
 */
#include "framework/core/SceneExtensions.h"

#include <cmath>
#include <deque>

#include "engine/core/Coroutine.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/time/Time.h"
#include "framework/core/Log.h"

namespace vantor {

namespace {

// The waiting routine of CallWithDelay. Its parameters live in the coroutine frame.
engine::Routine DelayedCall(Run<> call, float delay) {
    // Written as a negation so that NaN lands here too, with zero and negative delays: the call
    // runs on the next frame.
    if (!(delay > 0)) {
        co_await engine::NextFrame();
    } else {
        // With a start of 10.0 and a delay of 0.5, frames at 10.2 and 10.4 keep waiting and a
        // frame at 10.6 makes the call.
        const float start = engine::Time::realtimeSinceStartup();
        // The first test happens here, inside the call; it can only be true for a clock that
        // does not advance at all, so the routine always waits at least one frame.
        do {
            co_await engine::NextFrame();
        } while (engine::Time::realtimeSinceStartup() < start + delay);
    }
    if (call) call();
}

// A yaw-only look: the rotation whose forward axis is `dir` projected on the ground.
bool YawTowards(engine::Vector3 dir, engine::Quaternion& out) {
    // The limit is on the squared length, so a ground direction shorter than 0.000001 counts as
    // having no heading; out is then left untouched.
    if (dir.x * dir.x + dir.z * dir.z < 1e-12f) return false;
    // x comes first so that yaw 0 faces +z: (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    out = engine::Quaternion::Euler(0.0f, std::atan2(dir.x, dir.z) * engine::kRad2Deg, 0.0f);
    return true;
}

}  // namespace

engine::Coroutine CustomExtensions::CallWithDelay(engine::MonoBehaviour* owner, Run<> call, float delay) {
    if (owner == nullptr || owner->destroyed()) {
        Log::e("[CustomExtensions] CallWithDelay needs a live owner component");
        return {};
    }
    // The callable is moved into the routine's own parameter because the routine goes on after
    // this function has returned.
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
void CustomExtensions::SetAngle(engine::GameObject* go, engine::Vector3 e) { go->transform()->set_localEulerAngles(e); }

// Works on a copy, so the changed vector has to be written back; y and z keep their world values.
// The other axis setters follow the same pattern.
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

// Height is dropped from the direction, so the result is a pure yaw in world space, and any
// earlier pitch or roll is lost when the rotation is set.
void CustomExtensions::LookAtXZ(engine::Transform* t, engine::Vector3 target) {
    const engine::Vector3 p = t->position();
    engine::Quaternion q;
    // Looking at a point straight above or below (or at itself) leaves the rotation as it is.
    if (YawTowards({target.x - p.x, 0.0f, target.z - p.z}, q)) t->set_rotation(q);
}

std::vector<engine::Transform*> CustomExtensions::GetChildTrsList(engine::Transform* t) { return t->children(); }

void CustomExtensions::IterateGameObject(engine::GameObject* root, const Run<engine::GameObject*>& handle) {
    if (root == nullptr) return;
    std::deque<engine::GameObject*> queue{root};
    while (!queue.empty()) {
        engine::GameObject* go = queue.front();
        queue.pop_front();
        // Children are queued before the handler sees their parent, so the walk goes level by
        // level, and children the handler attaches to go are not visited.
        for (engine::Transform* c : go->transform()->children()) queue.push_back(c->gameObject());
        if (handle) handle(go);
    }
}

void CustomExtensions::SetAllLayer(engine::GameObject* root, int layer) {
    IterateGameObject(root, [layer](engine::GameObject* go) { go->set_layer(layer); });
}

engine::Transform* CustomExtensions::FindFunc(engine::Transform* t, std::string_view name) {
    if (t == nullptr) return nullptr;
    // A hit from this level's own Find wins over anything deeper; after that the children's
    // subtrees are searched depth first, in child order, and the first hit ends the search.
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

}  // namespace vantor
