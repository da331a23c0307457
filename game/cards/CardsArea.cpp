/*
 * Flies cards into a row and resumes the waiting routine when the last one has landed. FlyIn first
 * lets the area prepare through BeforeAnimatingCardsToArea, then asks CalculateCardPosInternal for
 * each target, so an override may reorder the list or resize the row before positions are taken.
 * DeadwoodArea uses both hooks, and after the flight it counts the points and shows or hides its
 * frame.
 */
#include "game/cards/CardsArea.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/AnimationExtension.h"
#include "game/cards/Card.h"
#include "game/cards/CardsExtensions.h"
#include "game/cards/CardsHolder.h"
#include "game/rules/Constants.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TableSequence.h"
#include "game/cards/TemplateProps.h"

namespace gin {

namespace {
// A transform that is not a RectTransform, or is null, yields the fallback.
float RectWidth(const engine::Transform* t, float fallback) {
    if (auto* rt = dynamic_cast<const engine::RectTransform*>(t)) return rt->rect().width;
    return fallback;
}
}  // namespace

// ---- CardsArea ----

engine::Vector3 CardsArea::CalculateCardPosInternal(int childNo, float cardSize, float totalOffset) {
    // The local x of the card's centre, before it is made a world position. With scale 1, spacing
    // 55 and width 100, child 3 with an offset of 40 lies at 50 + 165 + 40 = 255.
    const float x = m_CardScale * (cardSize * 0.5f + m_CardSpacing * static_cast<float>(childNo) + totalOffset);
    return transform()->TransformPoint({x, 0, 0});
}

void CardsArea::BeforeAnimatingCardsToArea(std::vector<Card*>&) {}

void CardsArea::CardAnimationFinished(Card*) {}

engine::Routine CardsArea::AnimateCardsToAreaSimultaneously(std::vector<Card*> cards) { return FlyIn(std::move(cards)); }

// The routine takes the list by value, so the cards stay available in its frame while it is
// suspended. With an empty list it ends before the prepare hook runs.
engine::Routine CardsArea::FlyIn(std::vector<Card*> cards) {
    if (cards.empty()) co_return;
    BeforeAnimatingCardsToArea(cards);
    properChildrenOrder.clear();
    engine::Transform* layer = CardsHolder::cardHolder();
    auto inFlight = std::make_shared<int>(0);
    float offset = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        if (!card) continue;
        card->NormalColorCard();
        // A gap opens wherever the meld differs from that of the card before. Melds of three and
        // four cards give cards 0 to 2 offset 0 and cards 3 to 6 offset 40.
        if (i > 0 && cards.size() > 1 && cards[i - 1] && card->inSequence() != cards[i - 1]->inSequence())
            offset += static_cast<float>(m_PeiziOffset);
        const engine::Vector3 target =
            CalculateCardPosInternal(static_cast<int>(i), RectWidth(card->transform(), Constants::cardSize.x), offset);
        card->SetReverse(false);
        // The area is named as the destination's parent, while the card itself travels under the
        // shared layer, keeping its world position as it changes parent.
        card->cardDestination = CardDestination(transform(), target, 0.0f);
        card->transform()->SetParent(layer, true);
        // Counted before the flight starts, so the callback's decrement always has its matching
        // increment.
        ++*inFlight;
        // One-shot: takes itself off the card when the card has landed.
        auto key = std::make_shared<char>();
        engine::Ref<Card> cardRef(card);
        engine::Ref<CardsArea> self(this);
        // The key's address tells this card's callback from those of the other cards, so
        // unregistering takes off just this one. The capture keeps the key alive for as long as
        // the callback exists. The counter goes down even when the card or the area is gone,
        // otherwise the wait below would never end.
        auto cb = engine::Delegate<void()>::Bind(this, key.get(), [cardRef, self, inFlight, key] {
            Card* c = cardRef.get();
            if (c) c->UnregisterAction(engine::Delegate<void()>::Bind(self.get(), key.get(), [] {}));
            if (CardsArea* a = self.get()) a->CardAnimationFinished(c);
            --*inFlight;
        });
        card->RegisterAction(cb);
        card->MoveCard(kFlightTime, false, false);
        // The card is a child of the layer during the flight, so the row's scale is multiplied by
        // the layer's.
        const float scale = (layer ? layer->localScale().x : 1.0f) * m_CardScale;
        engine::Tweens::Scale(card->transform(), scale, Constants::QUICK_ANIM_TIME);
        properChildrenOrder.emplace_back(card->transform());
    }
    // A raw pointer into this frame's counter: GCC 12 destroys non-trivial captures of a
    // temporary inside a co_await expression twice.
    const int* pending = inFlight.get();
    co_await engine::WaitUntil([pending] { return *pending <= 0; });
    // Must follow the wait: cards still in flight are not yet children of the area and would be
    // skipped.
    SetChildrenCorrectOrder();
}

std::vector<Card*> CardsArea::GetMyCards() const {
    std::vector<Card*> out;
    // Passing false leaves out inactive objects; returning true keeps the walk going.
    gameObject()->VisitTree(false, [&](const engine::GameObject* go) {
        if (Card* c = go->GetComponent<Card>()) out.push_back(c);
        return true;
    });
    return out;
}

void CardsArea::ReorderChildren() {
    float offset = 0;
    int i = 0;
    for (engine::Transform* child : transform()->children()) {
        const float w = RectWidth(child, Constants::cardSize.x);
        engine::Tweens::Move(child, CalculateCardPosInternal(i, w, offset), Constants::QUICK_ANIM_TIME);
        // A child wider than the standard card pushes the later ones along by the excess: 20 units
        // wider means 20 more offset, which the base position formula then scales.
        offset += w - Constants::cardSize.x;
        ++i;
    }
}

void CardsArea::SetChildrenCorrectOrder() {
    // Moving each card to the end in list order leaves them in exactly that order, whichever
    // landed first. Cards that have since gone to another parent are left alone.
    for (auto& t : properChildrenOrder)
        if (engine::Transform* tr = t.get(); tr && tr->parent() == transform()) tr->SetAsLastSibling();
}

void CardsArea::ReadProperties(const nlohmann::json& p, engine::TemplateContext&) {
    props::Read(p, "m_CardScale", m_CardScale);
    props::Read(p, "m_PeiziOffset", m_PeiziOffset);
    props::Read(p, "m_CardSpacing", m_CardSpacing);
}

// ---- DeadwoodArea ----

void DeadwoodArea::Init() {
    if (m_IsInitialized) return;
    m_Rect = dynamic_cast<engine::RectTransform*>(transform());
    m_IsInitialized = true;
}

// Null when no ball is set or the component is not a score label; CalculateDeadwood then just
// returns the sum.
IScoreLabel* DeadwoodArea::GetScoreBall() const { return dynamic_cast<IScoreLabel*>(m_ScoreBall.get()); }

int DeadwoodArea::CalculateDeadwood() {
    int sum = 0;
    for (Card* c : GetMyCards()) sum += c->GetCardPointsValue();
    if (IScoreLabel* ball = GetScoreBall()) ball->SetScore(sum);
    return sum;
}

float DeadwoodArea::GetCardWidthScaled(float width, float cardScale) {
    // Negative widths count as 0 and the scale never drops below 0.01.
    return std::max(width, 0.0f) * std::max(cardScale, 0.01f);
}

void DeadwoodArea::UpdateAreaWidth(int count, float width) {
    engine::RectTransform* rt = m_Rect.get();
    if (!rt) return;
    float w = m_LeftPadding + m_RightPadding;
    // Neighbouring cards are one spacing apart and only the last adds its full width: three cards
    // of width 100 at scale 1 and spacing 55 need 110 + 100 = 210 plus padding. An empty row keeps
    // just its padding.
    if (count > 0) w += m_CardScale * m_CardSpacing * static_cast<float>(count - 1) + GetCardWidthScaled(width, m_CardScale);
    rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(w, 0.0f));
}

void DeadwoodArea::BeforeAnimatingCardsToArea(std::vector<Card*>& cards) {
    if (!m_Rect) m_Rect = dynamic_cast<engine::RectTransform*>(transform());
    if (cards.size() > 1) {
        // Orders cards by parent, then by place under it, so siblings 4, 1, 2 become 1, 2, 4.
        // Cards without a parent come first and null entries last.
        auto key = [](const Card* c) {
            if (!c) return std::pair<long long, int>(LLONG_MAX, INT_MAX);
            engine::Transform* parent = c->transform()->parent();
            return std::pair<long long, int>(parent ? parent->GetInstanceID() : LLONG_MIN, c->transform()->GetSiblingIndex());
        };
        std::stable_sort(cards.begin(), cards.end(), [&](const Card* a, const Card* b) { return key(a) < key(b); });
    }
    int already = 0;
    gameObject()->VisitTree(true, [&](const engine::GameObject* go) {
        if (go != gameObject() && go->GetComponent<Card>()) ++already;
        return true;
    });
    const float width = !cards.empty() && cards.front() ? RectWidth(cards.front()->transform(), Constants::cardSize.x)
                                                        : Constants::cardSize.x;
    // The width has to be set before FlyIn asks for positions, since those are measured from the
    // row's current rect.
    UpdateAreaWidth(already + static_cast<int>(cards.size()), width);
}

engine::Vector3 DeadwoodArea::CalculateCardPosInternal(int childNo, float cardSize, float) {
    if (!m_Rect) m_Rect = dynamic_cast<engine::RectTransform*>(transform());
    const float w = m_Rect ? m_Rect->rect().width : 0.0f;
    const float pivot = m_Rect ? m_Rect->pivot().x : 0.5f;
    // Subtracting width times pivot starts the count at the row's left edge. In a 210 wide row
    // with pivot 0.5, no padding and spacing 55, three cards of width 100 centre on -55, 0 and 55.
    // The meld offset is ignored here.
    const float x = GetCardWidthScaled(cardSize, m_CardScale) * 0.5f + m_LeftPadding - w * pivot +
                    m_CardSpacing * static_cast<float>(childNo) * m_CardScale;
    return transform()->TransformPoint({x, 0, 0});
}

engine::Routine DeadwoodArea::AnimateCardsToAreaSimultaneously(std::vector<Card*> cards) {
    return FlyInAndCount(std::move(cards));
}

engine::Routine DeadwoodArea::FlyInAndCount(std::vector<Card*> cards) {
    co_await FlyIn(std::move(cards));
    // Counted after the flight because the sum covers only cards already under the row. It also
    // runs for an empty list, for which FlyIn returns at once.
    const int points = CalculateDeadwood();
    engine::RectTransform* frame = m_Frame.get();
    if (!frame) co_return;
    if (points > 0) {
        auto* cg = frame->gameObject()->GetComponent<engine::CanvasGroup>();
        // Made transparent before activation, so the frame does not show at full strength before
        // the fade.
        if (cg) cg->set_alpha(0);
        frame->gameObject()->SetActive(true);
        if (cg) engine::Tweens::Fade(static_cast<engine::IAlphaAccess*>(cg), 1.0f, kFrameFadeTime);
        if (engine::RectTransform* rt = m_Rect.get())
            frame->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, rt->rect().width);
    } else {
        frame->gameObject()->SetActive(false);
    }
}

void DeadwoodArea::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    CardsArea::ReadProperties(p, ctx);
    props::Read(p, "m_LeftPadding", m_LeftPadding);
    props::Read(p, "m_RightPadding", m_RightPadding);
    props::ReadRef<engine::RectTransform>(p, "m_Frame", ctx, m_Frame);
    props::ReadRef<engine::Component>(p, "m_ScoreBall", ctx, m_ScoreBall);
    // The reference is stored as a plain component, so its type is checked here at load time;
    // leaving it unset is allowed.
    if (m_ScoreBall && !GetScoreBall()) ctx.Fail("property \"m_ScoreBall\" names a component that shows no score");
}

void DeadwoodArea::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_Frame);
    map.RemapInPlace(m_ScoreBall);
}

}  // namespace gin
