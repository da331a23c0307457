#pragma once
// A skeletal animation shown in the UI: skeleton data, the skin it wears, what plays on its
// tracks, and a colour whose alpha fades it (tweens reach it through IColorAccess and
// IAlphaAccess).
//
// Life
//  - The skeleton and its animation state are built by Initialize: at Awake, or at the first
//    call of skeleton() / animationState() when that comes earlier (a graphic set up while its
//    object is still inactive). Building wears `initialSkinName` (else the data's "default"
//    skin, else none) and, when `startingAnimation` is set, plays it on track 0.
//  - Initialize(true) rebuilds both: the skin goes back to `initialSkinName`, every track is
//    emptied, and the handlers added to the old state or its entries are dropped without calls.
//  - The animation state advances in Update while the graphic is enabled and its object
//    active, by the scaled frame time (Time::deltaTime) times `timeScale`, or by the unscaled
//    frame time when `unscaledTime` is set. An inactive graphic holds its place.
//
// Template properties:
//   "skeletonData": "Effects/emoji" (a packaged "<path>.skeleton.json") or an inline description
//   (see SkeletonData.h); "initialSkinName", "startingAnimation", "startingLoop", "timeScale",
//   "unscaledTime", "color": [r, g, b] or [r, g, b, a] (0..1). A malformed inline description
//   fails the template; a missing packaged one leaves the graphic without data (logged once).
#include <memory>
#include <string>

#include "engine/core/ColorAccess.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/media/AnimationState.h"
#include "engine/media/SkeletonData.h"

namespace engine {

class SkeletonGraphic : public Behaviour, public IColorAccess, public IAlphaAccess {
    ENGINE_COMPONENT(SkeletonGraphic)
public:
    SkeletonGraphic() = default;
    // A copy takes the settings and the data, not the playing state: it builds its own.
    SkeletonGraphic(const SkeletonGraphic& other);
    ~SkeletonGraphic() override;

    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    bool unscaledTime = false;

    // Assigning data drops the built state; the next Initialize (or access) builds it anew.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    bool IsValid() const { return data_ != nullptr; }

    // Builds the skeleton and the state; with overwrite false, only when not built yet.
    // Does nothing without data.
    void Initialize(bool overwrite);

    // Built on first use; null only while the graphic has no data.
    Skeleton* skeleton();
    AnimationState* animationState();

    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& c) override { color_ = c; }
    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float a) override { color_.a = a; }

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string dataPath_;  // the packaged path the data came from, for writing templates back
    std::unique_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    std::shared_ptr<AnimationState> retired_;  // a replaced state stays alive until the next frame
    Color color_ = Color::white();
};

}  // namespace engine
