/*
 * Keeps a used flag for each card of four suits by thirteen values and mirrors it in a grid by
 * fading the card's cell. Marking, unmarking and clearing all pass through SetMarked, which checks
 * the range, stores the flag and only then looks for the cell, so a missing grid or cell costs
 * just the visual.
 */
#include "game/ui/match/CardTracker.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/core/text/Log.h"
#include "game/cards/Card.h"
#include "game/cards/TemplateProps.h"

namespace gin {

namespace {
bool InRange(CardColor color, CardValue value) {
    const int c = static_cast<int>(color), v = static_cast<int>(value);
    return c >= 0 && c <= 3 && v >= 1 && v <= 13;
}
}  // namespace

void CardTracker::MarkCardAsUsed(const Card* card) {
    if (card) MarkCardAsUsed(card->cardColor, card->cardValue);
}
void CardTracker::UnmarkCardAsUsed(const Card* card) {
    if (card) UnmarkCardAsUsed(card->cardColor, card->cardValue);
}
void CardTracker::MarkCardAsUsed(CardColor color, CardValue value) { SetMarked(color, value, true); }
void CardTracker::UnmarkCardAsUsed(CardColor color, CardValue value) { SetMarked(color, value, false); }

bool CardTracker::IsMarked(CardColor color, CardValue value) const {
    // Answers false without the warning that SetMarked logs for the same input.
    if (!InRange(color, value)) return false;
    return m_Used[static_cast<std::size_t>(color)][static_cast<std::size_t>(value) - 1];
}

void CardTracker::ClearAll() {
    for (int c = 0; c < 4; ++c)
        for (int v = 1; v <= 13; ++v) SetMarked(static_cast<CardColor>(c), static_cast<CardValue>(v), false);
}

void CardTracker::SetMarked(CardColor color, CardValue value, bool marked) {
    if (!InRange(color, value)) {
        vantor::Log::w("[CardTracker] card out of range: suit {0}, rank {1}", static_cast<int>(color),
                       static_cast<int>(value));
        return;
    }
    m_Used[static_cast<std::size_t>(color)][static_cast<std::size_t>(value) - 1] = marked;
    engine::Transform* grid = m_Grid.get();
    if (!grid) return;
    // Cell names use the raw numbers while the array shifts the value by one: suit 2 with value 13
    // is flag [2][12] but cell 2_13.
    engine::Transform* cell =
        grid->Find(std::to_string(static_cast<int>(color)) + "_" + std::to_string(static_cast<int>(value)));
    if (!cell) return;
    if (auto* cg = cell->gameObject()->GetComponent<engine::CanvasGroup>()) {
        // A fade still running on this cell is stopped first; after a quick mark and unmark, two
        // tweens would otherwise compete for the alpha.
        engine::Tweens::Kill(cg);
        engine::Tweens::Fade(cg, marked ? kFadedAlpha : 1.0f, kFadeTime);
    }
}

void CardTracker::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Transform>(p, "m_Grid", ctx, m_Grid);
}

void CardTracker::RemapReferences(const engine::ReferenceMap& map) { map.RemapInPlace(m_Grid); }

}  // namespace gin
