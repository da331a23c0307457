#pragma once
// Clip animation by name, timing only: a clip is a name, a length and whether it loops, and the
// component knows which clip plays and for how long. Nothing is posed.
//
//  - One clip plays at a time. Play(name) starts that clip from 0 (also when it was already
//    playing); Play() starts the default clip. A name the component lacks is logged once and
//    changes nothing (false).
//  - The clip's time advances in Update, on the scaled clock, while the component is enabled and
//    its object active. A clip that does not loop stops playing when its time reaches its
//    length.
//  - Enabling the component starts the default clip when playAutomatically is set; disabling it
//    stops the clip.
//
// Clips come from packaged "<path>.anim.json" ({"name": "open", "length": 0.5, "loop": false};
// "name" defaults to the file's name) or inline in the template:
//   "clips": [ "Anim/open", {"name": "spin", "length": 1.0, "loop": true} ],
//   "clip": "spin" (the default clip; the first one when absent), "playAutomatically": true
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;

    // A packaged clip, shared through the resource cache; null when missing or malformed.
    static std::shared_ptr<AnimationClip> Load(const std::string& path);
    // Null with the reason in `error` when malformed.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& defaultName,
                                                   std::string& error);
    static void RegisterResourceKind();
};

class Animation : public Behaviour {
    ENGINE_COMPONENT(Animation)
public:
    Animation() = default;
    Animation(const Animation& other);  // the clips and settings; the copy starts stopped

    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;

    // Adds a clip (replacing one of the same name); the first clip added becomes the default
    // when there is none.
    void AddClip(std::shared_ptr<AnimationClip> c);
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip that plays (or last played), and its time in seconds.
    const std::shared_ptr<AnimationClip>& current() const { return current_; }
    float time() const { return static_cast<float>(time_); }

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Begin(std::shared_ptr<AnimationClip> c);

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<std::string> clipPaths_;  // packaged paths by clip index ("" for inline), for writing back
    std::shared_ptr<AnimationClip> current_;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
