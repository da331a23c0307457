#pragma once
// What a skeletal animation is made of, as far as the headless engine needs it: the names of its
// skins, and its animations with their durations and the named events they fire at given times.
// There are no bones or attachments; the timing is what callers wait on.
//
// Description (JSON), packaged as "<path>.skeleton.json" or given inline in a template:
//   { "name": "emoji",
//     "skins": ["default", "bot_1", "player_1"],
//     "animations": [
//       { "name": "appear", "duration": 1.2, "events": [ {"name": "open", "time": 0.4},
//                                                        {"name": "end", "time": 1.2} ] },
//       { "name": "idle", "duration": 2.0 } ] }
// "name" defaults to the resource's name. Skin and animation names are unique and not empty;
// durations and event times are finite seconds with 0 <= time <= duration.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SkeletonData {
public:
    struct Skin {
        std::string name;
    };
    struct EventData {
        std::string name;
        float time = 0;  // seconds from the animation's start
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<EventData> events;  // in time order (stable for equal times)
    };

    // Parses a description; null with one error line naming `sourceName` when it is malformed.
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& j, const std::string& sourceName);
    // The same without logging: null with the reason in `error`.
    static std::shared_ptr<SkeletonData> Parse(const nlohmann::json& j, const std::string& sourceName, std::string& error);
    static std::shared_ptr<SkeletonData> FromText(std::string_view text, const std::string& sourceName);
    // The packaged description "<path>.skeleton.json", shared through the resource cache; null
    // (logged once by the resources) when missing or malformed.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
    // Makes the ".skeleton.json" kind known to the resources (Load does it too).
    static void RegisterResourceKind();

    nlohmann::json ToJson() const;

    const std::string& name() const { return name_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // Null when there is none of that name.
    const Skin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    // The skin named "default" when the data has one, else null (no skin).
    const Skin* defaultSkin() const { return FindSkin("default"); }

private:
    std::string name_;
    std::vector<Skin> skins_;
    std::vector<Animation> animations_;
};

}  // namespace engine
