/*
 * Turns JSON descriptions of skins, animations and timed events into SkeletonData, and back.
 * Packaged files enter through LoadFile, text through FromText and parsed JSON through FromJson;
 * these all end in Parse, which reports a reason without logging, and the outer layers write the
 * error line. ParseParts does the checking, so data that comes out of Parse has unique, non-empty
 * names and events in time order.
 */
#include "engine/media/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
using json = nlohmann::json;

// Leaves `out` untouched on failure. The value is checked as a double, so infinite, negative and
// over-large numbers are refused before it is narrowed to float.
bool Seconds(const json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0 || v > 1e7) return false;
    out = static_cast<float>(v);
    return true;
}

bool NonEmptyString(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return false;
    out = it->get<std::string>();
    return true;
}

// Fills the parts or returns what is wrong.
std::string ParseParts(const json& j, std::string& name, std::vector<SkeletonData::Skin>& skins,
                  std::vector<SkeletonData::Animation>& animations) {
    // The first problem ends the parsing, possibly with some of the output already filled; Parse
    // then discards the whole object.
    if (!j.is_object()) return "not a JSON object";
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) return "\"name\" must be a string";
        // An empty name is accepted and keeps the default that the caller put in `name`.
        if (!it->get_ref<const std::string&>().empty()) name = it->get<std::string>();
    }
    std::set<std::string, std::less<>> seen;
    if (auto it = j.find("skins"); it != j.end()) {
        if (!it->is_array()) return "\"skins\" must be an array of names";
        for (const auto& s : *it) {
            if (!s.is_string() || s.get_ref<const std::string&>().empty()) return "a skin name must be a non-empty string";
            if (!seen.insert(s.get<std::string>()).second) return "skin \"" + s.get<std::string>() + "\" appears twice";
            skins.push_back({s.get<std::string>()});
        }
    }
    // Skins and animations are separate name spaces, so a skin and an animation may both be called
    // "idle".
    seen.clear();
    if (auto it = j.find("animations"); it != j.end()) {
        if (!it->is_array()) return "\"animations\" must be an array";
        for (const auto& a : *it) {
            if (!a.is_object()) return "an animation must be an object";
            SkeletonData::Animation anim;
            if (!NonEmptyString(a, "name", anim.name)) return "an animation needs a non-empty \"name\"";
            if (!seen.insert(anim.name).second) return "animation \"" + anim.name + "\" appears twice";
            // Read before the events, since their times are checked against it.
            if (!Seconds(a, "duration", anim.duration))
                return "animation \"" + anim.name + "\": \"duration\" must be a number of seconds";
            if (auto ev = a.find("events"); ev != a.end()) {
                if (!ev->is_array()) return "animation \"" + anim.name + "\": \"events\" must be an array";
                for (const auto& e : *ev) {
                    SkeletonData::EventData data;
                    if (!e.is_object() || !NonEmptyString(e, "name", data.name))
                        return "animation \"" + anim.name + "\": an event needs a non-empty \"name\"";
                    // Seconds fills data.time before the comparison reads it. Both sides are
                    // floats rounded the same way, so an event at 1.2 in an animation lasting 1.2
                    // is accepted, while one at 1.3 is refused.
                    if (!Seconds(e, "time", data.time) || data.time > anim.duration)
                        return "animation \"" + anim.name + "\": event \"" + data.name +
                               "\" needs a \"time\" within the duration";
                    anim.events.push_back(std::move(data));
                }
                // Events may be listed in any order. Those with equal times keep the order of the
                // description, which a plain sort would not guarantee.
                std::stable_sort(anim.events.begin(), anim.events.end(),
                                 [](const auto& x, const auto& y) { return x.time < y.time; });
            }
            animations.push_back(std::move(anim));
        }
    }
    return {};
}

std::shared_ptr<SkeletonData> LoadFile(const ResourceFile& f) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, hence
    // the check that follows.
    const json j = json::parse(f.content, nullptr, false);
    if (j.is_discarded()) {
        PlatformLog::Error("Skeleton data '" + f.path + "' not loaded: malformed JSON");
        return nullptr;
    }
    return SkeletonData::FromJson(j, f.path);
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const nlohmann::json& j, const std::string& sourceName,
                                                  std::string& error) {
    auto d = std::make_shared<SkeletonData>();
    // The default name is the part after the last slash: "effects/emoji" gives "emoji", and a
    // source without a slash is used whole. It has to be set before ParseParts, which replaces it
    // when the description has a name of its own.
    const auto slash = sourceName.find_last_of('/');
    d->name_ = slash == std::string::npos ? sourceName : sourceName.substr(slash + 1);
    error = ParseParts(j, d->name_, d->skins_, d->animations_);
    if (!error.empty()) return nullptr;
    return d;
}

// Parse plus one error line; callers that report errors their own way, as SkeletonGraphic does
// through its template context, use Parse directly.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& j, const std::string& sourceName) {
    std::string error;
    auto d = Parse(j, sourceName, error);
    if (!d) PlatformLog::Error("Skeleton data '" + sourceName + "' not loaded: " + error);
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::FromText(std::string_view text, const std::string& sourceName) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        PlatformLog::Error("Skeleton data '" + sourceName + "' not loaded: malformed JSON");
        return nullptr;
    }
    return FromJson(j, sourceName);
}

void SkeletonData::RegisterResourceKind() {
    Resources::RegisterKind<SkeletonData>(".skeleton.json", LoadFile, "skeleton data");
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    // The static's initialiser runs once, on the first call, so the kind is known before the first
    // lookup even if RegisterMediaComponents has not run.
    static const bool registered = (RegisterResourceKind(), true);
    (void)registered;
    return Resources::Load<SkeletonData>(path);
}

nlohmann::json SkeletonData::ToJson() const {
    json j;
    j["name"] = name_;
    // Created up front so that data without skins still writes an empty list; the same goes for
    // the animations.
    j["skins"] = json::array();
    for (const auto& s : skins_) j["skins"].push_back(s.name);
    j["animations"] = json::array();
    for (const auto& a : animations_) {
        json aj{{"name", a.name}, {"duration", a.duration}};
        // Events are optional when reading, so an animation without them leaves the key out.
        if (!a.events.empty()) {
            aj["events"] = json::array();
            for (const auto& e : a.events) aj["events"].push_back({{"name", e.name}, {"time", e.time}});
        }
        j["animations"].push_back(std::move(aj));
    }
    return j;
}

// The result points into skins_, so it is valid only as long as this SkeletonData lives.
const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
