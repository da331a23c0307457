/*
 * Loads and checks animation clips, and runs the clock that tells which clip plays and how far it
 * is. Clips come from resource files or from inline JSON, and both pass through FromJson(), so the
 * same checks apply. The component keeps its clips and their source paths in two lists that share
 * an index. Both Play() forms end in Begin(), Update() advances the time, and Stop() or reaching
 * the end clears the playing flag. ReadProperties() and WriteProperties() carry the setup to and
 * from JSON.
 */
#include "engine/media/Animation.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/PlatformLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/media/MediaLog.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
using json = nlohmann::json;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& defaultName, std::string& error) {
    if (!j.is_object()) {
        error = "a clip must be an object";
        return nullptr;
    }
    auto c = std::make_shared<AnimationClip>();
    c->name = defaultName;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            error = "a clip's \"name\" must be a non-empty string";
            return nullptr;
        }
        c->name = it->get<std::string>();
    }
    auto len = j.find("length");
    // The length is required and must be finite and not negative; 0 is accepted. The type is
    // tested before get(), which would throw on a value that is not a number.
    if (len == j.end() || !len->is_number() || !std::isfinite(len->get<double>()) || len->get<double>() < 0) {
        error = "clip \"" + c->name + "\": \"length\" must be a number of seconds";
        return nullptr;
    }
    c->length = len->get<float>();
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "clip \"" + c->name + "\": \"loop\" must be true or false";
            return nullptr;
        }
        c->loop = it->get<bool>();
    }
    // Reached when there is no "name" and the default is empty too, as for inline clips in
    // ReadProperties(). Clips are looked up by name, so one without a name is refused.
    if (c->name.empty()) {
        error = "a clip needs a name";
        return nullptr;
    }
    return c;
}

void AnimationClip::RegisterResourceKind() {
    Resources::RegisterKind<AnimationClip>(
        ".anim.json",
        [](const ResourceFile& f) -> std::shared_ptr<AnimationClip> {
            // The false argument turns parse exceptions off; malformed text gives a discarded
            // value, which the next line turns into an error.
            const json j = json::parse(f.content, nullptr, false);
            std::string error = j.is_discarded() ? "malformed JSON" : "";
            auto c = error.empty() ? FromJson(j, f.name, error) : nullptr;
            if (!c) PlatformLog::Error("Animation clip '" + f.path + "' not loaded: " + error);
            return c;
        },
        "animation clip");
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
    // The static is initialized once, on the first call, so the file kind is registered before the
    // first load through here.
    static const bool registered = (RegisterResourceKind(), true);
    (void)registered;
    return Resources::Load<AnimationClip>(path);
}

// ---- Animation ----

Animation::Animation(const Animation& o)
    : Behaviour(o), clip(o.clip), playAutomatically(o.playAutomatically), clips_(o.clips_), clipPaths_(o.clipPaths_) {}

// Null is ignored, so clips_ holds no null pointers and the loops may read names unchecked.
// Replacing a clip does not touch current_: one that is playing runs on with its old data.
void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
    if (!c) return;
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i]->name == c->name) {
            // The default must follow the replacement, or Play() would start a clip that is no
            // longer in the list. This has to precede the move of c.
            if (clip == clips_[i]) clip = c;
            clips_[i] = std::move(c);
            // The new clip counts as inline until ReadProperties() records a path for it.
            clipPaths_[i].clear();
            return;
        }
    }
    if (!clip) clip = c;
    clips_.push_back(std::move(c));
    clipPaths_.emplace_back();
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    // `clip` is a public field and may hold a clip that was never added to the list.
    if (clip && clip->name == name) return clip;
    return nullptr;
}

// Restarts from 0 even if the same clip is already running; the caller must pass a clip that is
// not null.
bool Animation::Begin(std::shared_ptr<AnimationClip> c) {
    current_ = std::move(c);
    time_ = 0;
    playing_ = true;
    return true;
}

bool Animation::Play() {
    if (!clip) return false;
    return Begin(clip);
}

bool Animation::Play(std::string_view name) {
    auto c = GetClip(name);
    if (!c) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        media_detail::WarnOnce("Animation on '" + owner + "': no clip '" + std::string(name) + "'");
        return false;
    }
    return Begin(std::move(c));
}

// Keeps current_, so the last clip can still be queried. The time goes back to 0, whereas a clip
// that ends by itself stays at its length.
void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

bool Animation::isPlaying() const {
    if (!playing_ || !current_) return false;
    // The time is tested as well as the flag, so a clip of length 0 that does not loop reports
    // false right after Play(), before any Update().
    return current_->loop || time_ < current_->length;
}

bool Animation::IsPlaying(std::string_view name) const { return isPlaying() && current_->name == name; }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update() {
    if (!playing_ || !current_) return;
    time_ += Time::deltaTime();
    if (current_->loop) {
        // fmod keeps the overshoot, so loops do not drift: length 0.5, time 0.45 and a step of 0.1
        // give 0.05. A length of 0 is skipped, as fmod would give NaN.
        if (current_->length > 0) time_ = std::fmod(time_, static_cast<double>(current_->length));
    } else if (time_ >= current_->length) {
        // Pins the time to the end, so a long frame does not leave it beyond the length.
        time_ = current_->length;
        playing_ = false;
    }
}

void Animation::ReadProperties(const json& p, TemplateContext& ctx) {
    playAutomatically = p.value("playAutomatically", playAutomatically);
    // Clips are added to those already present, replacing equal names. A failure part way through
    // leaves the earlier entries in place.
    if (auto it = p.find("clips"); it != p.end()) {
        if (!it->is_array()) {
            ctx.Fail("Animation: \"clips\" must be an array");
            return;
        }
        for (const auto& entry : *it) {
            if (entry.is_string()) {
                const std::string path = entry.get<std::string>();
                auto c = AnimationClip::Load(path);
                if (!c) continue;  // logged by the resources; the clip shows nothing
                AddClip(c);
                // AddClip() may append or replace and leaves the path empty, so the slot is found
                // by pointer and its path filled in afterwards.
                for (size_t i = 0; i < clips_.size(); ++i)
                    if (clips_[i] == c) clipPaths_[i] = path;
            } else {
                std::string error;
                auto c = AnimationClip::FromJson(entry, "", error);
                if (!c) {
                    ctx.Fail("Animation: " + error);
                    return;
                }
                AddClip(std::move(c));
            }
        }
    }
    // Must come after the clips, since the name is looked up among them. An unknown name keeps the
    // current default.
    if (auto it = p.find("clip"); it != p.end() && it->is_string()) {
        if (auto c = GetClip(it->get<std::string>())) clip = c;
        else
            media_detail::WarnOnce("Animation on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                                   "': no clip '" + it->get<std::string>() + "'");
    }
}

void Animation::WriteProperties(json& p) const {
    p["playAutomatically"] = playAutomatically;
    // An explicit array makes an empty list be written as [] and not null, which ReadProperties()
    // would reject.
    json list = json::array();
    for (size_t i = 0; i < clips_.size(); ++i) {
        // A packaged clip goes back as its path, so its data stays in its own file; an inline clip
        // is written out in full.
        if (!clipPaths_[i].empty()) list.push_back(clipPaths_[i]);
        else list.push_back({{"name", clips_[i]->name}, {"length", clips_[i]->length}, {"loop", clips_[i]->loop}});
    }
    p["clips"] = std::move(list);
    if (clip) p["clip"] = clip->name;
}

}  // namespace engine
