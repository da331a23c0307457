#pragma once
// Registers the card table's component types (cards, hands, deadwood counters, round-over rows,
// placeholder slots) with the engine's component registry, so templates can name them. Safe to
// call more than once. The in-match HUD's `RegisterTableComponents` calls it too.
#include "engine/core/Component.h"

namespace gin {

// The scene component that sits beside the game-wide enumerations (Enums.h); it carries nothing.
class Enums : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Enums)
};

void RegisterCardComponents();

}  // namespace gin
