/*
 * Lists the card table's component types for the engine's registry; it creates no objects.
 */
#include "game/cards/CardComponents.h"

#include "engine/core/Template.h"
#include "game/cards/Card.h"
#include "game/cards/CardDestination.h"
#include "game/cards/CardsArea.h"
#include "game/cards/Deadwood.h"
#include "game/cards/Hand.h"

namespace gin {

// A new card component that templates should name needs its own line here, besides the
// ENGINE_COMPONENT mark in its class.
void RegisterCardComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<Enums>();
    registry.Register<CardPlaceholderTag>();
    registry.Register<Card>();
    registry.Register<Hand>();
    registry.Register<BotHand>();
    registry.Register<Deadwood>();
    registry.Register<CardsArea>();
    registry.Register<DeadwoodArea>();
    registry.Register<MeldArea>();
    registry.Register<Layoff>();
}

}  // namespace gin
