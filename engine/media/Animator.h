#pragma once
// A state animator, timing only: named states with lengths, one of which is current, and how
// far it has played. There are no parameters or transitions; code moves between states with
// Play.
//
//  - The default state (`defaultState`, else the first state) becomes current at 0 when the
//    component is enabled and on Rebind.
//  - Play(name) makes that state current. Its time starts at normalizedTime × length; without
//    a normalizedTime the time is kept when the state is already current and starts at 0
//    otherwise. A name the animator lacks is logged once and changes nothing (false).
//  - The current state's time advances in Update by the frame time × speed (scaled, or
//    unscaled with `unscaledTime`) while the component is enabled and its object active.
//    normalizedTime is time / length and keeps growing past 1 (its whole part counts the
//    cycles played); a state that does not loop is finished once it reaches 1.
//
// Template properties:
//   "states": [ {"name": "ComboWords_Effect", "length": 1.2, "loop": false} ],
//   "defaultState": "Idle", "speed": 1, "unscaledTime": false
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1.0f;
    bool unscaledTime = false;

    // Replaces the states (names must be unique; a later duplicate is dropped). The current
    // state is re-entered by the next Rebind or enable.
    void SetStates(std::vector<AnimatorState> states, std::string defaultState = "");
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::string& defaultState() const { return defaultState_; }
    bool HasState(std::string_view name) const { return Find(name) != nullptr; }

    bool Play(std::string_view stateName, float normalizedTime = kKeepTime);
    // Back to the default state at its start.
    void Rebind();

    // The current state ("" and zeros when there are no states).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const std::string& currentState() const { return current_; }
    float normalizedTime() const;
    // The current state does not loop and has played to its end.
    bool IsStateFinished() const;

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* Find(std::string_view name) const;

    std::vector<AnimatorState> states_;
    std::string defaultState_;
    std::string current_;
    double time_ = 0;
};

}  // namespace engine
