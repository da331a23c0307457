/*
 * Runs the pointer-driven controls: a shared base that keeps press and hover flags and tints a
 * graphic, and on top of it buttons, toggles and sliders. Pointer handlers change the flags and
 * call UpdateState, which picks a colour from currentSelectionState; subclasses check
 * IsInteractable before they act on a click or drag. Toggle changes go through Toggle::Set, which
 * consults its group, and the group calls back into Set to turn the others off. Slider changes go
 * through Slider::Set, which clamps, moves the fill and handle anchors and then raises the event.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Both tables follow the order of their enum's values, Transition and Direction.
const char* const kTransitions[] = {"None", "ColorTint"};
const char* const kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}  // namespace

// ---- Selectable ----

Selectable::Selectable(const Selectable& o)
    : MonoBehaviour(o),
      interactable_(o.interactable_),
      targetGraphic_(o.targetGraphic_),
      transition_(o.transition_),
      colors_(o.colors_) {}

void Selectable::set_interactable(bool i) {
    if (i == interactable_) return;
    interactable_ = i;
    UpdateState();
}

void Selectable::set_targetGraphic(Graphic* g) {
    // The graphic being let go is set back to white, or it would keep the colour of the last
    // state.
    if (Graphic* old = targetGraphic_.get(); old && old != g) old->set_tint(Color::white());
    targetGraphic_ = g;
    UpdateState();
}

void Selectable::set_transition(Transition t) {
    transition_ = t;
    // UpdateState does nothing for None, so the old tint has to be cleared here.
    if (t == Transition::None)
        if (Graphic* g = targetGraphic_.get()) g->set_tint(Color::white());
    UpdateState();
}

void Selectable::set_colors(const ColorBlock& c) {
    colors_ = c;
    UpdateState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

// The order decides: disabled beats everything, and pressed needs the pointer inside. Holding the
// button and sliding off shows normal, sliding back on shows pressed again.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Writes the tint for the current state; does nothing without a target graphic or with a
// transition other than ColorTint. Whatever changes an input of the state has to call it.
void Selectable::UpdateState() {
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) return;
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    g->set_tint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // Recorded even while the control is not interactable, so the right state shows as soon as it
    // becomes so.
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState();
}

void Selectable::Awake() {
    // Fills in the fallback only when no graphic was set; an explicit reference wins.
    if (!targetGraphic_ && gameObject()) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiSystem::Install();
    UpdateState();
}

// Forgets the pointer, so the control does not come back pressed or highlighted. The colour is
// written directly because UpdateState could pick the disabled one.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint) g->set_tint(colors_.normalColor);
}

// A new parent can bring other canvas groups, and with them another answer from IsInteractable.
void Selectable::OnTransformParentChanged() { UpdateState(); }

// Sets the fields without touching the tint, which follows at the next UpdateState, such as the
// one in OnEnable.
void Selectable::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Opt(p, "interactable", [&](const nlohmann::json& j) { interactable_ = ToBool(j); });
    Opt(p, "targetGraphic", [&](const nlohmann::json& j) { targetGraphic_ = ctx.Resolve<Graphic>(j); });
    Opt(p, "transition", [&](const nlohmann::json& j) { transition_ = ToEnum<Transition>(j, kTransitions); });
    Opt(p, "colors", [&](const nlohmann::json& j) {
        if (!j.is_object()) throw std::invalid_argument("colors must be an object");
        Opt(j, "normalColor", [&](const nlohmann::json& c) { colors_.normalColor = ToColor(c); });
        Opt(j, "highlightedColor", [&](const nlohmann::json& c) { colors_.highlightedColor = ToColor(c); });
        Opt(j, "pressedColor", [&](const nlohmann::json& c) { colors_.pressedColor = ToColor(c); });
        Opt(j, "disabledColor", [&](const nlohmann::json& c) { colors_.disabledColor = ToColor(c); });
        Opt(j, "colorMultiplier", [&](const nlohmann::json& c) { colors_.colorMultiplier = ToFloat(c); });
    });
}

void Selectable::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    p["interactable"] = interactable_;
    // Once Awake has filled in the fallback graphic, that one is written too.
    if (targetGraphic_) p["targetGraphic"] = MakeRef(this, targetGraphic_.get());
    p["transition"] = FromEnum(transition_, kTransitions);
    p["colors"] = {{"normalColor", FromColor(colors_.normalColor)},
                   {"highlightedColor", FromColor(colors_.highlightedColor)},
                   {"pressedColor", FromColor(colors_.pressedColor)},
                   {"disabledColor", FromColor(colors_.disabledColor)},
                   {"colorMultiplier", colors_.colorMultiplier}};
}

void Selectable::RemapReferences(const ReferenceMap& map) { map.RemapInPlace(targetGraphic_); }

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // Checked at the click itself, since the button may have been disabled after the press.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

Toggle::Toggle(const Toggle& o) : Selectable(o), isOn_(o.isOn_), group_(o.group_), graphic_(o.graphic_) {}

Toggle::~Toggle() = default;

// Leaves the old group before joining the new one. An inactive toggle only stores the reference;
// OnEnable registers it later.
void Toggle::set_group(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get(); old && old != g) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        // Must come before NotifyToggleOn. A toggle being turned off looks for another one that is
        // on in the group, and would switch itself back on if this one were not listed yet.
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = g;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    // Hides the checkmark through alpha alone; the graphic itself stays enabled.
    if (Graphic* g = graphic_.get()) g->set_tint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

// A group may overrule the request. Turning off the only toggle that is on, in a group without
// allowSwitchOff, finds none left on and sets isOn_ back to true. With allowSwitchOff it stays
// off.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Set before asking the group, so that AnyTogglesOn no longer counts this toggle when it is
    // going off.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            // The others are turned off here, so their listeners hear false before this toggle's
            // listeners hear true.
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowCheckmark();
    // Passes the final state, after the group has had its say.
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        // Settles several toggles that start on: each one enabled turns the earlier ones off, so
        // the last stays on. No events are raised for this.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, false);
    }
    ShowCheckmark();
}

void Toggle::OnDisable() {
    // A disabled toggle leaves the list, so it no longer counts as the one that is on.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Selectable::ReadProperties(p, ctx);
    // Stored directly, without the group's rule, the event or the checkmark; OnEnable catches up
    // on the group and the checkmark.
    Opt(p, "isOn", [&](const nlohmann::json& j) { isOn_ = ToBool(j); });
    Opt(p, "group", [&](const nlohmann::json& j) { group_ = ctx.Resolve<ToggleGroup>(j); });
    Opt(p, "graphic", [&](const nlohmann::json& j) { graphic_ = ctx.Resolve<Graphic>(j); });
}

void Toggle::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    Selectable::WriteProperties(p);
    p["isOn"] = isOn_;
    if (group_) p["group"] = MakeRef(this, group_.get());
    if (graphic_) p["graphic"] = MakeRef(this, graphic_.get());
}

void Toggle::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.RemapInPlace(group_);
    map.RemapInPlace(graphic_);
}

// ---- ToggleGroup ----

void ToggleGroup::Prune() {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return !t; }),
                   toggles_.end());
}

// Ignores a toggle that is already listed, because both set_group and OnEnable register. The order
// of registration decides which toggle counts as first.
void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    Prune();
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

// Drops empty references on the way. It does not turn another toggle on, so the group can be left
// with none on until EnsureValidState runs.
void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    Prune();
    // Listeners called from the loop may register or unregister toggles, which would break an
    // iteration over toggles_ itself.
    const auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* other = r.get();
        // A reference can become empty during the loop, when a listener destroys a toggle.
        if (!other || other == t) continue;
        if (notify) other->set_isOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

// Active means on here. The pointers are plain ones, good only as long as the toggles live.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return r.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff_;
    // Without this the last toggle would find none on in Toggle::Set and switch itself back on.
    // The old setting returns after the loop.
    allowSwitchOff_ = true;
    Prune();
    const auto copy = toggles_;
    for (auto& r : copy) {
        if (!r) continue;
        if (notify) r->set_isOn(false);
        else r->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    Prune();
    // Picks the toggle registered first and raises its event.
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->set_isOn(true);
}

void ToggleGroup::ReadProperties(const nlohmann::json& p, TemplateContext&) {
    uijson::Opt(p, "allowSwitchOff", [&](const nlohmann::json& j) { allowSwitchOff_ = uijson::ToBool(j); });
}

// The members are not written: each toggle stores its own group and registers again when enabled.
void ToggleGroup::WriteProperties(nlohmann::json& p) const { p["allowSwitchOff"] = allowSwitchOff_; }

// ---- Slider ----

float Slider::ClampValue(float v) const {
    // NaN and infinity become the minimum, so they do not reach the anchors.
    if (!std::isfinite(v)) v = min_;
    // std::clamp needs lo <= hi, while min_ may be set above max_.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::value() const { return ClampValue(value_); }

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    if (nv == value_) {
        // The value can stay while the range changes. With value 5 in 0..10, moving the minimum to
        // -10 takes the normalised value from 0.5 to 0.75, so the graphics must still move.
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// Setting the range or the rounding passes the value through Set again, which raises the event if
// it had to change: value 5 with a new minimum of 8 becomes 8.
void Slider::set_minValue(float v) { min_ = v; Set(value_, true); }
void Slider::set_maxValue(float v) { max_ = v; Set(value_, true); }
void Slider::set_wholeNumbers(bool w) { wholeNumbers_ = w; Set(value_, true); }
void Slider::set_direction(Direction d) { direction_ = d; UpdateVisuals(); }
void Slider::set_fillRect(RectTransform* r) { fillRect_ = r; UpdateVisuals(); }
void Slider::set_handleRect(RectTransform* r) { handleRect_ = r; UpdateVisuals(); }

float Slider::normalizedValue() const {
    // An empty range has no position to compute, so it reads 0.
    if (std::fabs(max_ - min_) < 1e-12f) return 0.0f;
    return mathf::InverseLerp(min_, max_, value());
}

void Slider::set_normalizedValue(float v) { set_value(mathf::Lerp(min_, max_, v)); }

// Places the graphics by their anchors alone, as fractions of their parent; the other axis stays
// stretched over 0..1. At 0.25 the fill spans 0..0.25 from left to right, or 0.75..1 when
// reversed, with the handle at 0.25 or 0.75.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = AxisIndex();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        if (Reversed()) (axis == 0 ? amin.x : amin.y) = 1 - n;
        else (axis == 0 ? amax.x : amax.y) = n;
        fill->set_anchorMin(amin);
        fill->set_anchorMax(amax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        const float at = Reversed() ? 1 - n : n;
        if (axis == 0) amin.x = amax.x = at;
        else amin.y = amax.y = at;
        handle->set_anchorMin(amin);
        handle->set_anchorMax(amax);
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so measuring in that same rectangle puts
    // the handle under the pointer. The fill's parent and then the slider's own rectangle are the
    // fallbacks.
    if (RectTransform* h = handleRect_.get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = f->parentRectTransform();
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    const Canvas* c = nullptr;
    for (Transform* t = area; t && !c; t = t->parent())
        for (auto* cv : t->gameObject()->GetComponents<Canvas>())
            if (cv->isActiveAndEnabled()) { c = cv; break; }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, c ? c->eventCamera() : nullptr, local))
        return;
    const Rect r = area->rect();
    const int axis = AxisIndex();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With xMin -100, width 200 and the pointer at 50 this is 0.75, which a reversed slider turns
    // into 0.25. The clamp below holds the value at an end when the pointer goes beyond it.
    float t = axis == 0 ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size;
    t = mathf::Clamp01(t);
    set_normalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // Called before the checks, so the press is tracked even when the value may not move.
    Selectable::OnPointerDown(e);
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising an event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Selectable::ReadProperties(p, ctx);
    Opt(p, "minValue", [&](const nlohmann::json& j) { min_ = ToFloat(j); });
    Opt(p, "maxValue", [&](const nlohmann::json& j) { max_ = ToFloat(j); });
    Opt(p, "wholeNumbers", [&](const nlohmann::json& j) { wholeNumbers_ = ToBool(j); });
    Opt(p, "value", [&](const nlohmann::json& j) { value_ = ToFloat(j); });
    Opt(p, "direction", [&](const nlohmann::json& j) { direction_ = ToEnum<Direction>(j, kDirections); });
    Opt(p, "fillRect", [&](const nlohmann::json& j) { fillRect_ = ctx.Resolve<RectTransform>(j); });
    Opt(p, "handleRect", [&](const nlohmann::json& j) { handleRect_ = ctx.Resolve<RectTransform>(j); });
    // Waits until all keys are read, so the value is held against the new range and rounding and
    // not the old ones. No event is raised.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    Selectable::WriteProperties(p);
    p["minValue"] = min_;
    p["maxValue"] = max_;
    p["wholeNumbers"] = wholeNumbers_;
    p["value"] = value_;
    p["direction"] = FromEnum(direction_, kDirections);
    if (fillRect_) p["fillRect"] = MakeRef(this, fillRect_.get());
    if (handleRect_) p["handleRect"] = MakeRef(this, handleRect_.get());
}

void Slider::RemapReferences(const ReferenceMap& map) {
    // The base remaps the target graphic, so an override has to call it as well as remap its own
    // references.
    Selectable::RemapReferences(map);
    map.RemapInPlace(fillRect_);
    map.RemapInPlace(handleRect_);
}

}  // namespace engine
