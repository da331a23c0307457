#pragma once
// Small view components around the panels: world-space UI binding (a UI element kept over a
// point or an object of the game scene), progress bars, an invisible touch area, an object that
// follows another, and a trigger that fires each time a tracked position passes a threshold.
//
// Template properties: WorldUI "targetUI" (object), "worldOffset", "uiOffset", "updateType";
// WorldUIBindPos "followPosition"; WorldUIBindTransform "followTransform" (object);
// MultiStepProgressBar "autoBuild", "targetImages" (Images), "progress", "precents";
// StepProgressBar "targetImages", "progress"; ProgressPositionSetter "progress", "target",
// "startLocalPosition", "endLocalPosition"; FollowTarget "target", "offset", "axis",
// "lookAtTarget".
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace vantor {

enum class WorldUIBindUpdateType : int { LateFrame = 0, FixedStep = 1 };

// Projects a followed world point onto the UI through the main camera and the UI root's camera.
class WorldUIBinding {
public:
    enum class BindMode : int { None = 0, Position = 1, Transform = 2 };

    void Set(engine::Transform* ui, engine::Transform* target, engine::Vector3 uiOffset, engine::Vector3 worldOffset);
    void Set(engine::Transform* ui, engine::Vector3 position, engine::Vector3 uiOffset, engine::Vector3 worldOffset);
    void SetDirty() { m_IsDirty = true; }
    void Update();
    engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void set_worldOffset(engine::Vector3 v) { m_WorldOffset = v; m_IsDirty = true; }
    engine::Vector3 uiOffset() const { return m_UIOffset; }
    void set_uiOffset(engine::Vector3 v) { m_UIOffset = v; m_IsDirty = true; }
    BindMode bindMode() const { return m_BindMode; }
    // The world position at which the UI camera shows what the scene camera shows at `position`.
    static engine::Vector3 ScenePosition2UIPosition(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                                    engine::Vector3 position);

private:
    engine::Ref<engine::Transform> m_TargetUI;
    engine::Ref<engine::Transform> m_TargetObject;
    engine::Vector3 m_TargetPosition{};
    engine::Vector3 m_WorldOffset{};
    engine::Vector3 m_UIOffset{};
    engine::Vector3 m_OldPos{};
    bool m_IsDirty = false;
    BindMode m_BindMode = BindMode::None;
};

class WorldUI : public engine::MonoBehaviour {
public:
    WorldUI() = default;
    WorldUI(const WorldUI& o);

    engine::Transform* targetUI() const { return m_TargetUI.get(); }
    void set_targetUI(engine::Transform* t) { m_TargetUI = t; UpdateBinding(); }
    engine::Vector3 worldOffset() const { return m_WorldOffset; }
    void set_worldOffset(engine::Vector3 v) { m_WorldOffset = v; UpdateBinding(); }
    engine::Vector3 uiOffset() const { return m_UIOffset; }
    void set_uiOffset(engine::Vector3 v) { m_UIOffset = v; UpdateBinding(); }
    float zPos() const { return m_ViewPos.z; }
    bool isInScene() const { return m_IsInScene; }
    void SetDirty();
    bool IsWorldPositionInView(engine::Vector3 position);
    WorldUIBinding* binding() { return m_Binding.get(); }
    // The after-update step (the engine has no physics step; both update types run here).
    void LateUpdate() override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void UpdateBinding();
    virtual void OnWorldUIBinding() {}
    virtual bool IsNeedUpdate() { return false; }
    void Awake() override { UpdateBinding(); }

    engine::Ref<engine::Transform> m_TargetUI;
    engine::Vector3 m_WorldOffset{};
    engine::Vector3 m_UIOffset{};
    WorldUIBindUpdateType m_UpdateType = WorldUIBindUpdateType::LateFrame;
    engine::Vector3 m_ViewPos{};
    bool m_IsDirty = false;
    std::unique_ptr<WorldUIBinding> m_Binding;
    bool m_IsInScene = false;
};

class WorldUIBindPos : public WorldUI {
    ENGINE_COMPONENT(WorldUIBindPos)
public:
    WorldUIBindPos() = default;
    WorldUIBindPos(const WorldUIBindPos&) = default;
    engine::Vector3 followPosition() const { return m_FollowPosition; }
    void set_followPosition(engine::Vector3 p) { m_FollowPosition = p; UpdateBinding(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void OnWorldUIBinding() override;
    bool IsNeedUpdate() override { return IsWorldPositionInView(m_FollowPosition); }

private:
    engine::Vector3 m_FollowPosition{};
};

class WorldUIBindTransform : public WorldUI {
    ENGINE_COMPONENT(WorldUIBindTransform)
public:
    WorldUIBindTransform() = default;
    WorldUIBindTransform(const WorldUIBindTransform&) = default;
    engine::Transform* followTransform() const { return m_FollowObject.get(); }
    void set_followTransform(engine::Transform* t) { m_FollowObject = t; UpdateBinding(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnWorldUIBinding() override;
    bool IsNeedUpdate() override;

private:
    engine::Ref<engine::Transform> m_FollowObject;
};

// Several filled images sharing one bar, each covering its share of it.
class MultiStepProgressBar : public engine::MonoBehaviour {
    ENGINE_COMPONENT(MultiStepProgressBar)
public:
    MultiStepProgressBar() = default;
    MultiStepProgressBar(const MultiStepProgressBar&) = default;
    float progress() const { return m_Progress; }
    void set_progress(float p);
    const std::vector<float>& precents() const { return m_Precents; }
    void set_precents(std::vector<float> p) { m_Precents = std::move(p); Redraw(); }
    void set_targetImages(std::vector<engine::Image*> images);
    void Redraw();
    // The editor's validation step: redraws, and with autoBuild and no images takes the images
    // of the children.
    void OnValidate();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    void ComputeShares();
    bool m_AutoBiild = false;
    std::vector<engine::Ref<engine::Image>> m_TargetImages;
    float m_Progress = 0;
    std::vector<float> m_Precents;
};

// n filled images of equal share.
class StepProgressBar : public engine::MonoBehaviour {
    ENGINE_COMPONENT(StepProgressBar)
public:
    StepProgressBar() = default;
    StepProgressBar(const StepProgressBar&) = default;
    float progress() const { return m_Progress; }
    void set_progress(float p);
    void set_targetImages(std::vector<engine::Image*> images);
    void OnValidate();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Redraw();
    std::vector<engine::Ref<engine::Image>> m_TargetImages;
    float m_Progress = 0;
};

class ProgressPositionSetter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ProgressPositionSetter)
public:
    ProgressPositionSetter() = default;
    ProgressPositionSetter(const ProgressPositionSetter&) = default;
    float progress() const { return m_Progress; }
    void set_progress(float p);
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    float m_Progress = 0;
    engine::Ref<engine::Transform> m_Target;
    engine::Vector3 m_StartLocalPosition{};
    engine::Vector3 m_EndLocalPosition{};
};

// An invisible touch area: no geometry, still hit by raycasts; kept on layer 10.
class RaycastArea : public engine::Graphic {
    ENGINE_COMPONENT(RaycastArea)
public:
    RaycastArea() = default;
    RaycastArea(const RaycastArea&) = default;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) const override;
};

class FollowTarget : public engine::MonoBehaviour {
    ENGINE_COMPONENT(FollowTarget)
public:
    FollowTarget() = default;
    FollowTarget(const FollowTarget&) = default;
    engine::Transform* target() const { return m_Target.get(); }
    void set_target(engine::Transform* t) { m_Target = t; }
    void LateUpdate() override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Transform> m_Target;
    engine::Vector3 m_Offset{};
    engine::Vector3 m_Axis{1, 1, 1};
    bool m_LookAtTarget = false;
};

// Fires each time the tracked position reaches the trigger on one axis; the callback returns
// how far the trigger moves on.
class PositionTrigger {
public:
    enum class DirMode : int { X = 0, Y = 1, Z = 2 };
    // A step that does not move the trigger forward ends the update with a warning, so that a
    // bad step cannot keep the loop going for ever.
    void Init(engine::Vector3 triggerPosition, std::function<engine::Vector3()> positionGetter,
              std::function<float()> onTriggerActive, DirMode mode);
    void Update();
    void AddTriggerOffset(float value);
    bool IsPassTrigger(engine::Vector3 position) const;
    engine::Vector3 triggerPosition() const { return m_TriggerPosition; }

private:
    engine::Vector3 m_TriggerPosition{};
    DirMode m_DirMode = DirMode::Y;
    int INDEX = 1;
    std::function<engine::Vector3()> m_PositionGetter;
    std::function<float()> m_OnTriggerActive;
};

}  // namespace vantor
