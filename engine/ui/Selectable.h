#pragma once
// Controls: the selectable base, buttons, toggles and toggle groups, sliders, and the event
// lists they raise.
//
// A control is interactable when its own flag is on and every enabled canvas group above it
// (up to one that ignores its parents) is interactable. A control that is not interactable
// ignores pointer input and shows its disabled tint on its target graphic. The tint follows the
// state at once: normal, highlighted (pointer inside), pressed, disabled.
//
// Pointer handlers are virtual: a subclass overrides OnPointerDown and the others and calls the
// base to keep the state and the tint.
#include <cstddef>  // Delegate.h uses std::max_align_t without including it
#include <functional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

// An ordered list of listeners. Listeners added during an Invoke run from the next one. Copies of
// a component start with no listeners (listeners belong to the code that added them).
template <class... A>
class UiEvent {
public:
    using Listener = Delegate<void(A...)>;
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // A delegate (a member function, a free function, or Delegate::Bind with an owner and key)
    // can be removed again by an equal delegate.
    void AddListener(Listener l) { list_.Add(std::move(l)); }
    // Any callable; keep the returned delegate to remove it later.
    template <class F>
        requires(!std::is_convertible_v<F, Listener> && std::is_invocable_v<F&, A...>)
    Listener AddListener(F&& fn) {
        Listener l = Listener::FromCallable(std::forward<F>(fn));
        list_.Add(l);
        return l;
    }
    bool RemoveListener(const Listener& l) { return list_.Remove(l); }
    void RemoveAllListeners() { list_.Clear(); }
    std::size_t listenerCount() const { return list_.size(); }
    void Invoke(A... args) const { list_.Invoke(args...); }

private:
    MulticastDelegate<void(A...)> list_;
};

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

class Selectable : public MonoBehaviour,
                   public ICanvasGroupListener,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Selectable() = default;
    Selectable(const Selectable& o);

    bool interactable() const { return interactable_; }
    void set_interactable(bool i);
    // The graphic that shows the state; the graphic on the same object when none is set.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void set_transition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& c);

    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    bool IsPressed() const { return isActiveAndEnabled() && pointerDown_ && pointerInside_; }
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // A canvas group above changed its interactable flag.
    void OnCanvasGroupChanged() override { UpdateState(); }

    // Template properties of every control: "interactable", "targetGraphic" (a reference to a
    // graphic component), "transition" ("None", "ColorTint"), "colors" ({"normalColor",
    // "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier"}).
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void UpdateState();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    Button() = default;
    Button(const Button& o) = default;

    UiEvent<> onClick;

    // Invokes onClick when the button is active and interactable (the left button only).
    void OnPointerClick(PointerEventData& eventData) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    Toggle() = default;
    Toggle(const Toggle& o);
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Sets the state and tells onValueChanged (when it changed); a group may keep it on.
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);
    // The checkmark: shown while on.
    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* g);

    UiEvent<bool> onValueChanged;

    // Flips the state when the toggle is active and interactable.
    void OnPointerClick(PointerEventData& eventData) override;

    // Template properties: the control's, "isOn", "group" (a reference to a ToggleGroup),
    // "graphic" (a reference to a graphic component).
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

// At most one toggle of the group is on; with allowSwitchOff all may be off.
class ToggleGroup : public MonoBehaviour {
    ENGINE_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : MonoBehaviour(o), allowSwitchOff_(o.allowSwitchOff_) {}

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void set_allowSwitchOff(bool a) { allowSwitchOff_ = a; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the others off (telling them when notify is set).
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Without allowSwitchOff and with no toggle on, turns the first one on.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    // Template property: "allowSwitchOff".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void Start() override { EnsureValidState(); }

private:
    void Prune();
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    Slider(const Slider& o) = default;

    float minValue() const { return min_; }
    void set_minValue(float v);
    float maxValue() const { return max_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool w);
    // Clamped to [min, max] (rounded with wholeNumbers); onValueChanged hears real changes.
    float value() const;
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    // The fill is stretched from its parent's start to the value; the handle sits at the value.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* r);

    UiEvent<float> onValueChanged;

    // Pressing or dragging in the slider's area moves the value to the pointer.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

    // Template properties: the control's, "minValue", "maxValue", "wholeNumbers", "value",
    // "direction" ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"), "fillRect" and
    // "handleRect" (references to RectTransforms).
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void OnEnable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& e);
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    int AxisIndex() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
