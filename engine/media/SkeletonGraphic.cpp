/*
 * Plays a skeleton's animations for a component. Assigning data only stores it; Initialize builds
 * the skeleton and the animation state from it, on Awake or on the first call of skeleton() or
 * animationState(), and Update then advances that state by the frame time. A replaced state is
 * detached and parked in retired_ until the next Update, because the call that replaced it may
 * come from one of its own handlers.
 */
#include "engine/media/SkeletonGraphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/media/MediaLog.h"
#include "engine/time/Time.h"

namespace engine {

// The skeleton and animation state are not copied: the copy shares the data but builds its own on
// first use, and so starts from startingAnimation and not from where the original is.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Behaviour(o),
      IColorAccess(o),
      IAlphaAccess(o),
      initialSkinName(o.initialSkinName),
      startingAnimation(o.startingAnimation),
      startingLoop(o.startingLoop),
      timeScale(o.timeScale),
      unscaledTime(o.unscaledTime),
      data_(o.data_),
      dataPath_(o.dataPath_),
      color_(o.color_) {}

SkeletonGraphic::~SkeletonGraphic() {
    // The state is held by shared_ptr and can outlive this object, for example through the
    // reference Update holds while handlers run.
    if (state_) state_->Detach();
}

// Nothing is rebuilt here. Until Initialize runs again, directly or through an accessor, there is
// no state and Update has nothing to advance.
void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (state_) {
        state_->Detach();
        retired_ = std::move(state_);
    }
    skeleton_.reset();
    data_ = std::move(data);
    dataPath_.clear();
}

void SkeletonGraphic::Initialize(bool overwrite) {
    // Without data both accessors return null after calling this, so their callers must check.
    if (!data_) return;
    if (state_ && !overwrite) return;
    if (state_) {
        // A handler of the old state may be what asked for this; it is released next frame.
        state_->Detach();
        retired_ = std::move(state_);
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    if (!initialSkinName.empty()) {
        // An unknown skin name falls back to the skin called "default", and to no skin when the
        // data has none.
        if (!skeleton_->SetSkin(initialSkinName)) skeleton_->SetSkin(data_->defaultSkin());
    } else {
        skeleton_->SetSkin(data_->defaultSkin());
    }
    state_ = std::make_shared<AnimationState>(data_);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
}

Skeleton* SkeletonGraphic::skeleton() {
    Initialize(false);
    return skeleton_.get();
}

AnimationState* SkeletonGraphic::animationState() {
    Initialize(false);
    return state_.get();
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Update() {
    // Released before the current state runs, so a state retired during this frame's handlers
    // survives until the next Update.
    retired_.reset();
    if (!state_) return;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Without this reference, replacing state_ twice from a handler could destroy the state whose
    // Update is still running.
    const std::shared_ptr<AnimationState> keep = state_;  // a handler may re-initialise us
    keep->Update(dt * timeScale);
}

void SkeletonGraphic::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    initialSkinName = p.value("initialSkinName", initialSkinName);
    startingAnimation = p.value("startingAnimation", startingAnimation);
    startingLoop = p.value("startingLoop", startingLoop);
    timeScale = p.value("timeScale", timeScale);
    unscaledTime = p.value("unscaledTime", unscaledTime);
    if (auto it = p.find("color"); it != p.end()) {
        if (!it->is_array() || it->size() < 3 || it->size() > 4) {
            ctx.Fail("SkeletonGraphic: \"color\" must be [r, g, b] or [r, g, b, a]");
            return;
        }
        const auto& c = *it;
        // Three numbers give an opaque colour with alpha 1.
        color_ = Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f);
    }
    if (auto it = p.find("skeletonData"); it != p.end()) {
        if (it->is_string()) {
            const std::string path = it->get<std::string>();
            SetSkeletonData(SkeletonData::Load(path));
            // Set after SetSkeletonData, which clears the path.
            dataPath_ = path;
        } else {
            std::string error;
            // The object's name serves as the default name of inline data. A JSON null is not
            // skipped but fails here as "not a JSON object".
            auto data = SkeletonData::Parse(*it, gameObject() ? gameObject()->name() : std::string(), error);
            if (!data) {
                ctx.Fail("SkeletonGraphic: skeleton data: " + error);
                return;
            }
            SetSkeletonData(std::move(data));
        }
    }
}

void SkeletonGraphic::WriteProperties(nlohmann::json& p) const {
    p["initialSkinName"] = initialSkinName;
    p["startingAnimation"] = startingAnimation;
    p["startingLoop"] = startingLoop;
    p["timeScale"] = timeScale;
    p["unscaledTime"] = unscaledTime;
    p["color"] = {color_.r, color_.g, color_.b, color_.a};
    // A packaged path is written in preference to the data, so the template keeps its reference
    // instead of an inline copy.
    if (!dataPath_.empty()) p["skeletonData"] = dataPath_;
    else if (data_) p["skeletonData"] = data_->ToJson();
}

}  // namespace engine
