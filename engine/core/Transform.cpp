/*
 * Keeps the transform tree's links consistent and converts placement between local and world
 * space. Nodes store just local values; world matrix, rotation and scale are worked out on each
 * call by walking up parent_, so the cost grows with depth. Re-parenting goes through SetParent,
 * which updates parent_ together with the old and new child lists, or SceneRegistry's root list
 * for parentless scene objects. Notifications go out after the links are in place, so listeners
 * see the new tree. The pointers in children_ do not own the children.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

// parent_, children_ and placementVersion_ keep their defaults, so a copy starts detached and
// whoever makes it has to link it into a tree.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

Transform::~Transform() = default;

bool Transform::MarkForDestruction() {
    PlatformLog::Error("Destroying the transform is not allowed; destroy the object instead");
    return false;
}

void Transform::DestroyNow() { PlatformLog::Error("Destroying the transform is not allowed; destroy the object instead"); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Refused moves log an error and return before anything is changed, so the tree stays as it was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    detail::ObjectNode* go = node_;
    // IsChildOf counts the node itself, so this also stops a transform from becoming its own
    // parent. A cycle would make every upward walk endless.
    if (newParent && newParent->IsChildOf(this)) {
        PlatformLog::Error("Can't make '" + go->NodeName() + "' a child of its own descendant");
        return;
    }
    if (newParent && newParent->node_->inScene() != go->inScene()) {
        PlatformLog::Error("Can't move '" + go->NodeName() + "' between the scene and a template");
        return;
    }
    // Read before the links change: these values come from the old parent chain and could not be
    // recovered afterwards.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();

    Transform* old = parent_;
    if (old) {
        auto& sib = old->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    } else if (go->inScene()) {
        SceneRegistry::Get().RemoveRoot(this);
    }
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    else if (go->inScene()) SceneRegistry::Get().AddRoot(this);

    if (worldPositionStays) {
        // parent_ already points to the new parent here, so the setters solve against the new
        // chain.
        set_position(wp);
        set_rotation(wr);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides out the parent's scale per axis: world 6 under parent 2 gives local 3. A parent
        // scale of about zero has no inverse, so the world value is kept as the local one.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Called even when the local values are unchanged, because a new parent alone can move the
    // node in the world.
    OnPlacementChanged();
    OnParentChanged();
    NotifyParentChanged();
    if (old) old->NotifyChildrenChanged();
    if (newParent) newParent->NotifyChildrenChanged();
    // Without a parent nothing above can switch the object off, so the parent side counts as
    // active.
    go->ParentActivityChanged(newParent ? newParent->node_->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        PlatformLog::Error("Transform child out of bounds: " + std::to_string(index));
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = SceneRegistry::Get().roots;
        auto it = std::find(roots.begin(), roots.end(), this);
        // A parentless transform that is not in the scene's root list reports 0.
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index is the final position, since the node is taken out before it is put back. In [A, B, C,
// D], moving A to 2 gives [B, C, D], then [B, C, A, D]. Root objects are not reordered.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int n = static_cast<int>(sib.size());
    index = std::clamp(index, 0, n - 1);
    const int cur = GetSiblingIndex();
    if (cur == index) return;
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, this);
    parent_->NotifyChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty segments are skipped, so "A//B" equals "A/B", and "" or "/" finds nothing. The first child
// with a matching name is taken without backtracking: with two children "A", "A/B" is looked up
// under the first one alone.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto cut = path.find('/');
        const std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->node_->NodeName() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent erases each child from children_ during the loop.
    const auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

Matrix4x4 Transform::LocalMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }

Matrix4x4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::position() const { return localToWorldMatrix().MultiplyPoint({0, 0, 0}); }

void Transform::set_position(Vector3 p) {
    if (!parent_) { set_localPosition(p); return; }
    // Solve for the local position that lands on p, whatever the local matrix adds on top.
    const Matrix4x4 parentInv = parent_->localToWorldMatrix().inverse();
    const Vector3 target = parentInv.MultiplyPoint(p);
    // Where the local origin lands now. A plain matrix gives localPosition_ itself; an override
    // may add an offset. With localPosition_ 2, offset 10 and target 20, current is 12, so the new
    // local value is 2 + 8 = 10, which lands on 20.
    const Vector3 current = LocalMatrix().MultiplyPoint({0, 0, 0});
    set_localPosition(localPosition_ + (target - current));
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the local part is the parent's inverse times q, in that
// order.
void Transform::set_rotation(Quaternion q) { set_localRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vector3 Transform::lossyScale() const {
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Multiplies scales axis by axis and leaves the rotations between levels out of account.
    return Vector3::Scale(ps, localScale_);
}

void Transform::NotifyChildrenChanged() {
    if (node_) node_->TransformChildrenChanged();
}

void Transform::NotifyParentChanged() {
    if (node_) node_->TransformParentChanged();
}

// Two numbers take z from def, so a scale of [2, 2] becomes (2, 2, 1) while a position gets z 0. A
// wrong shape or a non-numeric element throws.
static Vector3 ReadVec3(const nlohmann::json& j, Vector3 def) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw std::invalid_argument("expected [x, y] or [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : def.z};
}

// Absent keys leave the current value alone. The fields are written directly, so one
// OnPlacementChanged at the end covers all three.
void Transform::ReadProperties(const nlohmann::json& props, TemplateContext&) {
    if (auto it = props.find("localPosition"); it != props.end()) localPosition_ = ReadVec3(*it, {});
    if (auto it = props.find("localEulerAngles"); it != props.end()) localRotation_ = Quaternion::Euler(ReadVec3(*it, {}));
    if (auto it = props.find("localScale"); it != props.end()) localScale_ = ReadVec3(*it, Vector3::one());
    OnPlacementChanged();
}

void Transform::WriteProperties(nlohmann::json& props) const {
    props["localPosition"] = {localPosition_.x, localPosition_.y, localPosition_.z};
    const Vector3 e = localEulerAngles();
    props["localEulerAngles"] = {e.x, e.y, e.z};
    props["localScale"] = {localScale_.x, localScale_.y, localScale_.z};
}

}  // namespace engine
