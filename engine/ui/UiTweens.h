#pragma once
// Tween shortcuts for UI properties, on top of the tween library (engine/tween/Tween.h): they
// behave like its transform shortcuts (the target is the component, a destroyed target drops
// its tweens, a null target gives an empty handle and one error in the log).
//
//   UiTweens::AnchorPos(panel, {-750, 0}, 0.2f).SetEase(Ease::OutQuad);
//   UiTweens::FillAmount(progressBar, 1.0f, 0.5f);
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;
class RectTransform;

class UiTweens {
public:
    // The anchored position (the element keeps following its anchors while it moves).
    static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
    // The size delta (with equal anchors: the size).
    static Tween SizeDelta(RectTransform* rect, Vector2 to, float duration);
    // The fill amount of a filled image (0..1; the image clamps what it is given).
    static Tween FillAmount(Image* image, float to, float duration);
};

}  // namespace engine
