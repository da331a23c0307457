/*
 * Gathers the registration of the table's component types in one call. The card and effect types
 * come from their own functions, and the types of the panels, buttons, labels and props are then
 * added one by one to the shared registry.
 */
#include "game/ui/match/TableComponents.h"

#include "engine/core/Template.h"
#include "game/cards/CardComponents.h"
#include "game/ui/match/TableEffects.h"
#include "game/ui/match/BeforeGamingPanels.h"
#include "game/ui/match/CardTracker.h"
#include "game/ui/match/DoubleExpPanels.h"
#include "game/ui/match/GamingPanel.h"
#include "game/ui/match/HintButton.h"
#include "game/ui/match/PlayerUI.h"
#include "game/ui/match/Props.h"
#include "game/ui/match/ScoreAnimation.h"
#include "game/ui/match/ScoreBall.h"
#include "game/ui/match/WinGameButton.h"

namespace gin {

void RegisterTableComponents() {
    RegisterCardComponents();
    RegisterTableEffectComponents();
    // The effect types are registered in TableEffects.cpp; a new panel or HUD component gets its
    // line in the list below, along with the include of its header above.
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<WinGameButton>();
    registry.Register<ScoreAnimation>();
    registry.Register<ScoreBall>();
    registry.Register<CardTracker>();
    registry.Register<GamingPanel>();
    registry.Register<HintButton>();
    registry.Register<TurnTimer>();
    registry.Register<PlayerUI>();
    registry.Register<PropTracker>();
    registry.Register<PropUnDo>();
    registry.Register<DoubleExpActiviyPanel>();
    registry.Register<DoubleExpActiviyADPanel>();
    registry.Register<PopActivityShowHide>();
    registry.Register<BeforeGamingPanel>();
    registry.Register<GameTipPanel>();
}

}  // namespace gin
