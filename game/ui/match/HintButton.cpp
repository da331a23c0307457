/*
 * Turns a click into a hint that runs for a limited time. The click handler checks that the human
 * may discard, asks the hand for a card and starts a countdown, which Update runs down until
 * ClearHint ends it. Disabling the component ends the hint the same way. Init has to run before
 * clicks can arrive, and OnDestroy takes its listener off again.
 */
#include "game/ui/match/HintButton.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "framework/core/text/Log.h"
#include "game/cards/Card.h"
#include "game/cards/Hand.h"
#include "game/cards/TemplateProps.h"
#include "game/match/GinGameManager.h"

namespace gin {

void HintButton::Init() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    // m_Wired keeps a repeated Init from adding a second listener, which would run the handler
    // twice per click.
    if (engine::Button* b = button.get(); b && !m_Wired) {
        b->onClick.AddListener(engine::Delegate<void()>(this, &HintButton::OnButtonClick));
        m_Wired = true;
    }
}

void HintButton::OnDestroy() {
    if (engine::Button* b = button.get(); b && m_Wired)
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &HintButton::OnButtonClick));
    m_Wired = false;
}

void HintButton::OnButtonClick() {
    ITableDriver* driver = ITableDriver::Current();
    Hand* hand = driver ? driver->m_ThisPlayerHand() : nullptr;
    if (!driver || !hand) {
        vantor::Log::w("HintButton: GinGameManager or ThisPlayerHand is null");
        return;
    }
    ITablePlayer* current = driver->currentPlayer();
    if (!current || current->myHand() != hand || !driver->IsValidTimeToDiscard()) return;
    // Ends a hint still showing, so a second click starts again with the full duration.
    ClearHint();
    Card* card = hand->ShowHint();
    m_CurrentHintCard = card;
    if (card) {
        m_HintTimer = hintDuration;
        m_IsHintActive = true;
    }
}

void HintButton::Update() {
    if (!m_IsHintActive) return;
    m_HintTimer -= engine::Time::deltaTime();
    if (m_HintTimer <= 0.0f) ClearHint();
}

void HintButton::ClearHint() {
    // The hand is left alone when no hint is on, for example on a disable without a click before
    // it.
    if (ITableDriver* driver = ITableDriver::Current())
        if (Hand* hand = driver->m_ThisPlayerHand(); hand && (m_IsHintActive || m_CurrentHintCard)) hand->ClearHint();
    m_CurrentHintCard = nullptr;
    m_IsHintActive = false;
    m_HintTimer = 0.0f;
}

void HintButton::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Button>(p, "button", ctx, button);
    props::Read(p, "hintDuration", hintDuration);
}

void HintButton::RemapReferences(const engine::ReferenceMap& map) { map.RemapInPlace(button); }

}  // namespace gin
