/*
 * Keeps the time played in one current state out of a list of named ones. Update only adds time;
 * normalized position and the finished test are worked out on request from that time and the
 * state's length. The current state is held by name and looked up again for each query, so the
 * list can be replaced without leaving a stale pointer. Template reading ends in SetStates, and
 * enabling goes through Rebind.
 */
#include "engine/media/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/media/MediaLog.h"
#include "engine/time/Time.h"

namespace engine {

// The pointer leads into states_ and is good only until SetStates replaces the list.
const AnimatorState* Animator::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::SetStates(std::vector<AnimatorState> states, std::string defaultState) {
    states_.clear();
    std::set<std::string, std::less<>> seen;
    // The first state of a name wins. Empty names are dropped because an empty current_ stands for
    // no state.
    for (auto& s : states)
        if (!s.name.empty() && seen.insert(s.name).second) states_.push_back(std::move(s));
    defaultState_ = std::move(defaultState);
    // A current state that survives by name keeps its seconds, not its fraction: 0.6 s of length
    // 1.2 reads 0.5, and 0.25 if the new length is 2.4.
    if (!current_.empty() && !Find(current_)) {
        current_.clear();
        time_ = 0;
    }
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorState* s = Find(stateName);
    if (!s) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        media_detail::WarnOnce("Animator on '" + owner + "': no state '" + std::string(stateName) + "'");
        return false;
    }
    const bool keep = normalizedTime == kKeepTime && current_ == s->name;
    // Half of a 1.2 s state starts at 0.6 s, and negatives start at 0. The keep-time value is
    // infinite, so on a change of state it falls to 0 here, as NaN does.
    if (!keep) time_ = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * static_cast<double>(s->length) : 0.0;
    current_ = s->name;
    return true;
}

void Animator::Rebind() {
    time_ = 0;
    current_.clear();
    // A default name missing from the list falls through to the first state; with no states
    // current_ stays empty and Update does nothing.
    if (const AnimatorState* s = defaultState_.empty() ? nullptr : Find(defaultState_)) current_ = s->name;
    else if (!states_.empty()) current_ = states_.front().name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (const AnimatorState* s = Find(current_)) {
        info.name = s->name;
        info.length = s->length;
        info.loop = s->loop;
        info.normalizedTime = normalizedTime();
    }
    return info;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Find(current_);
    if (!s) return 0;
    // Avoids dividing by zero, and makes a non-looping state of zero length count as finished at
    // once.
    if (s->length <= 0) return 1;
    return static_cast<float>(time_ / s->length);
}

bool Animator::IsStateFinished() const {
    const AnimatorState* s = Find(current_);
    return s && !s->loop && normalizedTime() >= 1.0f;
}

void Animator::OnEnable() { Rebind(); }

void Animator::Update() {
    if (current_.empty()) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Summed as a double so that small frame steps still count after a long run. A negative speed
    // holds the time still.
    time_ += static_cast<double>(dt) * std::max(0.0f, speed);
}

void Animator::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    speed = p.value("speed", speed);
    unscaledTime = p.value("unscaledTime", unscaledTime);
    std::string def = p.value("defaultState", defaultState_);
    // Starts from the present states, so a template without "states" keeps them. The error exits
    // below come before SetStates, which leaves the old list in place.
    std::vector<AnimatorState> list = states_;
    if (auto it = p.find("states"); it != p.end()) {
        if (!it->is_array()) {
            ctx.Fail("Animator: \"states\" must be an array");
            return;
        }
        // A given array replaces the whole list instead of merging into it, so an empty array
        // removes all states.
        list.clear();
        for (const auto& s : *it) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
                ctx.Fail("Animator: a state needs a non-empty \"name\"");
                return;
            }
            AnimatorState st;
            st.name = s["name"].get<std::string>();
            // An entry without "length" or "loop" gets the struct's defaults, 1 second and no
            // looping.
            st.length = s.value("length", st.length);
            st.loop = s.value("loop", st.loop);
            if (!std::isfinite(st.length) || st.length < 0) {
                ctx.Fail("Animator: state \"" + st.name + "\": \"length\" must be a number of seconds");
                return;
            }
            list.push_back(std::move(st));
        }
    }
    SetStates(std::move(list), std::move(def));
}

void Animator::WriteProperties(nlohmann::json& p) const {
    // Writes the keys ReadProperties takes; the current state and its time are not saved.
    p["speed"] = speed;
    p["unscaledTime"] = unscaledTime;
    p["defaultState"] = defaultState_;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : states_) list.push_back({{"name", s.name}, {"length", s.length}, {"loop", s.loop}});
    p["states"] = std::move(list);
}

}  // namespace engine
