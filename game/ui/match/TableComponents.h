#pragma once
// Registers the match table's component types with the engine's component registry: the card
// table's (RegisterCardComponents) and the HUD's knock button, score labels, card tracker and
// gaming panel. Call once at start-up; calling it again changes nothing.
namespace gin {

void RegisterTableComponents();

}  // namespace gin
