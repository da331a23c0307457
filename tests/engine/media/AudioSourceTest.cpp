/*
 * Follows an audio source through play, pause, loop and overlapping one-shots, using frames of
 * 1/60 s and the events recorded by AudioOutput. There is no fixture, so the test itself clears
 * that record and the engine first and restores the time scale at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/time/Time.h"

using namespace engine;

TEST(AudioSourceTest, PlayingStateFollowsTheClipLengthOnTheUnscaledClock) {
    Engine::ResetForTests();
    AudioOutput::Clear();
    auto* src = GameObject::Create("audio")->AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>(AudioClip{"deal", 1.0f});
    src->clip = clip;
    src->Play();
    Time::set_timeScale(0);  // audio ignores the game's time scale
    Engine::StepFrames(30, 1.0f / 60);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    src->Pause();
    Engine::StepFrames(60, 1.0f / 60);
    EXPECT_FALSE(src->isPlaying());
    src->UnPause();
    Engine::StepFrames(29, 1.0f / 60);
    EXPECT_TRUE(src->isPlaying());
    // 30 + 29 played frames stop just short of one second and two more pass it, so the sum of
    // inexact 1/60 steps need not hit the end exactly.
    Engine::StepFrames(2, 1.0f / 60);
    EXPECT_FALSE(src->isPlaying()) << "ended after one second of playing time";

    src->loop = true;
    src->Play();
    Engine::StepFrames(150, 1.0f / 60);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    src->Stop();
    auto chip = std::make_shared<AudioClip>(AudioClip{"chip", 0.25f});
    src->PlayOneShot(chip, 0.5f);
    src->PlayOneShot(chip, 0.5f);  // overlapping one-shots
    EXPECT_TRUE(src->isPlaying());
    Engine::StepFrames(16, 1.0f / 60);
    EXPECT_FALSE(src->isPlaying());
    // Two Play calls and two one-shots make four events; pausing, resuming and stopping add none.
    ASSERT_EQ(AudioOutput::Events().size(), 4u);
    EXPECT_EQ(AudioOutput::Events()[3].clip, "chip");
    EXPECT_FLOAT_EQ(AudioOutput::Events()[3].volume, 0.5f);
    Time::set_timeScale(1);
    Engine::ResetForTests();
}
