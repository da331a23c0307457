#pragma once
// What tweens and effects need of anything that carries a colour (images, texts, sprites,
// skeleton graphics) or an alpha (canvas groups), without depending on the UI module.
#include "engine/math/Vector.h"

namespace engine {

class IColorAccess {
public:
    virtual ~IColorAccess() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

class IAlphaAccess {
public:
    virtual ~IAlphaAccess() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float a) = 0;
};

}  // namespace engine
