#pragma once
// The gameplay shell (`TMonoSingleton<GameplayMgr>`): turns a started application into a running
// game. `InitGameplay`, called once by the start-up chain, creates the player-data owner
// (`PlayerInfoMgr`: load and auto-save), restores the double-experience activity, starts the game
// clocks (the 60 s save-and-daily-reset record, the 1 s level time, the 1 s activity check),
// listens for pause, focus, quit, day change and game speed, and opens the match table two
// seconds later. Main thread only: engine callbacks, the event bus, the framework timer.
//
// The table settings are player preferences read at every access and written at once, so a
// change from the settings panel reaches the next read without a cache.
//
// The match driver, the meta managers and the network watcher lie above this library; the
// start-up wires them through `hooks` (an unset hook is skipped).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/DateTime.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/scene/MonoSingleton.h"

namespace vantor {
class AbstractPanel;
class ResLoader;
}  // namespace vantor

namespace gin {

class GameData;

// The owner of the saved player data: constructing one loads it (or creates it empty) and
// enables the auto-save (every 60 s of real time, on pause and on quit). Every persisted record
// is bound to the one shared dirty recorder, so marking any record dirty marks the whole file.
class PlayerInfoMgr : public vantor::DataClassHandler<GameData> {
public:
    PlayerInfoMgr();
    static vantor::EventSystem& itemEventSystem();
    static vantor::DataDirtyRecorder& dataDirtyRecorder();
};

class GameplayMgr : public vantor::TMonoSingleton<GameplayMgr> {
public:
    static constexpr vantor::TMonoSingletonAttribute kMonoSingletonAttribute{"[Game]/GameplayMgr"};

    static constexpr const char* kTargetMatchScoreKey = "TargetMatchScore";
    static constexpr const char* kTargetDeadWoodSortKey = "TargetDeadwoodSort";
    static constexpr const char* kSequenceHorizontalPositionKey = "SequenceHorizontalPosition";
    static constexpr const char* kUseClickToDiscardKey = "UseClickToDiscard";
    static constexpr const char* kEnableMeldHighlightKey = "EnableMeldHighlight";
    static constexpr const char* kBuzzStateKey = "BuzzState";
    static constexpr const char* kFirstInstallKey = "c_first_install";
    static constexpr const char* kInstallDateKey = "USER_INSTALL_DATE_KEY";
    static constexpr const char* kNewUserKey = "USER_VALUE_NEW_USER_KEY";
    static constexpr const char* kActivityActiveKey = "DoubleExpRankActivityActive";
    static constexpr const char* kActivityStartTimeKey = "DoubleExpRankActivityStartTime";
    static constexpr const char* kActivityDurationKey = "DoubleExpRankActivityDuration";
    static constexpr const char* kActivityFirstKey = "DoubleExpRankActivityActiveFIRST";
    static constexpr const char* kActivityTimesKey = "DoubleExpRankActivityActiveTimesNum";
    static constexpr const char* kAutoOpenedKey = "TodayDoubleExpRankActivityAutoOpened";
    static constexpr const char* kVideoOpenedKey = "TodayDoubleExpRankActivityVideoOpened";
    static constexpr const char* kNeedShowADPanelKey = "DoubleExpRankNeedShowADPanel";
    static constexpr const char* kNeedShowPopHintKey = "DoubleExpRankNeedShowPopHint";
    static constexpr const char* kLifetimeFirstCompletedKey = "DoubleExpRankLifetimeFirstCompleted";

    // What lies above this library, wired by the start-up.
    struct Hooks {
        std::function<void()> createNetworkWatcher;  // NetworkCheckController
        std::function<void()> initTheme;             // ThemeMgr.Init
        std::function<void()> initMatch;             // GinGameManager.Init, then GinPlayerManager
        std::function<void()> initMeta;              // red dots, tasks, achievements, day streak
        std::function<void()> saveRunningMatch;      // GinGameManager.SaveGameState
        std::function<void(bool on)> meldHighlight;  // highlight on, or clear it
        // The gaming panel's open callback (none when it could not open), after the panels under
        // the logo panel were closed.
        std::function<void(vantor::AbstractPanel* panel)> tableOpened;
        // The activity started: the open gaming panel's UpdateActivityShow, then CheckActivityGuideShow.
        std::function<void()> activityStarted;
        // A loading step ("InitLocalConfig", "StartGameplay", ...).
        std::function<void(const std::string& step)> loadingStep;
    };
    static Hooks& hooks();

    // Seconds between start-up and opening the table (2; the start-up benchmark sets 0).
    static inline float s_OpenTableDelay = 2.0f;

    void InitGameplay();
    bool gameplayInitialised() const { return m_Initialised; }

    // ---- settings ----
    bool isPlaying() const { return m_IsPlaying; }
    void set_isPlaying(bool playing) { m_IsPlaying = playing; }
    bool isMusicEnable() const;
    void set_isMusicEnable(bool enable);
    bool isVibration() const;
    void set_isVibration(bool on);
    // Points that win a match (100 by default); stored as is.
    static int TargetMatchScore();
    static void set_TargetMatchScore(int points);
    // Deadwood sort order: 1 by values (the default), 2 by suits; stored as is.
    static int TargetDeadWoodSort();
    static void set_TargetDeadWoodSort(int value);
    // Which side of the fan the melds go: 0 left (the default), 1 right; stored as is.
    static int sequenceHorizontalPosition();
    static void set_sequenceHorizontalPosition(int value);
    // Tap to discard. Stored inverted: 0 (or no value) means on, so a fresh installation taps.
    bool UseClickToDiscard() const;
    void set_UseClickToDiscard(bool use);
    // The meld highlight: on only when the stored value is exactly 1; switching asks the match
    // driver to highlight or clear.
    bool EnableMeldHighlight() const;
    void set_EnableMeldHighlight(bool on);

    void SetGamePauseState(bool pause) { gamePause = pause; }
    void PlayBGM(const std::string& name, float volume);
    void CheckTimeReward(bool isPauseCheck);

    bool isCheat = false;
    // The game speed; the engine's time scale equals it outside the deal.
    float gameSpeed = 1.0f;
    bool gamePause = false;

    // ---- the double-experience activity ----
    bool IsDoubleExpRankActivityActive();
    int GetDoubleExpRankActivityRemainingTime();
    // Starts the activity automatically when its conditions hold; true when nothing started
    // (already running, or the conditions do not hold), false when it started now.
    bool CheckDoubleExpRankStart();
    void StartDoubleExpRankActivity(bool isAutoStart);
    bool TryStartActivityByVideo();
    bool CheckAutoStartCondition();
    bool CheckVideoStartCondition();
    static bool IsNewUser();
    static bool IsDoubleExpRankLevelGet();
    static bool IsFirstDayUser();
    static bool HasAutoActivityUsedToday();
    static bool HasVideoActivityUsedToday();
    void ForeceSetDoubleExpRankActivityStartTime(engine::DateTime start) { m_DoubleExpRankActivityStartTime = start; }
    void RestoreDoubleExpRankActivityState();
    int currentActivityDuration() const { return m_CurrentActivityDuration; }
    engine::DateTime activityStartTime() const { return m_DoubleExpRankActivityStartTime; }

    // ---- the clocks and handlers (public for the tests that drive them) ----
    void OnGameTimeRecord();
    void OnGamePauseChange(int key, const vantor::EventParams& args);
    void OnGameFocusChange(int key, const vantor::EventParams& args);
    void OnGameQuit(int key, const vantor::EventParams& args);
    void OnDateUpdate(int key, const vantor::EventParams& args);
    void OnGameSpeedChange(int key, const vantor::EventParams& args);
    void OnAdsInitSuccess(int key, const vantor::EventParams& args);
    void OnFirebaseRemoteFinish(int key, const vantor::EventParams& args);
    int gameplayTimerId() const { return m_GameplayTimer; }

protected:
    void OnDestroy() override;

private:
    void StartGameplay();
    void StartTimeRecord();
    void GameTimeRoutine();
    void OpenHomeScene();
    void EndActivity();
    static void Step(const std::string& step);

    vantor::ResLoader* m_Loader = nullptr;
    int m_GameplayTimer = 0;
    bool m_IsPlaying = true;
    bool _isFirebaseRemoteFinish = false;
    bool m_Initialised = false;
    engine::DateTime m_DoubleExpRankActivityStartTime;
    bool m_IsDoubleExpRankActivityActive = false;
    int m_CurrentActivityDuration = 0;
};

}  // namespace gin
