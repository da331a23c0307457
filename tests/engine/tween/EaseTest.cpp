/*
 * Evaluates every listed easing curve at its ends, at known points and along its whole range, and
 * then runs real tweens with each of them. The first tests call EvaluateEase directly, which maps
 * progress to an eased share, so they need no engine state. The last test steps frames through the
 * tween fixture to see that the final value is the target itself and not a rounded neighbour. Two
 * shared tables supply the curves: a flat list, and one grouped by in, out and in-out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {
// The list is kept by hand: an ease that is not entered here is skipped by the loops over all
// curves.
const std::vector<Ease>& AllEases() {
    static const std::vector<Ease> all = {
        Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
        Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,   Ease::InOutQuint, Ease::InBack,     Ease::OutBack,
        Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};
    return all;
}

// Three variants of one curve, which the symmetry checks relate to each other. Linear has no such
// variants and is left out of the table.
struct Family {
    Ease in, out, inOut;
};
const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},     {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},  {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},  {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};
}  // namespace

TEST(Ease, EndPointsAreExactAndProgressIsClamped) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(ToString(e));
        // The ends are compared exactly, without a tolerance, because a tween relies on them to
        // start and stop at its given values.
        EXPECT_EQ(EvaluateEase(e, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(e, 1.f), 1.f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.f);
        // NaN fails every ordered comparison, so a clamp made of plain comparisons could let it
        // through; it has to count as no progress.
        EXPECT_EQ(EvaluateEase(e, std::nanf("")), 0.f);
    }
}

TEST(Ease, KnownValuesOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // In variants halve onto in-out ones: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and
    // InOutBounce at 0.25 is half of that, 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},       // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},      // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},   // (1 - cos(pi/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f},       // 2.70158 / 8 - 1.70158 / 4
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},   // overshoot 1.70158 * 1.525
        {Ease::OutBounce, 0.2f, 0.3025f},        // 7.5625 t^2 on the first arc
        {Ease::OutBounce, 0.5f, 0.765625f},      // second arc
        {Ease::OutBounce, 0.8f, 0.94f},          // third arc
        {Ease::OutBounce, 0.95f, 0.98453125f},     // fourth arc
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Ease, InIsTheMirrorOfOutAndInOutPassesTheMiddle) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(ToString(f.in));
        EXPECT_NEAR(EvaluateEase(f.inOut, 0.5f), 0.5f, 1e-6f);
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.9f}) {
            // Turning the out curve around gives the in curve: InQuad at 0.1 is 0.01, and OutQuad
            // at 0.9 is 0.99.
            EXPECT_NEAR(EvaluateEase(f.in, t), 1 - EvaluateEase(f.out, 1 - t), 1e-6f) << t;
            // An in-out curve is its own mirror around the middle: InOutQuad gives 0.125 at 0.25
            // and 0.875 at 0.75.
            EXPECT_NEAR(EvaluateEase(f.inOut, t), 1 - EvaluateEase(f.inOut, 1 - t), 1e-6f) << t;
        }
    }
}

TEST(Ease, OnlyBackCurvesLeaveTheUnitRangeAndPlainCurvesNeverTurnBack) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(ToString(e));
        const bool back = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack;
        const bool bounce = e == Ease::InBounce || e == Ease::OutBounce || e == Ease::InOutBounce;
        // The bounds start at the unit range, so they move only when a sample leaves it.
        float lo = 0, hi = 1, prev = 0;
        bool monotonic = true;
        for (int i = 0; i <= 200; ++i) {
            const float v = EvaluateEase(e, i / 200.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            // The small slack absorbs float rounding between neighbouring samples.
            monotonic = monotonic && v >= prev - 1e-7f;
            prev = v;
        }
        if (back) {
            // InBack only dips below 0 and OutBack only rises above 1, so one side is enough.
            EXPECT_TRUE(lo < -0.05f || hi > 1.05f);
        } else {
            EXPECT_GE(lo, 0.f);
            EXPECT_LE(hi, 1.f);
        }
        // Bounce curves stay in range but fall back between their arcs, so they are exempt from
        // the rising check.
        if (!back && !bounce) {
            EXPECT_TRUE(monotonic);
        }
    }
}

// A tween with any ease finishes exactly on its target, even one that floats can't reach by
// adding the eased share of the distance.
class EaseEnd : public tweentest::TweenTest {};

TEST_F(EaseEnd, EveryEaseLandsExactlyOnTheTarget) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(ToString(e));
        float v = 0.7f;  // 0.7f + (0.1f - 0.7f) is not 0.1f in floats
        // Both lambdas refer to a variable of this loop pass, so the tween has to be finished
        // before the pass ends.
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 0.1f, 0.3f).SetEase(e);
        // Three frames of 0.1 add up to the duration of 0.3; the fourth covers a sum that rounding
        // leaves just short.
        Frames(4, 0.1f);
        EXPECT_EQ(v, 0.1f);
    }
}
