#pragma once
// The card tracker prop's grid: one cell per suit and rank, marked when the human has seen that
// card (in the own hand or on the discard pile) and unmarked when it comes back into play. A
// marked cell fades; the cells are scene objects named "<suit>_<rank>" (for example "2_12" for
// the queen of hearts) under `m_Grid`, each with a canvas group, and may be absent.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/TableDriver.h"

namespace engine {
class Transform;
}

namespace gin {

class CardTracker : public engine::MonoBehaviour, public ICardTracker {
    ENGINE_COMPONENT(CardTracker)
public:
    static constexpr float kFadedAlpha = 0.3f;
    static constexpr float kFadeTime = 0.2f;

    engine::Ref<engine::Transform> m_Grid;

    // Suit outside 0..3 or rank outside 1..13: a warning only.
    void MarkCardAsUsed(const Card* card) override;
    void UnmarkCardAsUsed(const Card* card) override;
    void MarkCardAsUsed(CardColor color, CardValue value);
    void UnmarkCardAsUsed(CardColor color, CardValue value);

    bool IsMarked(CardColor color, CardValue value) const;
    void ClearAll();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void SetMarked(CardColor color, CardValue value, bool marked);
    std::array<std::array<bool, 13>, 4> m_Used{};
};

}  // namespace gin
