#pragma once
// The round-over card rows: `CardsArea` computes where the n-th card of a row lies, flies a list
// of cards into the row together and reports when all have landed; `DeadwoodArea` sizes its row to
// its cards, keeps the hand's order, sums the row's points into its ball and shows its frame when
// there is deadwood; `MeldArea` shows a player's melds and takes the other player's layoffs;
// `Layoff` is a plain row. The animations are routines the round-over panel starts and waits for.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace gin {

class Card;
class IScoreLabel;
class TableSequence;

class CardsArea : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CardsArea)
public:
    static constexpr float kFlightTime = 0.24f;

    float m_CardScale = 1.0f;
    int m_PeiziOffset = 40;  // extra gap between two melds
    float m_CardSpacing = 55.0f;
    std::vector<engine::Ref<engine::Transform>> properChildrenOrder;

    virtual engine::Vector3 CalculateCardPosInternal(int childNo, float cardSize, float totalOffset);
    virtual void BeforeAnimatingCardsToArea(std::vector<Card*>& cards);
    // The fly-in: every card at once, face up, into its row place; ends when all have landed.
    virtual engine::Routine AnimateCardsToAreaSimultaneously(std::vector<Card*> cards);
    virtual void CardAnimationFinished(Card* card);

    // Every active card under the area, depth first in child order.
    std::vector<Card*> GetMyCards() const;
    void ReorderChildren();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    engine::Routine FlyIn(std::vector<Card*> cards);
    void SetChildrenCorrectOrder();
};

class DeadwoodArea : public CardsArea {
    ENGINE_COMPONENT(DeadwoodArea)
public:
    static constexpr float kFrameFadeTime = 0.2f;

    float m_LeftPadding = 0;
    float m_RightPadding = 0;
    engine::Ref<engine::RectTransform> m_Frame;

    void Init();
    // The points of every active card under the row, written into the ball.
    int CalculateDeadwood();
    IScoreLabel* GetScoreBall() const;
    void set_ScoreBall(engine::Component* ball) { m_ScoreBall = ball; }

    engine::Vector3 CalculateCardPosInternal(int childNo, float cardSize, float totalOffset) override;
    void BeforeAnimatingCardsToArea(std::vector<Card*>& cards) override;
    engine::Routine AnimateCardsToAreaSimultaneously(std::vector<Card*> cards) override;
    void CardAnimationFinished(Card*) override {}

    static float GetCardWidthScaled(float width, float cardScale);

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void UpdateAreaWidth(int count, float width);
    engine::Routine FlyInAndCount(std::vector<Card*> cards);

    engine::Ref<engine::Component> m_ScoreBall;
    engine::Ref<engine::RectTransform> m_Rect;
    bool m_IsInitialized = false;
};

class MeldArea : public CardsArea {
    ENGINE_COMPONENT(MeldArea)
public:
    static constexpr float kLayoffFlightTime = 0.5f;

    engine::Ref<engine::Transform> m_CardMoveHolder;

    engine::Routine AnimateCardsToAreaSimultaneously(std::vector<Card*> cards) override;
    void CardAnimationFinished(Card*) override {}
    // Lays the loser's deadwood off onto this row's melds (a knock or an undercut).
    engine::Routine CalculateLayoff(DeadwoodArea* loserDeadwoodArea);

    // The layoff plan in order: (deadwood card, the meld card it goes next to).
    using LayoffPlan = std::vector<std::pair<engine::Ref<Card>, engine::Ref<Card>>>;
    LayoffPlan PlanLayoff(DeadwoodArea* loserDeadwoodArea) const;

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::vector<std::shared_ptr<TableSequence>> GetSequences() const;
    engine::Routine ClearAndFlyIn(std::vector<Card*> cards);
    engine::Routine Layoff(DeadwoodArea* loserDeadwoodArea);
    engine::Routine AnimateLayoffCards(LayoffPlan plan);
    engine::Vector3 CalculateLayoffTargetAndShiftCards(TableSequence* targetSequence, Card* incomingCard,
                                                      Card* followCard, int& targetSiblingIndex);
    void RebuildMeldLayout();
    float CardWidth(Card* followCard) const;
    // The row's cards grouped by meld: groups by their smallest child index, cards by value.
    std::vector<std::pair<TableSequence*, std::vector<Card*>>> GroupByMeld() const;
};

class Layoff : public CardsArea {
    ENGINE_COMPONENT(Layoff)
};

}  // namespace gin
