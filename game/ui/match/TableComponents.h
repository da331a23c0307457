#pragma once
// Registers the match table's component types with the engine's component registry: the card
// table's (RegisterCardComponents) and the HUD's: the gaming panel, seats, buttons, props, the
// activity panels and banner, the before-gaming and tip panels. Call once at start-up; calling it again changes nothing.
namespace gin {

void RegisterTableComponents();

}  // namespace gin
