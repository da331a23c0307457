/*
 * Turns a tween's progress into the share of the way travelled, using closed formulas.
 * EvaluateEase is the entry: it settles the ends, NaN and Linear itself and passes only values
 * strictly between 0 and 1 to Evaluate, which picks the formula. The work is done in double and
 * narrowed to float once, at the end. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kFullPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;            // overshoot of the back curves
constexpr double kBackInOut = kBack * 1.525;  // the in-out form uses a scaled overshoot

// Four parabolas of equal steepness that meet at height 1. Each later branch shifts t to its own
// lowest point and lifts it: the second bottoms out at 0.75 for t = 1.5/2.75 and is back at 1 half
// a step either side, since 7.5625 * (0.5/2.75)^2 = 0.25. Changing one constant alone would break
// the joins.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Expects p of at least 1; anything lower returns t unchanged. InOutPow's p - 1 goes down to 1 for
// the quadratic curve.
double Pow(double t, int p) {
    double r = t;
    for (int i = 1; i < p; ++i) r *= t;
    return r;
}
// Power curves: in = t^p, out = 1 - (1 - t)^p, in-out joins the two halves at 0.5.
double InPow(double t, int p) { return Pow(t, p); }
double OutPow(double t, int p) { return 1 - Pow(1 - t, p); }
// The factor 2^(p-1) brings the first half to 0.5 at the middle: for p = 3, 4 * 0.125 = 0.5. The
// second half starts from the same height, 1 - 1/2.
double InOutPow(double t, int p) { return t < 0.5 ? Pow(2.0, p - 1) * Pow(t, p) : 1 - Pow(-2 * t + 2, p) / 2; }

double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kFullPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // Dips below 0 before rising: t = 0.5 gives about 0.3377 - 0.4254 = -0.0877.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        // The InBack curve turned around, 1 - InBack(1 - t), written out with u = -(1 - t); it
        // rises above 1 before settling.
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = kBackInOut;
            if (t < 0.5) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
            const double u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half is a whole bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The closed forms are exact at the ends only on paper (cos(pi/2) is not 0 in floating
    // point), so the ends are pinned; NaN counts as the start.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    return static_cast<float>(Evaluate(ease, t));
}

const char* ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "?";
}

}  // namespace engine
