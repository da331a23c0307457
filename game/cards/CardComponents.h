#pragma once
// Registers the card table's component types (cards, hands, deadwood counters, round-over rows,
// placeholder slots) with the engine's component registry, so templates can name them. Safe to
// call more than once. The in-match HUD's `RegisterTableComponents` calls it too.
namespace gin {

void RegisterCardComponents();

}  // namespace gin
