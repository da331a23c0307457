#pragma once
// The deadwood counter that sits on each hand: the points of the hand's cards in no meld after the
// last meld search, the "DeadwoodPoints" text, whether the hand may end the round now and how
// (knock, gin or big gin, decided over the best discard the hand is allowed to make), the human's
// knock button, and the end-of-round animation that labels each deadwood card with its points.
// It never searches melds itself; it reads the marks the last search left on the cards.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/cards/DeadwoodRules.h"
#include "game/rules/Enums.h"
#include "game/cards/IResettable.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gin {

class Hand;
class IKnockButton;
class IScoreLabel;

class Deadwood : public engine::MonoBehaviour, public IResettable {
    ENGINE_COMPONENT(Deadwood)
public:
    static constexpr const char* kDeadwoodTextKey = "DeadwoodPoints";

    // Scene references: the text (may be absent), the hand, the knock button, the score label
    // template (its object carries an IScoreLabel, normally a ScoreAnimation).
    engine::Ref<engine::Text> deadwoodStatusTxt;
    engine::Ref<Hand> m_Hand;
    // The knock button: a component implementing IKnockButton (normally the WinGameButton).
    IKnockButton* m_WinGameBtn() const;
    void set_WinGameBtn(engine::Component* button) { m_WinGameBtnRef = button; }
    engine::Ref<engine::GameObject> m_ScorePrefab;

    // Runs when the score animation has labelled the last card.
    engine::MulticastDelegate<void()> OnDeadwoodAnimationFinishedCB;
    int deadwoodPoints = 0;
    // The hand may end the round now (computed for either hand; the AI reads it).
    bool canWin = false;
    // The labels of the running score animation.
    std::vector<engine::Ref<engine::GameObject>> scoreAnimations;

    void Init();
    void RefreshDeadwoodPoints();
    void RefreshDeadwoodText();
    // Knock availability; also prepares the button for the win type and knock score.
    bool CheckIfKnockIsAvailable();
    // The win type over the best allowed discard of the hand's cards as they are now.
    WinType GetWinType() const;
    int GetDeadwoodScore();
    bool PlayerCanWinNow() const { return canWin; }
    // The last check's full result: win type, knock score and the card a declaration throws.
    const KnockAnalysis& lastKnockAnalysis() const { return m_LastAnalysis; }
    bool lastKnockState() const { return m_LastKnockState; }

    void ResetState() override;
    void RegisterResetable() override;

    void RunDeadwoodPointsAnimation();
    void StopDeadwoodScoreAnimation();
    bool isAnimationRunning() const;

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine PointsAnimation();

    bool m_IsInitialized = false;
    WinType m_CurrentWinType = WinType::Knock;
    bool m_LastKnockState = false;
    KnockAnalysis m_LastAnalysis;
    engine::Coroutine pointsAnimation;
    engine::Ref<engine::Component> m_WinGameBtnRef;
};

}  // namespace gin
