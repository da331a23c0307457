#pragma once
// Placement in the tree: parent, ordered children (the order carries meaning, e.g. a pile's
// cards), local position, rotation and scale, and conversions between local and world space.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& o);  // copies placement, not the tree links
    ~Transform() override;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a path of names separated by "/"; inactive objects included.
    Transform* Find(std::string_view nameOrPath) const;
    void DetachChildren();

    // Setting the value a transform already has changes nothing and reports nothing, so a tween
    // that holds a value still does not make the UI lay out and redraw every frame. The compare
    // is exact: any other value, however close, is a change.
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p) {
        if (SameValue(p, localPosition_)) return;
        localPosition_ = p;
        OnPlacementChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) {
        if (SameValue(q, localRotation_)) return;
        localRotation_ = q;
        OnPlacementChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s) {
        if (SameValue(s, localScale_)) return;
        localScale_ = s;
        OnPlacementChanged();
    }

    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    void Translate(Vector3 d) { set_position(position() + d); }

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

    // Bumped on every change of this transform's placement; lets dependants cache world data.
    unsigned placementVersion() const { return placementVersion_; }

protected:
    // Matrix from this transform's local space to its parent's; rect transforms add their
    // anchoring on top of the plain placement.
    virtual Matrix4x4 LocalMatrix() const;
    virtual void OnPlacementChanged() { ++placementVersion_; }
    virtual void OnParentChanged() {}
    // A transform goes only with its object: both refuse with an error.
    bool MarkForDestruction() override;
    void DestroyNow() override;

private:
    static bool SameValue(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool SameValue(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

    friend class GameObject;
    friend GameObject* Instantiate(const GameObject*, Transform*, bool);
    friend struct InstantiateAccess;
    void NotifyChildrenChanged();
    void NotifyParentChanged();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    unsigned placementVersion_ = 0;
};

}  // namespace engine
