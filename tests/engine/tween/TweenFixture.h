#pragma once
// Shared by the tween tests: a clean engine and tween library per test, a fixed frame delta and
// small colour- and alpha-carrying components.
#include <gtest/gtest.h>

#include "engine/core/ColorAccess.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace tweentest {

// A quarter second is exact in binary, so positions add up without rounding.
constexpr float kDt = 0.25f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        engine::Tweens::Reset();
        engine::Tweens::SetDefaultEase(engine::Ease::Linear);
    }
    void TearDown() override {
        engine::Tweens::Reset();
        engine::Engine::ResetForTests();
    }
    static void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
    static engine::Transform* NewTransform(const char* name = "t") {
        return engine::GameObject::Create(name)->transform();
    }
};

// The colour interface comes first, so its address differs from the component's.
class Tint : public engine::IColorAccess, public engine::Component {
    ENGINE_COMPONENT(Tint)
public:
    engine::Color color = engine::Color::white();
    engine::Color GetColor() const override { return color; }
    void SetColor(const engine::Color& c) override { color = c; }
};

class Group : public engine::Component, public engine::IAlphaAccess {
    ENGINE_COMPONENT(Group)
public:
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// Counts the calls a tween makes.
struct Counts {
    int updates = 0, completes = 0, kills = 0;
    template <class H>
    H& Watch(H& h) {
        h.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
        return h;
    }
};

}  // namespace tweentest
