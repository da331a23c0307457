/*
 * Places UI elements over points of the 3D scene, and holds smaller helpers for progress bars,
 * following a target and distance triggers. For following, UpdateBinding calls the subclass's
 * OnWorldUIBinding, which hands the UI transform and its target to a WorldUIBinding and places it
 * at once. After that, LateUpdate moves it again when IsNeedUpdate agrees or m_IsDirty is set.
 * Without that first binding, LateUpdate does nothing. The bars turn one progress value into a
 * fill amount per image, and PositionTrigger fires a callback as a tracked position passes a
 * threshold that moves on.
 */
#include "framework/ui/WorldUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/text/Log.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"
#include "framework/ui/UIRoot.h"

namespace vantor {

namespace {
// Index 0 is x, 1 is y and anything else is z; SetAxis uses the same mapping, so a value read and
// written with one index stays on one axis.
float Axis(const engine::Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void SetAxis(engine::Vector3& v, int i, float value) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = value; }
// A missing image, or one whose transform is not a RectTransform, counts as width 0; ComputeShares
// turns that into a share of 0, which Redraw skips.
float Width(const engine::Image* image) {
    auto* r = image ? dynamic_cast<engine::RectTransform*>(image->transform()) : nullptr;
    return r ? r->rect().width : 0;
}
// The rotation whose forward axis points along `dir`, with the world's up kept up.
engine::Quaternion LookAlong(engine::Vector3 dir) {
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    // A zero vector has no direction, and the pitch below would divide by its zero length.
    if (len <= 0) return engine::Quaternion::identity();
    constexpr float kDeg = 57.29578f;
    // Yaw is measured from +z towards +x, so (1, 0, 0) gives 90 degrees. Pitch is negated because
    // looking up is a negative turn here: (0, 1, 0) gives -90.
    const float yaw = std::atan2(dir.x, dir.z) * kDeg;
    const float pitch = -std::asin(dir.y / len) * kDeg;
    return engine::Quaternion::Euler(pitch, yaw, 0);
}
// Looks at direct children only and keeps their order, which decides the order in which the bars
// fill.
std::vector<engine::Ref<engine::Image>> ChildImages(engine::Transform* t) {
    std::vector<engine::Ref<engine::Image>> out;
    for (engine::Transform* c : t->children())
        if (auto* image = c->gameObject()->GetComponent<engine::Image>()) out.emplace_back(image);
    return out;
}
}  // namespace

// ---- WorldUIBinding ----

void WorldUIBinding::Set(engine::Transform* ui, engine::Transform* target, engine::Vector3 uiOffset,
                         engine::Vector3 worldOffset) {
    // The mode is cleared first and set again only after the fields are filled, so a call with a
    // null argument leaves the binding switched off rather than following its former target.
    m_BindMode = BindMode::None;
    if (!ui || !target) return;
    m_TargetUI = ui;
    m_TargetObject = target;
    // Kept as a fallback: if the target object goes away later, Update uses this position, taken
    // at binding time, and not the last one followed.
    m_TargetPosition = target->position();
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_IsDirty = true;
    m_BindMode = BindMode::Transform;
    Update();
}

void WorldUIBinding::Set(engine::Transform* ui, engine::Vector3 position, engine::Vector3 uiOffset,
                         engine::Vector3 worldOffset) {
    m_BindMode = BindMode::None;
    if (!ui) return;
    m_TargetUI = ui;
    m_TargetObject.reset();
    m_TargetPosition = position;
    m_UIOffset = uiOffset;
    m_WorldOffset = worldOffset;
    m_IsDirty = true;
    m_BindMode = BindMode::Position;
    Update();
}

// Goes through viewport coordinates, which both cameras share, to find the world point where the
// UI camera shows the same screen spot. With either camera missing the position comes back
// unchanged.
engine::Vector3 WorldUIBinding::ScenePosition2UIPosition(const engine::Camera* sceneCamera,
                                                         const engine::Camera* uiCamera, engine::Vector3 position) {
    if (!sceneCamera || !uiCamera) return position;
    return uiCamera->ViewportToWorldPoint(sceneCamera->WorldToViewportPoint(position));
}

void WorldUIBinding::Update() {
    if (m_BindMode == BindMode::None) return;
    engine::Transform* ui = m_TargetUI.get();
    if (!ui) return;
    try {
        engine::Vector3 followed =
            m_BindMode == BindMode::Transform && m_TargetObject ? m_TargetObject->position() : m_TargetPosition;
        // The world offset is added before projection, so its size on screen varies with the view;
        // m_UIOffset is added afterwards in the parent's local units.
        followed = followed + m_WorldOffset;
        UIMgr* mgr = UIMgr::Current();
        const engine::Camera* uiCamera = mgr && mgr->uiRoot() ? mgr->uiRoot()->uiCamera() : nullptr;
        const engine::Vector3 projected = ScenePosition2UIPosition(engine::Camera::main(), uiCamera, followed);
        // Writes only when the projected point has moved or a refresh was forced. The offset must
        // follow set_position, which resets the place; added on its own it would pile up with each
        // update.
        if (m_IsDirty || projected != m_OldPos) {
            m_IsDirty = false;
            m_OldPos = projected;
            ui->set_position(projected);
            engine::Vector3 local = ui->localPosition();
            local.z = 0;
            ui->set_localPosition(local + m_UIOffset);
        }
        // Runs even when nothing moved, so the element stays at local depth 0; the z of m_UIOffset
        // does not survive this.
        engine::Vector3 local = ui->localPosition();
        local.z = 0;
        ui->set_localPosition(local);
    } catch (const std::exception& e) {
        Log::e(e);
    }
}

// ---- WorldUI ----

WorldUI::WorldUI(const WorldUI& o)
    : MonoBehaviour(o),
      m_TargetUI(o.m_TargetUI),
      m_WorldOffset(o.m_WorldOffset),
      m_UIOffset(o.m_UIOffset),
      m_UpdateType(o.m_UpdateType) {}

void WorldUI::UpdateBinding() {
    if (!m_TargetUI) return;
    m_IsDirty = true;
    OnWorldUIBinding();
}

// Both flags are needed: the component's own gets LateUpdate to call the binding, and the
// binding's gets past its comparison with the old position.
void WorldUI::SetDirty() {
    m_IsDirty = true;
    if (m_Binding) m_Binding->SetDirty();
}

bool WorldUI::IsWorldPositionInView(engine::Vector3 position) {
    if (gameObject()->layer() == UIMgr::kHiddenLayer) return false;
    const engine::Camera* cam = engine::Camera::main();
    m_ViewPos = cam ? cam->WorldToViewportPoint(position) : position;
    // Testing the smaller and larger of x and y covers both axes at once, with a margin of 0.2
    // around the 0 to 1 viewport. For example (1.1, 0.5) is in view, while (1.25, 0.5) is not.
    const float lo = std::min(m_ViewPos.x, m_ViewPos.y), hi = std::max(m_ViewPos.x, m_ViewPos.y);
    if (lo >= -0.2f && hi <= 1.2f) {
        m_IsInScene = true;
        return true;
    }
    if (m_IsInScene) {
        m_IsInScene = false;
        m_IsDirty = true;  // one last update as it leaves the view
    }
    return false;
}

void WorldUI::LateUpdate() {
    if (!m_Binding) return;
    // Must be called before m_IsDirty is read, since IsWorldPositionInView may set that flag on
    // leaving the view. Folding it into the condition after m_IsDirty would skip the check on
    // dirty frames.
    const bool need = IsNeedUpdate();
    if (need || m_IsDirty) {
        m_IsDirty = false;
        m_Binding->Update();
    }
}

void WorldUI::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "targetUI", ctx, m_TargetUI);
    uiprops::Read(props, "worldOffset", m_WorldOffset);
    uiprops::Read(props, "uiOffset", m_UIOffset);
    uiprops::Read(props, "updateType", m_UpdateType);
}

void WorldUI::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_TargetUI); }

void WorldUIBindPos::OnWorldUIBinding() {
    if (!m_Binding) m_Binding = std::make_unique<WorldUIBinding>();
    m_Binding->Set(m_TargetUI.get(), m_FollowPosition, m_UIOffset, m_WorldOffset);
}

void WorldUIBindPos::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    WorldUI::ReadProperties(props, ctx);
    uiprops::Read(props, "followPosition", m_FollowPosition);
}

void WorldUIBindTransform::OnWorldUIBinding() {
    if (!m_FollowObject) return;
    if (!m_Binding) m_Binding = std::make_unique<WorldUIBinding>();
    m_Binding->Set(m_TargetUI.get(), m_FollowObject.get(), m_UIOffset, m_WorldOffset);
}

bool WorldUIBindTransform::IsNeedUpdate() {
    if (!m_FollowObject) return false;
    // Tests the point with its world offset, the same one the binding projects.
    return IsWorldPositionInView(m_FollowObject->position() + m_WorldOffset);
}

void WorldUIBindTransform::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    WorldUI::ReadProperties(props, ctx);
    uiprops::ReadRef(props, "followTransform", ctx, m_FollowObject);
}

void WorldUIBindTransform::RemapReferences(const engine::ReferenceMap& map) {
    WorldUI::RemapReferences(map);
    uiprops::Remap(map, m_FollowObject);
}

// ---- progress bars ----

void MultiStepProgressBar::Awake() {
    if (m_AutoBiild) ComputeShares();
    Redraw();
}

// Gives one entry per image, even for a null one, so that indexes match in Redraw. In a bar 200
// wide, images of 50 and 150 get 0.25 and 0.75.
void MultiStepProgressBar::ComputeShares() {
    auto* bar = dynamic_cast<engine::RectTransform*>(transform());
    const float total = bar ? bar->rect().width : 0;
    m_Precents.clear();
    for (auto& image : m_TargetImages) m_Precents.push_back(total > 0 ? Width(image.get()) / total : 0);
}

void MultiStepProgressBar::set_progress(float p) {
    m_Progress = std::clamp(p, 0.0f, 1.0f);
    Redraw();
}

// Leaves m_Precents alone: the new images take the existing shares by index, and images beyond the
// end of that list are not touched.
void MultiStepProgressBar::set_targetImages(std::vector<engine::Image*> images) {
    m_TargetImages.assign(images.begin(), images.end());
    Redraw();
}

void MultiStepProgressBar::Redraw() {
    float before = 0;
    for (size_t i = 0; i < m_TargetImages.size() && i < m_Precents.size(); ++i) {
        const float share = m_Precents[i];
        if (engine::Image* image = m_TargetImages[i].get(); image && share > 0)
            image->set_fillAmount((m_Progress - before) / share);
        // Advances past null images too, so the later ones keep their place in the range.
        before += share;
    }
}

void MultiStepProgressBar::OnValidate() {
    if (m_AutoBiild && m_TargetImages.empty()) {
        m_TargetImages = ChildImages(transform());
        ComputeShares();
    }
    Redraw();
}

void MultiStepProgressBar::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::Read(props, "autoBuild", m_AutoBiild);
    uiprops::ReadRefs(props, "targetImages", ctx, m_TargetImages);
    uiprops::Read(props, "progress", m_Progress);
    // Entries that are not numbers are dropped, which moves later shares down one index. With
    // m_AutoBiild set, Awake replaces this list by measured widths.
    if (const auto* list = uiprops::Find(props, "precents"); list && list->is_array()) {
        m_Precents.clear();
        for (const auto& v : *list)
            if (v.is_number()) m_Precents.push_back(v.get<float>());
    }
}

void MultiStepProgressBar::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_TargetImages); }

void StepProgressBar::set_progress(float p) {
    m_Progress = std::clamp(p, 0.0f, 1.0f);
    Redraw();
}

void StepProgressBar::set_targetImages(std::vector<engine::Image*> images) {
    m_TargetImages.assign(images.begin(), images.end());
    Redraw();
}

// Equal steps, so image i gets progress * n - i. Four images at 0.6 receive 2.4, 1.4, 0.4 and
// -0.6. An empty list never enters the loop, so n = 0 is not divided by.
void StepProgressBar::Redraw() {
    const float n = static_cast<float>(m_TargetImages.size());
    for (size_t i = 0; i < m_TargetImages.size(); ++i)
        if (engine::Image* image = m_TargetImages[i].get())
            image->set_fillAmount((m_Progress - static_cast<float>(i) / n) * n);
}

void StepProgressBar::OnValidate() {
    if (m_TargetImages.empty()) m_TargetImages = ChildImages(transform());
    Redraw();
}

void StepProgressBar::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRefs(props, "targetImages", ctx, m_TargetImages);
    uiprops::Read(props, "progress", m_Progress);
}

void StepProgressBar::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_TargetImages); }

// Not clamped, unlike the bars: values outside 0 to 1 carry the target past its end points. From x
// = 10 to 30, a progress of 0.25 gives 15.
void ProgressPositionSetter::set_progress(float p) {
    m_Progress = p;
    if (engine::Transform* t = m_Target.get())
        t->set_localPosition(m_StartLocalPosition + (m_EndLocalPosition - m_StartLocalPosition) * m_Progress);
}

void ProgressPositionSetter::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::Read(props, "progress", m_Progress);
    uiprops::ReadRef(props, "target", ctx, m_Target);
    uiprops::Read(props, "startLocalPosition", m_StartLocalPosition);
    uiprops::Read(props, "endLocalPosition", m_EndLocalPosition);
}

void ProgressPositionSetter::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Target); }

// Leaves the mesh empty so that nothing is drawn, and puts the object on the hidden layer whenever
// the mesh is built.
void RaycastArea::OnPopulateMesh(engine::VertexHelper& vh) const {
    vh.Clear();
    if (gameObject()) gameObject()->set_layer(UIMgr::kHiddenLayer);
}

void FollowTarget::LateUpdate() {
    engine::Transform* target = m_Target.get();
    if (!target) return;
    const engine::Vector3 p = target->position();
    // An axis factor of 0 fixes that coordinate to the offset alone, not to its current value.
    // Target (4, 2, 6) with axis (1, 0, 1) and offset (0, 5, -3) gives (4, 5, 3).
    transform()->set_position(
        engine::Vector3{p.x * m_Axis.x, p.y * m_Axis.y, p.z * m_Axis.z} + m_Offset);
    // Looks back along the offset, which points at the target when all axis factors are 1; a zero
    // offset gives the identity rotation.
    if (m_LookAtTarget) transform()->set_rotation(LookAlong(m_Offset * -1.0f));
}

void FollowTarget::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "target", ctx, m_Target);
    uiprops::Read(props, "offset", m_Offset);
    uiprops::Read(props, "axis", m_Axis);
    uiprops::Read(props, "lookAtTarget", m_LookAtTarget);
}

void FollowTarget::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Target); }

// ---- PositionTrigger ----

void PositionTrigger::Init(engine::Vector3 triggerPosition, std::function<engine::Vector3()> positionGetter,
                           std::function<float()> onTriggerActive, DirMode mode) {
    m_TriggerPosition = triggerPosition;
    m_PositionGetter = std::move(positionGetter);
    m_OnTriggerActive = std::move(onTriggerActive);
    m_DirMode = mode;
    // The mode's numeric value is used directly as the axis index, so the order of DirMode's
    // values matters to Axis and SetAxis.
    INDEX = static_cast<int>(mode);
}

// Passing means reaching or exceeding the threshold, so the trigger works towards growing
// coordinates.
bool PositionTrigger::IsPassTrigger(engine::Vector3 position) const {
    return Axis(position, INDEX) >= Axis(m_TriggerPosition, INDEX);
}

void PositionTrigger::AddTriggerOffset(float value) {
    SetAxis(m_TriggerPosition, INDEX, Axis(m_TriggerPosition, INDEX) + value);
}

// The position is read once, then the callback fires for each threshold passed and returns the
// distance to the next. At 25 with the trigger at 10 and steps of 10, it fires twice and leaves
// the trigger at 30.
void PositionTrigger::Update() {
    if (!m_PositionGetter) return;
    const engine::Vector3 tracked = m_PositionGetter();
    while (IsPassTrigger(tracked)) {
        const float step = m_OnTriggerActive ? m_OnTriggerActive() : 0.0f;
        // A step of 0 or less, or a missing callback, would keep the loop running forever. The
        // trigger stays where it is, so the next Update tries again if the position is still past
        // it.
        if (step <= 0) {
            Log::w("[PositionTrigger] a step of " + std::to_string(step) + " does not move the trigger on");
            return;
        }
        AddTriggerOffset(step);
    }
}

}  // namespace vantor
