#pragma once
// The card-counting grid of the card-tracker prop: 4 suits by 13 values, one text cell each. A
// card the human has seen (dropped on the discard pile, known in play) turns its cell invisible;
// a card taken back from the pile shows again, red for diamonds and hearts, white otherwise. The
// grid lives for the whole match and is reset for every round; the prop shows it, the HUD hides
// it at a round's end.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/cards/TableDriver.h"
#include "game/rules/Enums.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace gin {

class CardTracker : public engine::MonoBehaviour, public ICardTracker {
    ENGINE_COMPONENT(CardTracker)
public:
    static constexpr int kValues = 13;

    engine::Ref<engine::GameObject> trackerPanel;
    // Index = value - 1, ace first; exactly 13 cells each.
    std::vector<engine::Ref<engine::Text>> clubsTexts, diamondsTexts, heartsTexts, spadesTexts;
    engine::Ref<engine::Button> m_BtnClose;
    engine::Color m_Red{0.84313726f, 0.2f, 0.2f, 1.0f};

    // Once the four rows hold 13 cells each: a fresh grid, hidden, the close button wired.
    void Init();
    void ResetTracker();
    void SetVisible(bool visible);
    void ToggleVisible() { SetVisible(!m_IsVisible); }
    void UpdateAllTexts();

    // Suit outside 0..3 or value outside 1..13: a warning only.
    void MarkCardAsUsed(CardColor color, CardValue value);
    void MarkCardAsUsed(const Card* card) override;
    void MarkCardsAsUsed(const std::vector<Card*>* cards);
    void UnmarkCardAsUsed(CardColor color, CardValue value);
    void UnmarkCardAsUsed(const Card* card) override;
    bool HasCardAppeared(CardColor color, CardValue value) const;
    int GetRemainingCardsCount(CardColor color) const;
    int GetTotalRemainingCards() const;
    engine::Text* GetText(int suitIndex, int valueIndex) const;
    static std::string GetCardValueText(int valueIndex);

    bool isInitialized() const { return m_IsInitialized; }
    bool isVisible() const { return m_IsVisible; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    const std::vector<engine::Ref<engine::Text>>* Row(int suitIndex) const;
    void UpdateText(int suitIndex, int valueIndex);
    void SetSeen(CardColor color, CardValue value, bool seen);

    std::array<std::array<bool, kValues>, 4> m_CardAppeared{};
    bool m_IsInitialized = false;
    bool m_IsVisible = false;
};

}  // namespace gin
