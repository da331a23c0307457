/*
 * Shows the melds of a round as one row of cards and lays fitting loose cards onto them. A meld is
 * read from the inSequence of the child cards, and the layout groups the children by it. Layoff
 * first plans which card goes to which meld, then flies the cards one after another. Each landing
 * updates the meld and the children of the area, so the next slot is computed from the changed
 * row, and a final rebuild settles spacing and sibling order.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/AnimationExtension.h"
#include "game/cards/Card.h"
#include "game/cards/CardsArea.h"
#include "game/cards/CardsExtensions.h"
#include "game/rules/Constants.h"
#include "game/cards/TableSequence.h"
#include "game/cards/TemplateProps.h"

namespace gin {

namespace {
// Also falls back on a null transform, since dynamic_cast then yields null; callers pass their
// best width so far as the fallback.
float RectWidthOf(const engine::Transform* t, float fallback) {
    if (auto* rt = dynamic_cast<const engine::RectTransform*>(t)) return rt->rect().width;
    return fallback;
}
}  // namespace

engine::Routine MeldArea::AnimateCardsToAreaSimultaneously(std::vector<Card*> cards) {
    return ClearAndFlyIn(std::move(cards));
}

engine::Routine MeldArea::ClearAndFlyIn(std::vector<Card*> cards) {
    // Leftovers of the previous round (its cards went back to the stock), last child first.
    const std::vector<engine::Transform*> children = transform()->children();
    // The loop walks a copy of the child list, because SetParent(nullptr) changes the live one.
    // Detaching before Destroy means the old children have left this transform by the time FlyIn
    // runs, whenever the destruction itself takes effect.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetParent(nullptr, false);
        engine::Object::Destroy((*it)->gameObject());
    }
    co_await FlyIn(std::move(cards));
}

std::vector<std::shared_ptr<TableSequence>> MeldArea::GetSequences() const {
    std::vector<std::shared_ptr<TableSequence>> out;
    for (Card* c : GetMyCards())
        if (const auto& s = c->inSequence()) CardsExtensions::AddUniqueValue(out, s);
    return out;
}

// Pairs loose cards with the card that TryFitThisCardToSequence reports, and moves nothing. A card
// taken by one meld is gone for the later ones, so a card that fits two goes to the first tried. A
// null area gives an empty plan.
MeldArea::LayoffPlan MeldArea::PlanLayoff(DeadwoodArea* loserDeadwoodArea) const {
    LayoffPlan plan;
    if (!loserDeadwoodArea) return plan;
    std::vector<Card*> remaining = loserDeadwoodArea->GetMyCards();
    for (const auto& meld : GetSequences()) {
        // Walking from the end keeps the index valid across erase: with five cards left, erasing
        // index 3 shifts only index 4, which was tried already.
        for (int i = static_cast<int>(remaining.size()) - 1; i >= 0; --i) {
            Card* fitted = nullptr;
            if (meld->TryFitThisCardToSequence(remaining[static_cast<std::size_t>(i)], fitted)) {
                plan.emplace_back(remaining[static_cast<std::size_t>(i)], fitted);
                remaining.erase(remaining.begin() + i);
            }
        }
    }
    return plan;
}

engine::Routine MeldArea::CalculateLayoff(DeadwoodArea* loserDeadwoodArea) { return Layoff(loserDeadwoodArea); }

engine::Routine MeldArea::Layoff(DeadwoodArea* loserDeadwoodArea) {
    LayoffPlan plan = PlanLayoff(loserDeadwoodArea);
    if (plan.empty()) co_return;
    co_await AnimateLayoffCards(std::move(plan));
}

// The plan is taken by value so that its references last through the waits. Each pair is resolved
// at its own turn, and an entry with a missing card is skipped.
engine::Routine MeldArea::AnimateLayoffCards(LayoffPlan plan) {
    for (auto& [cardRef, followRef] : plan) {
        Card* card = cardRef.get();
        Card* follow = followRef.get();
        if (!card || !follow) continue;
        std::shared_ptr<TableSequence> target = follow->inSequence();
        // The card flies under the holder, so GroupByMeld does not count it while the cards of the
        // row make room.
        card->transform()->SetParent(m_CardMoveHolder.get(), true);
        int index = 0;
        const engine::Vector3 landing = CalculateLayoffTargetAndShiftCards(target.get(), card, follow, index);
        // An older tween would write the same position as the flight, so it has to end first.
        engine::Tweens::Kill(card->transform());
        auto done = std::make_shared<bool>(false);
        engine::Ref<Card> c(card);
        engine::Ref<MeldArea> self(this);
        const float scale = m_CardScale;
        engine::Tweens::Sequence()
            .Append(engine::Tweens::Move(card->transform(), landing, kLayoffFlightTime))
            .Join(engine::Tweens::Scale(card->transform(), scale, kLayoffFlightTime))
            .OnComplete([c, self, target, index, done, scale] {
                *done = true;
                Card* cc = c.get();
                MeldArea* area = self.get();
                // The flag is already set here, so the waiting routine goes on even when the card
                // or the area disappeared during the flight.
                if (!cc || !area) return;
                if (target) {
                    cc->set_inSequence(target);
                    if (!target->HasThisCardInSequence(cc)) {
                        auto& list = target->cardsInSequence;
                        // Keeps a run rising: onto 5-6-7 a 4 goes in front and an 8 at the back. A
                        // card for a set is appended.
                        const bool below = target->sequenceType == TypeOfSequence::Run && !list.empty() && list.front() &&
                                           cc->cardValue < list.front()->cardValue;
                        if (below) list.insert(list.begin(), engine::Ref<Card>(cc));
                        else list.emplace_back(cc);
                    }
                    cc->CopySequenceSchema(target.get());
                }
                // Parent first, then index: the index counts among the children of the area and
                // was computed with this slot left open.
                cc->transform()->SetParent(area->transform(), true);
                cc->transform()->SetSiblingIndex(index);
                engine::Tweens::Scale(cc->transform(), area->transform()->localScale() * scale, Constants::QUICK_ANIM_TIME);
            });
        const bool* landed = done.get();  // raw: see CardsArea::FlyIn
        // The next card must wait for this landing, because its slot depends on the children and
        // inSequence values the callback changes.
        co_await engine::WaitUntil([landed] { return *landed; });
        co_await engine::WaitForSeconds(Constants::delayBetweenRoundEndCardAnims);
    }
    RebuildMeldLayout();
    co_await engine::NextFrame();
}

// Later sources override earlier ones: the constant, then the first child with a Card, then the
// followed card.
float MeldArea::CardWidth(Card* followCard) const {
    float w = Constants::cardSize.x;
    const std::vector<engine::Transform*>& children = transform()->children();
    if (!children.empty()) {
        for (engine::Transform* child : children)
            if (child->gameObject()->GetComponent<Card>()) {
                w = RectWidthOf(child, w);
                break;
            }
    }
    if (followCard) w = RectWidthOf(followCard->transform(), w);
    return w;
}

// Cards without a meld share one group under the null key. The sort by value is stable, so equal
// values keep their child order.
std::vector<std::pair<TableSequence*, std::vector<Card*>>> MeldArea::GroupByMeld() const {
    std::vector<std::pair<TableSequence*, std::vector<Card*>>> groups;
    for (engine::Transform* child : transform()->children()) {
        Card* c = child->gameObject()->GetComponent<Card>();
        if (!c) continue;
        TableSequence* s = c->inSequence().get();
        auto it = std::find_if(groups.begin(), groups.end(), [s](const auto& g) { return g.first == s; });
        if (it == groups.end()) groups.push_back({s, {c}});
        else it->second.push_back(c);
    }
    // Children are walked in order, so the groups already stand by their smallest child index.
    for (auto& g : groups)
        std::stable_sort(g.second.begin(), g.second.end(), [](const Card* a, const Card* b) { return a->cardValue < b->cardValue; });
    return groups;
}

// Finds the slot of the incoming card and slides the others out of its way. With scale 1, card
// width 100, spacing 30 and gap 20, a card joining the end of the first of two three-card melds
// lands at x 140 with index 3: the old cards take 50, 80 and 110, and the second meld starts at
// 190.
engine::Vector3 MeldArea::CalculateLayoffTargetAndShiftCards(TableSequence* targetSequence, Card* incomingCard,
                                                            Card* followCard, int& targetSiblingIndex) {
    targetSiblingIndex = followCard ? followCard->transform()->GetSiblingIndex() : transform()->childCount();
    if (!targetSequence)
        return followCard ? followCard->transform()->position() : transform()->position();
    const float w = CardWidth(followCard);
    const auto groups = GroupByMeld();
    // Where the incoming card goes inside its meld's group.
    int insertAt = 0;
    bool found = false;
    for (const auto& g : groups) {
        if (g.first != targetSequence) continue;
        found = true;
        if (targetSequence->sequenceType == TypeOfSequence::Run && !g.second.empty() &&
            incomingCard->cardValue < g.second.front()->cardValue)
            insertAt = 0;
        else
            insertAt = static_cast<int>(g.second.size());
    }
    bool recorded = false;
    engine::Vector3 landing;
    float x = w * 0.5f;
    int counter = 0;
    const float step = std::max(m_CardSpacing, 1.0f);
    const float gap = static_cast<float>(std::max(m_PeiziOffset, 0));
    // Reserves the open slot by advancing x and counter just as a real card would, so all cards
    // after it stand one place further.
    auto record = [&] {
        landing = transform()->TransformPoint({x * m_CardScale, 0, 0});
        targetSiblingIndex = counter;
        recorded = true;
        ++counter;
        x += step;
    };
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        const auto& g = groups[gi];
        const bool isTarget = found && g.first == targetSequence;
        for (std::size_t k = 0; k < g.second.size(); ++k) {
            if (isTarget && static_cast<int>(k) == insertAt) record();
            Card* c = g.second[k];
            engine::Tweens::Move(c->transform(), transform()->TransformPoint({x * m_CardScale, 0, 0}), Constants::QUICK_ANIM_TIME);
            c->transform()->SetSiblingIndex(counter);
            ++counter;
            x += step;
        }
        // The inner loop ends at the last card, so a slot at the end is reserved here, before the
        // gap to the next meld is added.
        if (isTarget && insertAt >= static_cast<int>(g.second.size())) record();
        if (gi + 1 < groups.size()) x += gap;
    }
    // Reached when no child belongs to the target meld; the followed card or the area then gives
    // the place.
    if (!recorded) {
        targetSiblingIndex = followCard ? followCard->transform()->GetSiblingIndex() : transform()->childCount();
        return followCard ? followCard->transform()->position() : transform()->position();
    }
    return landing;
}

// Uses the same start, step and gap as the layoff slot, so cards of equal width that already made
// room keep their places.
void MeldArea::RebuildMeldLayout() {
    if (transform()->childCount() == 0) return;
    const float w = CardWidth(nullptr);
    const auto groups = GroupByMeld();
    float x = w * 0.5f;
    int counter = 0;
    const float step = std::max(m_CardSpacing, 1.0f);
    const float gap = static_cast<float>(std::max(m_PeiziOffset, 0));
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        for (Card* c : groups[gi].second) {
            engine::Tweens::Move(c->transform(), transform()->TransformPoint({x * m_CardScale, 0, 0}), Constants::QUICK_ANIM_TIME);
            c->transform()->SetSiblingIndex(counter);
            ++counter;
            x += step;
        }
        if (gi + 1 < groups.size()) x += gap;
    }
}

void MeldArea::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    CardsArea::ReadProperties(p, ctx);
    props::ReadRef<engine::Transform>(p, "m_CardMoveHolder", ctx, m_CardMoveHolder);
}

void MeldArea::RemapReferences(const engine::ReferenceMap& map) { map.RemapInPlace(m_CardMoveHolder); }

}  // namespace gin
