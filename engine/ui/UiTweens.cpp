/*
 * Builds tweens that read and write one property of a UI component through a getter and a setter
 * lambda. Each shortcut turns away a null component, wraps the pointer in a Ref that both lambdas
 * capture, and names the component as the tween's target.
 */
#include "engine/ui/UiTweens.h"

#include <string>

#include "engine/base/PlatformLog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Tween Missing(const char* what) {
    PlatformLog::Error(std::string("[Tweens] ") + what + " needs an object, got none");
    return {};
}
}  // namespace

Tween UiTweens::AnchorPos(RectTransform* r, Vector2 to, float duration) {
    if (!r) return Missing("UiTweens::AnchorPos");
    Ref<RectTransform> ref(r);
    // The lambdas outlive this call, so they test the Ref at each use: once the component is gone
    // the getter yields (0, 0) and the setter does nothing.
    return Tweens::To([ref] { return ref ? ref->anchoredPosition() : Vector2{}; },
                      [ref](Vector2 v) { if (ref) ref->set_anchoredPosition(v); }, to, duration)
        .SetTarget(r);
}

Tween UiTweens::SizeDelta(RectTransform* r, Vector2 to, float duration) {
    if (!r) return Missing("UiTweens::SizeDelta");
    Ref<RectTransform> ref(r);
    return Tweens::To([ref] { return ref ? ref->sizeDelta() : Vector2{}; },
                      [ref](Vector2 v) { if (ref) ref->set_sizeDelta(v); }, to, duration)
        .SetTarget(r);
}

Tween UiTweens::FillAmount(Image* image, float to, float duration) {
    if (!image) return Missing("UiTweens::FillAmount");
    Ref<Image> ref(image);
    return Tweens::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                      [ref](float v) { if (ref) ref->set_fillAmount(v); }, to, duration)
        .SetTarget(image);
}

}  // namespace engine
