#pragma once
// A seat's widget at the table (`PlayerUI`): score text, avatar, current-turn marker, speech
// bubble, emoji and the seat's turn timer bar (`TurnTimer`, 3 s, running only on the opponent's
// seat). `AvatarLoader` loads the head portraits. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "framework/core/events/EventSystem.h"
#include "game/match/SeatWidget.h"
#include "game/rules/GinRummyTimer.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class SkeletonGraphic;
class Slider;
class Text;
struct Sprite;
}  // namespace engine

namespace gin {

class TurnTimer : public engine::MonoBehaviour {
    ENGINE_COMPONENT(TurnTimer)
public:
    static constexpr float kTurnSeconds = 3.0f;
    // The ending warning fires this many seconds before the time is up (below the start, so it
    // comes near the end of a run and not on its first frame).
    static constexpr float kEndingThreshold = 1.0f;
    static constexpr float kFadeTime = 0.25f;

    std::function<void()> OnTimerFinishedCB;
    std::function<void()> OnTimerIsEndingCB;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Image> m_SliderFill;

    // Once: the seat kind, the slider's range, the fill colour, hidden; every timer stops when a
    // match finishes (the handler goes again when the timer is destroyed).
    void Init(bool isPlayerTimer);
    void StartTimer();
    void StopTimer();
    // The opponent's timer has run out.
    bool TimeIsOver() const { return !m_IsPlayerTimer && m_Timer <= 0.0f; }

    float remaining() const { return m_Timer; }
    bool isRunning() const { return m_IsTimerRunning; }
    bool isEnding() const { return m_IsTimerEnding; }
    bool isInitialized() const { return m_IsInitialized; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Fade(float alpha);

    float m_Timer = 0.0f;
    bool m_IsTimerRunning = false;
    bool m_IsTimerEnding = false;
    engine::Color m_FillColor = engine::Color::white();
    bool m_IsInitialized = false;
    bool m_IsPlayerTimer = false;
    bool m_FinishSubscribed = false;
    GinRummyTimer m_EndingRearm;
};

class AvatarLoader {
public:
    // The packaged sprite "Heads/head<id>", or null when there is none.
    static std::shared_ptr<engine::Sprite> LoadAvatar(int avatarID);
};

class PlayerUI : public engine::MonoBehaviour, public ISeatWidget {
    ENGINE_COMPONENT(PlayerUI)
public:
    engine::Ref<engine::Image> m_PlayerAvatar;
    engine::Ref<engine::Text> m_ScoreText;
    engine::Ref<TurnTimer> m_TurnTimer;
    engine::Ref<engine::GameObject> m_CurrentTurnIndicator;
    engine::Ref<engine::GameObject> m_ObjBubbleTemplate;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::SkeletonGraphic> emoji;
    int score = 0;

    engine::Image* PlayerAvatar() const { return m_PlayerAvatar.get(); }
    engine::Text* ScoreText() const { return m_ScoreText.get(); }

    // Once only: the seat kind, the timer, the score text; the human's seat follows head changes.
    void Init(bool isPlayerUI);
    void ResetUI(std::function<void()> timerAction) override;
    void RegisterTimerIsEndingAction(std::function<void()> timerAction) override;
    // The score in decimal, while the match driver has a match target.
    void RefreshScoreText() override;
    void AddScore(int scoreToSet, bool showNow) override;
    void ResetScore() override;
    int GetScore() const override { return score; }
    void SetCurrentTurn(bool isCurrentTurn) override;
    // The seat shows no name.
    void RefreshPlayerName(const std::string&) override {}
    void RefreshAvatar(int avatarID) override;
    void StartTimer() override;
    void StopTimer() override;
    bool TimeIsOver() const override;

    void ShowBubble(const std::string& message, float duration) override;
    // Nothing while the emoji switch is off.
    void ShowEmoji(const std::string& emojiName, bool isBot, float duration);
    // A random number of the list as skin "bot_<n>"; the number shown, or -1 (emoji off, empty list).
    int ShowEmoji(const std::vector<int>& emojiNames, bool isBot, float duration);

    bool isPlayerUI() const { return m_IsPlayerUI; }
    bool isInitialized() const { return m_IsInitialized; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnDestroy() override;

private:
    TurnTimer* Timer();
    void PlayEmoji(const std::string& skin, bool isBot, float duration);
    void OnHeadChanged(int key, const vantor::EventParams& args);

    bool m_IsInitialized = false;
    bool m_IsPlayerUI = false;
    bool m_HeadSubscribed = false;
    engine::Coroutine m_EmojiHideCall;
};

}  // namespace gin
