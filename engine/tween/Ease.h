#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps onto the share of
// the way travelled. The curves are the standard closed forms; every one of them maps 0 to
// exactly 0 and 1 to exactly 1, so a finished tween lands exactly on its target value.
// Back curves overshoot (by the usual 1.70158 factor) and may leave [0, 1] in between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of progress t; t is clamped to [0, 1] first.
float EvaluateEase(Ease ease, float t);

// The curve's name ("OutQuad"), for logs and tests.
const char* ToString(Ease ease);

}  // namespace engine
