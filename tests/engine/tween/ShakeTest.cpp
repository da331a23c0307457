/*
 * Records a shaken transform's position once per frame and compares whole recordings with each
 * other and with the shake's strength. Trace seeds the tween library, runs one shake to its end
 * and returns the path; the tests then look at its bounds, its fade and its dependence on the
 * seed. The last test does the same for a mixed scene, run twice from a reset engine and tween
 * library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using tweentest::Tint;

namespace {
class Shake : public tweentest::TweenTest {
protected:
    // The local positions of a shaken transform, one per frame of 1/60 s, until it is over.
    static std::vector<Vector3> Trace(std::uint32_t seed, Vector3 strength, bool fadeOut = true) {
        Tweens::SetRandomSeed(seed);
        Transform* t = NewTransform("shaken");
        // A start away from the origin tells a return to the start apart from a return to zero.
        t->set_localPosition({3, 4, 5});
        Tween s = Tweens::ShakePosition(t, 1.0f, strength, 12, 90, fadeOut);
        std::vector<Vector3> out;
        while (s.IsActive()) {
            Engine::Step(1.0f / 60);
            // Recorded after the step, so the last entry is the position left by the frame that
            // ended the tween.
            out.push_back(t->localPosition());
        }
        return out;
    }
    static bool Same(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        if (a.size() != b.size()) return false;
        // Plain float comparison without a tolerance: equal seeds must give equal paths, not
        // merely close ones.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
        return true;
    }
};
}  // namespace

TEST_F(Shake, StaysWithinItsStrengthAndComesBackExactly) {
    const Vector3 strength{2, 1, 0};
    const auto trace = Trace(7, strength);
    // One second is 60 frames; rounding in the summed delta may cost one more. Stopping here also
    // keeps back() below off an empty vector.
    ASSERT_GE(trace.size(), 60u);
    float most = 0;
    for (const Vector3& p : trace) {
        EXPECT_LE(std::fabs(p.x - 3), strength.x + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 4), strength.y + 1e-4f);
        EXPECT_EQ(p.z, 5.f) << "no strength on z: no movement on z";
        most = std::max(most, std::fabs(p.x - 3));
    }
    EXPECT_GT(most, 0.5f) << "it does shake";
    EXPECT_EQ(trace.back().x, 3.f);
    EXPECT_EQ(trace.back().y, 4.f);
}

TEST_F(Shake, FadeOutShrinksTheMovesTowardsTheEnd) {
    auto spread = [](const std::vector<Vector3>& t, std::size_t from, std::size_t to) {
        float m = 0;
        for (std::size_t i = from; i < to; ++i) m = std::max(m, (t[i] - Vector3(3, 4, 5)).magnitude());
        return m;
    };
    const auto faded = Trace(11, {1, 1, 0}, true);
    const auto flat = Trace(11, {1, 1, 0}, false);
    const std::size_t n = faded.size();
    // With n = 60 this compares frames 40 to 59 with frames 0 to 19.
    EXPECT_LT(spread(faded, 2 * n / 3, n), 0.5f * spread(faded, 0, n / 3));
    EXPECT_GT(spread(flat, 2 * n / 3, n - 6), 0.8f);
}

TEST_F(Shake, TheSeedDecidesThePath) {
    const auto a = Trace(42, {1, 1, 1});
    const auto b = Trace(42, {1, 1, 1});
    const auto c = Trace(43, {1, 1, 1});
    EXPECT_TRUE(Same(a, b));
    EXPECT_FALSE(Same(a, c));
}

// With a fixed frame delta and a fixed seed, a whole scene of tweens gives the same values on
// every run.
TEST_F(Shake, TwoRunsOfAMixedSceneAreIdentical) {
    auto run = [] {
        // No seed is set in here, so the runs can match only if these resets also put the random
        // source back to the same state.
        Engine::ResetForTests();
        Tweens::Reset();
        std::vector<float> values;
        Transform* card = NewTransform("card");
        Transform* other = NewTransform("other");
        Tint* tint = other->gameObject()->AddComponent<Tint>();
        Tweens::ShakePosition(card, 0.5f, 0.3f, 20);
        Tweens::Sequence()
            .Append(Tweens::LocalMove(other, {1.3f, -0.7f, 0}, 0.37f).SetEase(Ease::OutBack))
            .Join(Tweens::Fade(tint, 0.2f, 0.21f).SetEase(Ease::InOutSine))
            .Append(Tweens::LocalRotate(other, {0, 0, 33}, 0.29f).SetEase(Ease::InBounce))
            .SetLoops(3, LoopType::Yoyo);
        Tweens::Scale(card, 1.7f, 0.61f).SetDelay(0.13f).SetEase(Ease::OutQuint).SetLoops(-1, LoopType::Yoyo);
        for (int f = 0; f < 150; ++f) {
            Engine::Step(1.0f / 60);
            const Vector3 p = card->localPosition(), q = other->localPosition(), s = card->localScale();
            const Vector3 e = other->localEulerAngles();
            for (float v : {p.x, p.y, p.z, q.x, q.y, s.x, e.z, tint->color.a}) values.push_back(v);
        }
        return values;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Eight values are stored per frame, so a failure at value 19 means frame 2 (19 / 8), entry 3
    // of the list: q.x.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
}
