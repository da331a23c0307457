/*
 * Runs the game's shell: it loads the player data, starts the subsystems in a fixed order, opens
 * the first panels and then reacts to engine events and timers. InitGameplay comes first and leads
 * into StartGameplay, since the handlers work on the GameData that the player-data owner
 * publishes. Layers above are reached through one shared set of optional hooks. Settings live in
 * PlayerPrefs. The double-experience activity is kept both in members and in PlayerPrefs, so that
 * a restart can resume it or settle one that ran out meanwhile.
 */
#include "game/data/GameplayMgr.h"

#include <exception>
#include <memory>

#include "engine/base/PlatformLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/extensions/CustomExtensions.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/core/scene/SceneExtensions.h"
#include "framework/core/time/Timer.h"
#include "framework/res/ResLoader.h"
#include "framework/sdk/ads/AdsMgr.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/Widgets.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/UIID.h"
#include "game/data/UserValueJudgeUtil.h"

namespace gin {

using engine::PlayerPrefs;

namespace {

// The once-a-day rules compare this text for equality, so a limit lifts when the date changes,
// with no reset step.
std::string Today() { return engine::WallClock::Now().ToString("yyyy-MM-dd"); }

// Milliseconds from 1970-01-01 00:00 to a local wall-clock time, and back.
int64_t LocalStampMs(const engine::DateTime& local) {
    // The local clock reading is counted as it stands, with no time zone conversion, so the result
    // is not a UTC Unix time and must be read back with FromLocalStampMs. One second past local
    // midnight of 1970-01-01 gives 1000. Ticks below a millisecond are dropped.
    return (local.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}
engine::DateTime FromLocalStampMs(int64_t ms) {
    return engine::DateTime::FromTicks(engine::DateTime::UnixEpochTicks + ms * engine::TimeSpan::TicksPerMillisecond,
                                       engine::DateTimeKind::Local);
}

// Whole seconds of wall-clock time, with the fraction cut off: 59.9 seconds count as 59. Time
// during which the game was closed counts too.
int64_t ElapsedSeconds(const engine::DateTime& since) {
    return (engine::WallClock::Now().Ticks() - since.Ticks()) / engine::TimeSpan::TicksPerSecond;
}

// For hooks without arguments; an unset hook is skipped, so a layer that is not wired does not
// stop the shell.
template <class F>
void Call(const F& hook) {
    if (hook) hook();
}

}  // namespace

// ---- the player-data owner ------------------------------------------------------------------------

PlayerInfoMgr::PlayerInfoMgr() {
    (void)itemEventSystem();
    (void)dataDirtyRecorder();
    // Load comes before SetCurrent, so what other code gets from GameData::Current() has already
    // been through loading.
    Load();
    GameData::SetCurrent(data());
    EnableAutoSave();
}

vantor::EventSystem& PlayerInfoMgr::itemEventSystem() {
    static vantor::EventSystem bus;
    return bus;
}

vantor::DataDirtyRecorder& PlayerInfoMgr::dataDirtyRecorder() { return *PlayerDataRecorder(); }

// ---- the shell ------------------------------------------------------------------------------------

GameplayMgr::Hooks& GameplayMgr::hooks() {
    // One set serves all instances and is created on first use, so hooks can be wired before a
    // GameplayMgr exists.
    static Hooks h;
    return h;
}

void GameplayMgr::Step(const std::string& step) {
    vantor::CustomDataAnalysisTools::Report_game_step(step);
    if (hooks().loadingStep) hooks().loadingStep(step);
}

void GameplayMgr::InitGameplay() {
    if (m_Initialised) return;
    m_Initialised = true;
    // Kept for the rest of the run: its auto-save registrations point at it.
    static std::unique_ptr<PlayerInfoMgr> owner;
    // The owner is static while m_Initialised belongs to the instance, so a second GameplayMgr can
    // find an earlier owner here. Resetting first destroys that one before the new one loads; a
    // plain assignment would have both alive for a moment.
    owner.reset();
    owner = std::make_unique<PlayerInfoMgr>();
    m_Loader = vantor::ResLoader::Allocate("GameplayMgr");
    vantor::AdsPlayMgr::S().RegisterIPUEvent();
    // A failure while restoring the activity must not stop start-up: it is reported, the activity
    // stays off and the game goes on.
    try {
        RestoreDoubleExpRankActivityState();
    } catch (const std::exception& ex) {
        m_IsDoubleExpRankActivityActive = false;
        vantor::CustomDataAnalysisTools::Report_game_step(std::string("RestoreDoubleExpRankActivityState error: ") + ex.what());
    }
    // The result is dropped on purpose. The call is made for its side effect of ending the
    // activity once its time is up, even when nobody asks for the remaining time.
    vantor::Timer::S()->Post2Really([this](int) { GetDoubleExpRankActivityRemainingTime(); }, 1.0f, -1);
    Step("InitLocalConfig");
    Step("StartGameplay");
    StartGameplay();
}

// Reached once per instance, through the guard in InitGameplay. The order counts: event handlers
// are registered first, then the theme, match and meta hooks run, and only then is the home scene
// requested.
void GameplayMgr::StartGameplay() {
    // The first run only leaves its mark; the network watcher is created from the second run on.
    if (PlayerPrefs::GetInt(kFirstInstallKey, 0) != 0) Call(hooks().createNetworkWatcher);
    else PlayerPrefs::SetInt(kFirstInstallKey, 1);
    vantor::UMPMgr::ShowPrivacyOptionsForm();

    auto& bus = vantor::EventSystem::S();
    bus.Register(vantor::EngineEventID::OnApplicationPauseChange, vantor::OnEvent(this, &GameplayMgr::OnGamePauseChange));
    bus.Register(vantor::EngineEventID::OnApplicationFocusChange, vantor::OnEvent(this, &GameplayMgr::OnGameFocusChange));
    bus.Register(vantor::EngineEventID::OnApplicationQuit, vantor::OnEvent(this, &GameplayMgr::OnGameQuit));
    bus.Register(vantor::EngineEventID::OnDateUpdate, vantor::OnEvent(this, &GameplayMgr::OnDateUpdate));
    bus.Register(vantor::EventID::OnGameSpeedChange, vantor::OnEvent(this, &GameplayMgr::OnGameSpeedChange));

    Call(hooks().initTheme);
    Step("GinGameManager Init");
    Step("GinPlayerManager Init");
    Call(hooks().initMatch);
    StartTimeRecord();
    vantor::SoundButton::set_defaultClickSound("Button_Click");
    Step("RedDotMgr");
    Step("TaskEventMgr");
    Step("DailyTaskMgr");
    Step("AchievementMgr");
    Call(hooks().initMeta);
    OpenHomeScene();
    Step("OpenHomeScene");
    if (!vantor::AdsMgr::S().m_IsDataInit)
        bus.Register(vantor::SDKEventID::OnAdsConfigSuccess, vantor::OnEvent(this, &GameplayMgr::OnAdsInitSuccess));
    Step("ChangeInterConfig");
    UserValueJudgeUtil::S().ChangeInterConfig(true);
    // If the remote configuration is already there, its finish event may have passed, so the
    // handler is called directly; otherwise it waits for the event.
    if (ClientRemoteConfigMgr::S().getRemoteSuccess()) {
        Step("ClientRemoteConfigMgr.S.getRemoteSuccess");
        OnFirebaseRemoteFinish(0, {});
    } else {
        bus.Register(vantor::SDKEventID::OnFirebaseRemoteFinish, vantor::OnEvent(this, &GameplayMgr::OnFirebaseRemoteFinish));
    }
    engine::PlatformLog::Info("GameTimeRoutine");
    GameTimeRoutine();
    engine::PlatformLog::Info("OnGameSpeedChange");
    // Called by hand to apply the saved speed setting at start, without waiting for a change
    // event.
    OnGameSpeedChange(0, {});
}

// Opening is put off by s_OpenTableDelay. The UI manager is therefore looked up when the delayed
// code runs, and again in the panel callback, as it may be null at either time.
void GameplayMgr::OpenHomeScene() {
    auto open = [] {
        vantor::UIMgr* ui = vantor::UIMgr::S();
        if (!ui) return;
        ui->OpenPanel(UIID::GamingPanel, vantor::Run<vantor::AbstractPanel*>([](vantor::AbstractPanel* panel) {
                          // The logo is closed from the gaming panel's callback rather than before
                          // the request, so it stays up until that panel is handed over.
                          if (vantor::UIMgr* u = vantor::UIMgr::S()) u->ClosePanelAsUIID(UIID::LogoPanel);
                          if (hooks().tableOpened) hooks().tableOpened(panel);
                      }));
        ui->OpenPanel(UIID::UITopPanel);
    };
    vantor::CustomExtensions::CallWithDelay(this, open, s_OpenTableDelay);
}

void GameplayMgr::OnDestroy() {
    if (m_Loader) {
        // The pointer is cleared after recycling, so a second call does not give the same loader
        // back twice.
        m_Loader->Recycle2Cache();
        m_Loader = nullptr;
    }
}

// ---- handlers -------------------------------------------------------------------------------------

void GameplayMgr::OnGamePauseChange(int, const vantor::EventParams& args) {
    // The type is tested before the cast because std::any_cast throws on a mismatch. A missing
    // argument or one of another type counts as not paused.
    const bool paused = !args.empty() && args[0].type() == typeid(bool) && std::any_cast<bool>(args[0]);
    if (!paused) engine::PlatformLog::Error("Game Unpause.");
}

void GameplayMgr::OnGameFocusChange(int, const vantor::EventParams& args) {
    // Here a missing argument or one of another type counts as having focus, so only an explicit
    // false leads to a save.
    const bool focus = args.empty() || args[0].type() != typeid(bool) || std::any_cast<bool>(args[0]);
    if (focus) return;
    // The match hook runs before the save, so that what it puts into GameData is part of the same
    // write.
    Call(hooks().saveRunningMatch);
    vantor::DataClassHandler<GameData>::Save(false);
}

void GameplayMgr::OnGameQuit(int, const vantor::EventParams&) {
    // The exit time is set before the save below, otherwise it would miss the last write of the
    // run.
    if (GameData* data = GameData::Current()) data->SetLastExitTime(vantor::CustomExtensions::GetTimeStamp());
    Call(hooks().saveRunningMatch);
    vantor::DataClassHandler<GameData>::Save(false);
}

// The daily tasks are reset before the game's own date event goes out, so its listeners find the
// new day's state. The event is sent even when there is no player data.
void GameplayMgr::OnDateUpdate(int, const vantor::EventParams&) {
    if (GameData* data = GameData::Current()) {
        data->ResetDailyTask();
        data->SetDataDirty();
    }
    vantor::EventSystem::S().Send(vantor::EventID::OnDateUpdate);
}

void GameplayMgr::OnGameSpeedChange(int, const vantor::EventParams&) {
    const GameData* data = GameData::Current();
    // Without player data the normal speed of 1.0 applies. The factor goes into the engine's
    // global time scale, so it is not limited to the match.
    gameSpeed = data && data->openGameSpeed ? 1.5f : 1.0f;
    engine::Time::set_timeScale(gameSpeed);
}

void GameplayMgr::OnAdsInitSuccess(int, const vantor::EventParams&) {
    Step("ShowBanner");
    vantor::AdsMgr::S().ShowBanner("Banner0");
}

void GameplayMgr::OnFirebaseRemoteFinish(int, const vantor::EventParams&) {
    // StartGameplay may call this directly and the event may also deliver it; the flag lets only
    // the first call through.
    if (_isFirebaseRemoteFinish) return;
    _isFirebaseRemoteFinish = true;
    Step("OnFirebaseRemoteFinish");
    UserValueJudgeUtil::S().GetUserValueType(-1);
    UserValueJudgeUtil::S().ChangeInterConfig(true);
    Step("OnFirebaseRemoteFinish end");
}

// ---- clocks ---------------------------------------------------------------------------------------

void GameplayMgr::StartTimeRecord() {
    // Records once at once, so the play time is stamped at start and not only when the 60-second
    // timer first fires.
    OnGameTimeRecord();
    m_GameplayTimer = vantor::Timer::S()->Post2Really([this](int) { OnGameTimeRecord(); }, 60.0f, -1);
}

void GameplayMgr::OnGameTimeRecord() {
    if (GameData* data = GameData::Current()) {
        data->SetLastPlayTime(vantor::CustomExtensions::GetTimeStamp());
        data->ResetDailyParams();
    }
    vantor::DataClassHandler<GameData>::Save(false);
}

// Adds one to the level time per one-second tick, so the total is in seconds. Ticks during
// gamePause are skipped and not made up later.
void GameplayMgr::GameTimeRoutine() {
    vantor::Timer::S()->Post2Really(
        [this](int) {
            if (gamePause) return;
            if (GameData* data = GameData::Current())
                if (data->reportData) data->reportData->AddLevelTime(1);
        },
        1.0f, -1);
}

void GameplayMgr::CheckTimeReward(bool isPauseCheck) {
    if (!isPauseCheck) StartTimeRecord();
}

// The volume is set through the id of the background track, so PlayBg has to come first. Without
// an audio manager the call does nothing.
void GameplayMgr::PlayBGM(const std::string& name, float volume) {
    vantor::AudioMgr* audio = vantor::AudioMgr::S();
    if (!audio) return;
    audio->PlayBg(name, true, nullptr);
    audio->SetVolume(audio->GetBGID(), volume);
}

// ---- settings -------------------------------------------------------------------------------------

bool GameplayMgr::isMusicEnable() const {
    // Reads the audio manager's sound switch; without a manager music counts as off, and the
    // setter below drops the value.
    vantor::AudioMgr* audio = vantor::AudioMgr::S();
    return audio && audio->isSoundEnable();
}
void GameplayMgr::set_isMusicEnable(bool enable) {
    if (vantor::AudioMgr* audio = vantor::AudioMgr::S()) audio->set_isSoundEnable(enable);
}
// Vibration is on until the player turns it off, since a missing key reads as 1.
bool GameplayMgr::isVibration() const { return PlayerPrefs::GetInt(kBuzzStateKey, 1) != 0; }
void GameplayMgr::set_isVibration(bool on) { PlayerPrefs::SetInt(kBuzzStateKey, on ? 1 : 0); }

int GameplayMgr::TargetMatchScore() { return PlayerPrefs::GetInt(kTargetMatchScoreKey, 100); }
void GameplayMgr::set_TargetMatchScore(int points) { PlayerPrefs::SetInt(kTargetMatchScoreKey, points); }

int GameplayMgr::TargetDeadWoodSort() { return PlayerPrefs::GetInt(kTargetDeadWoodSortKey, 1); }
void GameplayMgr::set_TargetDeadWoodSort(int value) { PlayerPrefs::SetInt(kTargetDeadWoodSortKey, value); }

int GameplayMgr::sequenceHorizontalPosition() { return PlayerPrefs::GetInt(kSequenceHorizontalPositionKey, 0); }
void GameplayMgr::set_sequenceHorizontalPosition(int value) { PlayerPrefs::SetInt(kSequenceHorizontalPositionKey, value); }

// The stored value is inverted: 0 means click to discard is on and 1 means off. A missing key
// reads as 0, so the feature is on by default. Getter and setter must keep the same inversion.
bool GameplayMgr::UseClickToDiscard() const { return PlayerPrefs::GetInt(kUseClickToDiscardKey, 0) == 0; }
void GameplayMgr::set_UseClickToDiscard(bool use) { PlayerPrefs::SetInt(kUseClickToDiscardKey, use ? 0 : 1); }

bool GameplayMgr::EnableMeldHighlight() const { return PlayerPrefs::GetInt(kEnableMeldHighlightKey, 0) == 1; }
void GameplayMgr::set_EnableMeldHighlight(bool on) {
    // Stored before the hook runs, so a listener that reads EnableMeldHighlight gets the new
    // value.
    PlayerPrefs::SetInt(kEnableMeldHighlightKey, on ? 1 : 0);
    if (hooks().meldHighlight) hooks().meldHighlight(on);
}

// ---- the double-experience activity ---------------------------------------------------------------

bool GameplayMgr::IsNewUser() { return PlayerPrefs::GetInt(kNewUserKey, 0) == 1; }

bool GameplayMgr::IsDoubleExpRankLevelGet() {
    const GameData* data = GameData::Current();
    if (!data || !data->ginRummySavedGame) return false;
    // One round is taken off before the comparison: with a minimum of 3, the condition first holds
    // at 4 rounds played.
    return data->ginRummySavedGame->totalRoundsPlayed - 1 >= ClientRemoteConfigMgr::S().DoubleExpRankActivityMinLevel;
}

// Not a pure query: when no date is stored, it stores today's and so returns true. Later calls
// compare with that date and return true until the day changes.
bool GameplayMgr::IsFirstDayUser() {
    std::string installed = PlayerPrefs::GetString(kInstallDateKey, "");
    if (installed.empty()) {
        installed = Today();
        PlayerPrefs::SetString(kInstallDateKey, installed);
    }
    return installed == Today();
}

// Automatic and video starts are recorded under separate keys, so using one on a day leaves the
// other available.
bool GameplayMgr::HasAutoActivityUsedToday() { return PlayerPrefs::GetString(kAutoOpenedKey, "") == Today(); }
bool GameplayMgr::HasVideoActivityUsedToday() { return PlayerPrefs::GetString(kVideoOpenedKey, "") == Today(); }

// The remote switch is tested first and overrides all else. A running activity is not looked at
// here; CheckDoubleExpRankStart does that before calling.
bool GameplayMgr::CheckAutoStartCondition() {
    if (!ClientRemoteConfigMgr::S().DoubleExpRankActivityOpen) return false;
    return IsNewUser() && IsDoubleExpRankLevelGet() && !IsFirstDayUser() && !HasAutoActivityUsedToday();
}

bool GameplayMgr::CheckVideoStartCondition() {
    if (!ClientRemoteConfigMgr::S().DoubleExpRankActivityOpen) return false;
    // IsDoubleExpRankActivityActive is used instead of the plain flag because it first ends an
    // activity whose time is up, which then no longer blocks a video start.
    return IsNewUser() && IsDoubleExpRankLevelGet() && !IsFirstDayUser() && !IsDoubleExpRankActivityActive() &&
           !HasVideoActivityUsedToday();
}

// Clears the flag in memory and its stored copy together, so a restart does not revive the
// activity. The dates of use stay, so ending early or late does not allow a second start on the
// same day.
void GameplayMgr::EndActivity() {
    m_IsDoubleExpRankActivityActive = false;
    PlayerPrefs::SetInt(kActivityActiveKey, 0);
    PlayerPrefs::DeleteKey(kActivityStartTimeKey);
}

bool GameplayMgr::IsDoubleExpRankActivityActive() {
    // With a duration of 1800 seconds the activity still holds at 1799 elapsed and ends at 1800.
    if (m_IsDoubleExpRankActivityActive && ElapsedSeconds(m_DoubleExpRankActivityStartTime) >= m_CurrentActivityDuration)
        EndActivity();
    return m_IsDoubleExpRankActivityActive;
}

// Also ends the activity when nothing is left, which the one-second timer from InitGameplay relies
// on. With a duration of 1800, 1795 elapsed seconds give 5, and 1800 give 0 and end it.
int GameplayMgr::GetDoubleExpRankActivityRemainingTime() {
    try {
        if (!m_IsDoubleExpRankActivityActive) return 0;
        const int64_t remaining = m_CurrentActivityDuration - ElapsedSeconds(m_DoubleExpRankActivityStartTime);
        if (remaining <= 0) {
            EndActivity();
            return 0;
        }
        return static_cast<int>(remaining);
    } catch (const std::exception&) {
        return 0;
    }
}

// The result does not say whether the activity runs: false means that this call has just started
// it, while true covers both an activity already running and one that could not start.
bool GameplayMgr::CheckDoubleExpRankStart() {
    if (m_IsDoubleExpRankActivityActive) return true;
    if (PlayerPrefs::GetString(kAutoOpenedKey, "") != Today() && CheckAutoStartCondition()) {
        StartDoubleExpRankActivity(true);
        return false;
    }
    return true;
}

bool GameplayMgr::TryStartActivityByVideo() {
    if (!CheckVideoStartCondition()) return false;
    StartDoubleExpRankActivity(false);
    return true;
}

// Checks no conditions itself; the callers do. It sets the members first, then stores the same
// state for RestoreDoubleExpRankActivityState.
void GameplayMgr::StartDoubleExpRankActivity(bool isAutoStart) {
    const ClientRemoteConfigMgr& remote = ClientRemoteConfigMgr::S();
    m_CurrentActivityDuration = isAutoStart ? remote.freeActivityTime : remote.adActivityTime;
    m_DoubleExpRankActivityStartTime = engine::WallClock::Now();
    m_IsDoubleExpRankActivityActive = true;
    PlayerPrefs::SetInt(kActivityFirstKey, 1);
    // A new activity makes pending panel and hint requests left by an earlier one obsolete, so
    // they are withdrawn.
    if (PlayerPrefs::GetInt(kNeedShowADPanelKey, 0) == 1) PlayerPrefs::SetInt(kNeedShowADPanelKey, 0);
    if (PlayerPrefs::GetInt(kNeedShowPopHintKey, 0) == 1) PlayerPrefs::SetInt(kNeedShowPopHintKey, 0);
    PlayerPrefs::SetString(isAutoStart ? kAutoOpenedKey : kVideoOpenedKey, Today());
    PlayerPrefs::SetInt(kActivityActiveKey, 1);
    PlayerPrefs::SetString(kActivityStartTimeKey, std::to_string(LocalStampMs(m_DoubleExpRankActivityStartTime)));
    // The duration is stored with the start, so a run resumed after a restart keeps its length
    // even if the remote configuration has changed since.
    PlayerPrefs::SetInt(kActivityDurationKey, m_CurrentActivityDuration);
    PlayerPrefs::SetInt(kActivityTimesKey, PlayerPrefs::GetInt(kActivityTimesKey, 0) + 1);
    // The gaming panel, when open, shows the activity and its guide.
    Call(hooks().activityStarted);
}

// Picks up an activity left by an earlier run. There are three outcomes: nothing usable is stored
// and the activity stays off, its time ran out while the game was closed and it is settled, or it
// goes on with its original start time.
void GameplayMgr::RestoreDoubleExpRankActivityState() {
    engine::PlatformLog::Info("RestoreDoubleExpRankActivityState");
    if (PlayerPrefs::GetInt(kActivityActiveKey, 0) != 1) return;
    const std::string stamp = PlayerPrefs::GetString(kActivityStartTimeKey, "0");
    int64_t ms = 0;
    if (stamp.empty() || stamp == "0" || !vantor::TryParseInt64(stamp, ms)) return;
    // The remote free time is only a fallback for a missing duration key.
    m_CurrentActivityDuration = PlayerPrefs::GetInt(kActivityDurationKey, ClientRemoteConfigMgr::S().freeActivityTime);
    const engine::DateTime start = FromLocalStampMs(ms);
    if (ElapsedSeconds(start) >= m_CurrentActivityDuration) {
        // Ending also clears the stored active flag, so the next launch stops at the first test
        // and does not request the panel again. The members used below to compute the end are not
        // touched by it.
        EndActivity();
        const engine::DateTime end = start + engine::TimeSpan::FromSeconds(m_CurrentActivityDuration);
        // Only an activity that ended today leads to a request. Started at 09:00 with 1800
        // seconds, it ended at 09:30: a launch at noon requests one of the two, a launch on the
        // next day neither. The stored first-completion mark picks the hint over the panel.
        if (end.ToString("yyyy-MM-dd") == Today())
            PlayerPrefs::SetInt(PlayerPrefs::GetInt(kLifetimeFirstCompletedKey, 0) != 0 ? kNeedShowPopHintKey : kNeedShowADPanelKey, 1);
        return;
    }
    // The original start is taken over, not the present time, so the time spent closed is deducted
    // from what remains.
    m_DoubleExpRankActivityStartTime = start;
    m_IsDoubleExpRankActivityActive = true;
}

}  // namespace gin
