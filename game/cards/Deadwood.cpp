/*
 * Keeps the deadwood count, its text and the knock button in step with the hand. A refresh sums
 * the cards not marked as melded, asks the hand for its knock analysis and, for a human player,
 * passes the outcome to the button. Init hooks that refresh to the hand's position callback, so
 * the hand reference must be set before it. The end-of-round animation reuses the same counter and
 * text, counting up from zero card by card.
 */
#include "game/cards/Deadwood.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "framework/res/LanguageTable.h"
#include "game/cards/Card.h"
#include "game/rules/Constants.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TemplateProps.h"

namespace gin {

namespace {
engine::Delegate<void()> RefreshDelegate(Deadwood* d) {
    return engine::Delegate<void()>(d, &Deadwood::RefreshDeadwoodPoints);
}
}  // namespace

// Null when the reference is empty or its component does not implement IKnockButton, so callers
// test the result.
IKnockButton* Deadwood::m_WinGameBtn() const { return dynamic_cast<IKnockButton*>(m_WinGameBtnRef.get()); }

void Deadwood::Init() {
    if (m_IsInitialized) return;
    if (IKnockButton* btn = m_WinGameBtn()) {
        btn->Init();
        btn->ShowKnockBtn(false, 999, WinType::Knock, false);
    }
    if (Hand* hand = m_Hand.get()) {
        // Both calls build the delegate from the same object and method, so removing it first
        // keeps a single subscription.
        hand->OnCardsPositionRefreshCB.Remove(RefreshDelegate(this));
        hand->OnCardsPositionRefreshCB.Add(RefreshDelegate(this));
    }
    RegisterResetable();
    m_IsInitialized = true;
}

void Deadwood::RefreshDeadwoodPoints() {
    Hand* hand = m_Hand.get();
    // Without a hand or an owner the previous count, text and button state stay as they are.
    if (!hand || !hand->playerOfThisHand()) return;
    const std::vector<Card*> cards = hand->GetCardsFromZone();
    int points = 0;
    for (Card* c : cards)
        if (!c->inSequence()) points += c->GetCardPointsValue();
    deadwoodPoints = points;
    RefreshDeadwoodText();
    // The check must stay the left operand: it also updates canWin and m_CurrentWinType, which a
    // short circuit on the card count would leave stale for the button call below.
    const bool state =
        CheckIfKnockIsAvailable() && static_cast<int>(cards.size()) == Constants::MAX_CARDS_ON_HAND;
    // True only on the refresh where the knock becomes available; while it stays available the
    // last state is already true.
    const bool isNewOpportunity = state && !m_LastKnockState;
    if (hand->playerOfThisHand()->IsAIPlayer()) return;
    if (IKnockButton* btn = m_WinGameBtn()) btn->ShowKnockBtn(state, deadwoodPoints, m_CurrentWinType, isNewOpportunity);
    m_LastKnockState = state;
}

void Deadwood::RefreshDeadwoodText() {
    if (engine::Text* t = deadwoodStatusTxt.get())
        t->set_text(vantor::TDLanguageTable::GetFormat(kDeadwoodTextKey, deadwoodPoints, Constants::POINTS_REQUIRED_TO_KNOCK));
}

bool Deadwood::CheckIfKnockIsAvailable() {
    Hand* hand = m_Hand.get();
    if (!hand || !hand->playerOfThisHand()) return false;
    m_LastAnalysis = hand->AnalyseKnock();
    const WinType w = m_LastAnalysis.winType;
    if (!hand->playerOfThisHand()->IsAIPlayer())
        if (IKnockButton* btn = m_WinGameBtn()) btn->SetWinType(w, m_LastAnalysis.knockScore);
    m_CurrentWinType = w;
    // canWin holds the verdict on the cards alone; the returned value also needs the driver to
    // confirm the player and the remaining time.
    canWin = m_LastAnalysis.canWin;
    ITableDriver* driver = ITableDriver::Current();
    return canWin && driver && driver->IsThisGamePlayerAndTimeIsNotOver();
}

WinType Deadwood::GetWinType() const {
    Hand* hand = m_Hand.get();
    return hand ? hand->AnalyseKnock().winType : WinType::Knock;
}

int Deadwood::GetDeadwoodScore() {
    RefreshDeadwoodPoints();
    return deadwoodPoints;
}

// The count is zeroed first because the refresh returns early for a hand without an owner, and
// would then leave the old points.
void Deadwood::ResetState() {
    deadwoodPoints = 0;
    if (IKnockButton* btn = m_WinGameBtn()) btn->ResetKnockOpportunityCount();
    RefreshDeadwoodPoints();
}

void Deadwood::RegisterResetable() {
    if (ITableDriver* driver = ITableDriver::Current()) driver->RegisterResettable(this);
}

void Deadwood::RunDeadwoodPointsAnimation() { pointsAnimation = StartCoroutine(PointsAnimation()); }

bool Deadwood::isAnimationRunning() const {
    return pointsAnimation && engine::CoroutineScheduler::Get().IsRunning(pointsAnimation.id());
}

engine::Routine Deadwood::PointsAnimation() {
    scoreAnimations.clear();
    // The cards are kept as Refs because one may be destroyed during the waits below. With loose
    // cards worth 10 and 4, the text reads 10 and then 14.
    std::vector<engine::Ref<Card>> cards;
    if (Hand* hand = m_Hand.get())
        for (Card* c : hand->GetCardsFromZone()) cards.emplace_back(c);
    deadwoodPoints = 0;
    for (auto& ref : cards) {
        Card* card = ref.get();
        if (!card || card->inSequence()) continue;
        const int points = card->GetCardPointsValue();
        deadwoodPoints += points;
        if (engine::GameObject* prefab = m_ScorePrefab.get()) {
            engine::GameObject* label = engine::Instantiate(prefab, card->transform(), false);
            if (label) {
                label->transform()->set_position(card->transform()->position());
                label->transform()->set_rotation(card->transform()->rotation());
                label->SetActive(true);
                if (IScoreLabel* score = label->GetComponent<IScoreLabel>()) score->SetScore(points);
                scoreAnimations.emplace_back(label);
            }
        }
        RefreshDeadwoodText();
        co_await engine::WaitForSeconds(Constants::delayBetweenDeadwoodCardAnim);
    }
    OnDeadwoodAnimationFinishedCB.Invoke();
}

// A stopped routine does not reach OnDeadwoodAnimationFinishedCB. The list keeps its emptied
// entries until the next animation clears it.
void Deadwood::StopDeadwoodScoreAnimation() {
    if (pointsAnimation) StopCoroutine(pointsAnimation);
    pointsAnimation = {};
    for (auto& label : scoreAnimations)
        if (engine::GameObject* go = label.get()) engine::Object::Destroy(go);
}

void Deadwood::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Text>(p, "deadwoodStatusTxt", ctx, deadwoodStatusTxt);
    props::ReadRef<Hand>(p, "m_Hand", ctx, m_Hand);
    props::ReadRef<engine::Component>(p, "m_WinGameBtn", ctx, m_WinGameBtnRef);
    if (m_WinGameBtnRef && !m_WinGameBtn()) ctx.Fail("property \"m_WinGameBtn\" names a component that is no knock button");
    props::ReadRef<engine::GameObject>(p, "m_ScorePrefab", ctx, m_ScorePrefab);
}

void Deadwood::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(deadwoodStatusTxt);
    map.RemapInPlace(m_Hand);
    map.RemapInPlace(m_WinGameBtnRef);
    map.RemapInPlace(m_ScorePrefab);
}

}  // namespace gin
