/*
 * Fixes the integer ids under which UIDataModule registers the game's panels; an id has no path of
 * its own and gets one through an AddPanelData call.
 */
#pragma once
// The identifiers of the game's panels: the keys of the panel registry. The framework's own
// panels use vantor::EngineUI (from 100000).
#include <string_view>

namespace gin {

// The ids run from 0 to 40 without a gap. Game and framework panels share one table, so a new id
// needs an unused number below 100000 to stay clear of EngineUI.
enum class UIID : int {
    LogoPanel = 0,
    SplashPanel = 1,
    GuideWordsPanel = 2,
    LoadingPanel = 3,
    WorldUIPanel = 4,
    NetWorkPanel = 5,
    NetWorkFailPanel = 6,
    NetWorkSuccessPanel = 7,
    MainPanel = 8,
    GamingPanel = 9,
    SettingPanel = 10,
    WinPanel = 11,
    HomePanel = 12,
    UITopPanel = 13,
    ShowRewardPanel = 14,
    ConfirmPanel = 15,
    SevenDayLoginPanel = 16,
    ReviewPanel = 17,
    RoundOverPanel = 18,
    GameEndPanel = 19,
    ThemePanel = 20,
    RankingPanel = 21,
    HeadPanel = 22,
    RoundResultPanel = 23,
    NotePanel = 24,
    CongratulationsPanel = 25,
    RankUpRanel = 26,
    BeforeGamingPanel = 27,
    TiePanel = 28,
    DailyTaskAchievementPanel = 29,
    HowToPlay = 30,
    SwitchScorePanel = 31,
    GameTipPanel = 32,
    AddExpPanel = 33,
    LevelUpPanel = 34,
    DailyTaskFinishAnimPanel = 35,
    CheatPanel = 36,
    DoubleExpActiviyPanel = 37,
    DoubleExpActiviyADPanel = 38,
    DayStreakPanel = 39,
    DayStreakInfoPanel = 40,
};

}  // namespace gin
