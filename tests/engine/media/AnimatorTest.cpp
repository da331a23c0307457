/*
 * Checks that named clips and animator states advance with engine frames, end or wrap at their
 * length, and leave playback alone when asked for an unknown name. The tests build components from
 * a JSON template or by hand, step the engine in quarter-second frames and read the playback time
 * back. The fixture resets the engine, registers the media component types that templates refer
 * to, and forgets earlier log reports, because the log checks count entries.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/MediaComponents.h"
#include "engine/media/MediaLog.h"
#include "engine/time/Time.h"

using namespace engine;
using testsupport::LogCapture;

namespace {
// A quarter second is exact in binary, so 0.5 s is reached after precisely two frames with no
// rounding to allow for.
constexpr float kFrame = 0.25f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RegisterMediaComponents();
        // A missing name is logged once and then remembered, so without this an earlier test could
        // use up the single entry that a later one counts.
        media_detail::ForgetReportsForTests();
    }
    void TearDown() override {
        Time::set_timeScale(1);
        Engine::ResetForTests();
    }
};
}  // namespace

TEST_F(AnimatorTest, LegacyClipsPlayByNameForTheirLength) {
    auto asset = TemplateAsset::FromText(R"({"name": "Eff", "components": [{"type": "Animation", "props": {
        "clips": [{"name": "open", "length": 0.5}, {"name": "spin", "length": 1.0, "loop": true}],
        "clip": "spin", "playAutomatically": false}}]})",
                                         "eff");
    ASSERT_TRUE(asset);
    auto* anim = Instantiate(*asset)->GetComponent<Animation>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->clip->name, "spin");
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("open"));
    EXPECT_TRUE(anim->IsPlaying("open"));
    Engine::Step(kFrame);
    EXPECT_TRUE(anim->isPlaying());
    Engine::Step(kFrame);
    EXPECT_FALSE(anim->isPlaying()) << "0.5 s played";
    EXPECT_FLOAT_EQ(anim->time(), 0.5f);

    // Without a name, Play takes the default clip, spin. Five frames are 1.25 s, which the
    // one-second loop wraps to 0.25.
    EXPECT_TRUE(anim->Play());
    Engine::StepFrames(5, kFrame);
    EXPECT_TRUE(anim->IsPlaying("spin"));
    EXPECT_FLOAT_EQ(anim->time(), 0.25f);
    {
        LogCapture capture;
        EXPECT_FALSE(anim->Play("close"));
        EXPECT_FALSE(anim->Play("close"));
        EXPECT_EQ(capture.entries().size(), 1u);
    }
    EXPECT_TRUE(anim->IsPlaying("spin")) << "a missing clip changes nothing";

    Time::set_timeScale(0);
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(anim->time(), 0.25f) << "the scaled clock";
    Time::set_timeScale(1);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());

    // Played automatically each time it is enabled (a pooled effect taken out again).
    auto* auto_ = GameObject::Create("auto")->AddComponent<Animation>();
    // The test assigns no default clip, yet enabling the object plays burst, the one clip added.
    auto_->AddClip(std::make_shared<AnimationClip>(AnimationClip{"burst", 0.25f, false}));
    auto_->gameObject()->SetActive(false);
    auto_->gameObject()->SetActive(true);
    EXPECT_TRUE(auto_->IsPlaying("burst"));
    Engine::Step(kFrame);
    EXPECT_FALSE(auto_->isPlaying());
}

TEST_F(AnimatorTest, StatesPlayByNameWithNormalizedTime) {
    auto asset = TemplateAsset::FromText(R"({"name": "EffectControl", "components": [{"type": "Animator", "props": {
        "states": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "ComboWords_Effect", "length": 0.5}],
        "defaultState": "Idle"}}]})",
                                         "effect-control");
    ASSERT_TRUE(asset);
    auto* animator = Instantiate(*asset)->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentState(), "Idle");
    Engine::StepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);

    // One frame is 0.25 s of a 0.5 s state, so normalized time is 0.5; the third frame gives 0.75
    // / 0.5 = 1.5.
    EXPECT_TRUE(animator->Play("ComboWords_Effect"));
    Engine::Step(kFrame);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("ComboWords_Effect"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FALSE(animator->IsStateFinished());
    EXPECT_TRUE(animator->Play("ComboWords_Effect")) << "already current: time kept";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    Engine::Step(kFrame);
    EXPECT_TRUE(animator->IsStateFinished());
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.5f) << "keeps counting past the end";

    // Rebind and play: the effect restarts from its beginning.
    animator->Rebind();
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("ComboWords_Effect");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    // An explicit start time applies even when the state is already current, unlike the call with
    // a name alone, which leaves the time as it was.
    animator->Play("ComboWords_Effect", 0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    animator->Play("Idle");
    Engine::StepFrames(6, kFrame);
    EXPECT_FALSE(animator->IsStateFinished()) << "a looping state never finishes";
    {
        LogCapture capture;
        EXPECT_FALSE(animator->Play("Missing"));
        EXPECT_FALSE(animator->Play("Missing"));
        EXPECT_EQ(capture.entries().size(), 1u);
    }
    EXPECT_EQ(animator->currentState(), "Idle");

    // Unscaled animators run through a paused game; speed multiplies.
    animator->unscaledTime = true;
    animator->speed = 2.0f;
    // With the game clock stopped, one unscaled frame at double speed adds 0.5 s, the whole length
    // of the state.
    animator->Play("ComboWords_Effect", 0.0f);
    Time::set_timeScale(0);
    Engine::Step(kFrame);
    EXPECT_TRUE(animator->IsStateFinished());

    // Re-enabling returns to the default state.
    animator->set_enabled(false);
    animator->set_enabled(true);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);

    // An animator without states reports an unnamed state that does not count as finished, and a
    // frame must still pass with it in the scene.
    auto* none = GameObject::Create("none")->AddComponent<Animator>();
    EXPECT_EQ(none->GetCurrentAnimatorStateInfo().name, "");
    EXPECT_FALSE(none->IsStateFinished());
    Engine::Step(kFrame);
}
