#pragma once
// The root of everything the game keeps about the player between runs: progression, settings
// switches, the tutorial step, unlocked and selected themes and avatars, the saved match and
// the nested records. One document, read and written by the framework's data-class owner;
// everywhere else the game reaches the loaded instance through GameData::Current().
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/data/Define.h"
#include "game/data/GinGameSaveData.h"
#include "game/data/PlayerRecords.h"

namespace gin {

class GameData : public IDataClass, public RecordDocument {
public:
    // The class's full name, from which the save file's name is made.
    static constexpr std::string_view kFullName = "Game.Main.GameData";

    // The loaded document (set by its owner when it loads or creates it; none before).
    static GameData* Current();
    static void SetCurrent(GameData* data);

    // What the nested records read of their document.
    ReportData* report() const override;
    int rankScore() const override;
    int experience() const override;
    int playerLevel() const override;

    bool openGameSpeed = false;
    bool openEmoji = true;
    int guideStep = 0;  // GuideStepEnum
    std::string dailyTaskRefreshTimes = "0";
    std::shared_ptr<TaskSaveData> taskSaveDatas = std::make_shared<TaskSaveData>();
    int expNums = 0;
    int playerLvNums = 0;
    int dayOfYear = -1;  // UTC day of the year of the last load
    std::string lastPlayTimeString = "0";
    std::string lastExitTimeString = "0";
    bool isDailyFirstGamePlayed = false;
    int lastPlayDayOfYear = -1;
    int currentGameLevel = 1;
    int coinCount = 0;
    int playTimesAll = 0, usePropCountAll = 0, playStepsAll = 0, playTimes = 0, playSteps = 0;
    int sumGetCoin = 0, sumCostCoin = 0;
    bool isContineGame = false;
    std::shared_ptr<GinGameSaveData> ginRummySavedGame;
    std::shared_ptr<ReportData> reportData;
    std::shared_ptr<SevenDayLoginData> sevenDayLoginData;
    std::shared_ptr<PropData> propData;
    std::shared_ptr<DayStreakData> dayStreakData;
    int passLevelBoxRewardLevel = 0, passLevelThemeRewardLevel = 0;
    int usePropTaskCount = 0;
    int beeOpenNum = 5;
    std::map<int, int> dailyGamePlayCount;
    int FirstPlayDayOfYear = -1, FirstPlayDayOfYear_Android = -1;
    Define::E_UserType currentUserType = Define::E_UserType::None;
    std::shared_ptr<LevelTagWithIncomeData> levelTagWithIncomeData;
    std::string levelConfig_FileName;
    bool hasFirstFreeTripleReward = false;
    std::string FirstPlayDate_Android;  // install date, UTC "yyyy-MM-dd"
    int useProp_Task_Count_Before = 0;  // not saved
    std::vector<int> unlockedBgIds = {0};
    std::vector<int> unlockedCardBackSkinIds = {0};
    std::vector<int> unlockedCardFrontSkinIds = {0};
    int cardFrontSkinId = 0, cardBackSkinId = 0, bgId = 0;
    std::shared_ptr<RankData> rankData;
    std::vector<int> headsUnlocked = {1};
    int curHead = 1;
    std::string userName = "Player";
    // The UTC date of the last load, "yyyy-MM-dd": with it the new-day check after a load
    // compares whole dates, so a file last loaded on the same day of an earlier year still
    // starts a new day. Empty in files written before it existed.
    std::string lastLoadDateUtc;

    int doneGameLevel() const { return currentGameLevel - 1; }

    void InitWithEmptyData() override;
    void OnDataLoadFinish() override;

    // Progression.
    void AddExp(int count, const std::string& reason, float delayAnim, float delay);
    void AddPlayerLvNum(int add);
    void SetNormalLevel(int level);
    int GetGuideStep() const { return guideStep; }
    void AddGuideStep();
    void SetGuideStep(int step);

    // Settings and identity.
    void SetOpenGameSpeed(bool open);
    void SetOpenEmoji(bool open);
    void SetUserName(const std::string& name);
    void SetCurHead(int head);
    void UnlockHead(int head);
    bool IsHeadUnlocked(int head) const;
    void SetHasFirstFreeTripleReward();

    // Themes.
    int GetCardFrontSkinIdSaveData() const { return cardFrontSkinId; }
    void SetCardFrontSkinIdSaveData(int id);
    int GetCardBackSkinIdSaveData() const { return cardBackSkinId; }
    void SetCardBackSkinIdSaveData(int id);
    int GetBgIdSaveData() const { return bgId; }
    void SetBgIdSaveData(int id);
    bool IsBgSkinUnlocked(int id) const;
    bool IsCardBackSkinUnlocked(int id) const;
    bool IsCardFrontSkinUnlocked(int id) const;
    void UnlockBgSkin(int id);
    void UnlockCardBackSkin(int id);
    void UnlockCardFrontSkin(int id);

    // Coins and props.
    void AddCoin(int count, const std::string& source, bool needEvent);
    void AddReverseCount(int count, const std::string& source);
    void AddCardTrackerCount(int count, const std::string& source);
    void AddTipCount(int count, const std::string& source);

    // Saved match.
    bool HasGinRummySavedGame() const { return ginRummySavedGame != nullptr; }
    void SetGinRummySavedGame(std::shared_ptr<GinGameSaveData> saved);
    void ClearGinRummySavedGame();

    // First game of the day.
    bool IsDailyFirstGameEligible() const;
    void MarkDailyFirstGameCompleted();
    // "" or "0": the minimum date; an integer of up to 10 characters: seconds since 1970, a
    // longer one milliseconds; other text: a date converted to UTC. None when it does not parse.
    static std::optional<engine::DateTime> ParseTimeStringToUtc(const std::string& s);

    // Day handling.
    void NewDay();
    void SetLastPlayTime(const std::string& time);
    void SetLastExitTime(const std::string& time);
    void ResetDailyParams();
    void ResetDailyTask() {}
    engine::TimeSpan GetNextDayTimeSpan() const;

    // User value.
    void SetLevelTagWithIncomeData(int index, UserValueType type);

    // Facilities without a caller in the game.
    void SetBeeOpenNum(int num);
    void SetLevelConfigFileName(const std::string& name);
    void AddPassLevelBoxRewardLevel(int level);
    void AddPassLevelThemeRewardLevel(int level);
    void AddUsePropTaskCount(int add);
    void SetUsePropTaskCount(int count);
    void SetUsePropTaskCountBefore() { useProp_Task_Count_Before = usePropTaskCount; }
    void ResetAllCount() { playTimesAll = usePropCountAll = playStepsAll = 0; }
    void ResetData() { InitWithEmptyData(); }
    void ResetLevelFinishTaskData() { SetDataDirty(); }
    void AddLevelFinishTaskData(int /*type*/) { SetDataDirty(); }
    void ResetStarStepCount() { SetDataDirty(); }
    void AddSpecialLevel() { SetDataDirty(); }
    void SetSpecialLevel(int /*level*/) { SetDataDirty(); }
    void AddNormalLevel() { SetDataDirty(); }
    void ResetStepData() { SetDataDirty(); }
    void InitLevel() {}

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f);
    void ReadJson(const Json& j);
    void WriteJson(Json& j) const;
    friend void to_json(Json& j, const GameData& v) { j = json_fields::ToValue(v); }
    friend void from_json(const Json& j, GameData& v) { json_fields::FromValue(j, v); }
    // The save text: the members in VisitFields order, then the derived doneGameLevel.
    void WriteJsonText(vantor::JsonTextWriter& w) const;
    friend void WriteJsonText(vantor::JsonTextWriter& w, const GameData& v) { v.WriteJsonText(w); }
    // The save file read member by member (the derived doneGameLevel is skipped, as ReadJson does).
    friend void ReadJsonText(vantor::JsonTextReader& r, GameData& v) { vantor::ReadJsonFields(r, v); }
};

template <class Self, class F>
void GameData::VisitFields(Self& s, F&& f) {
    f("openGameSpeed", s.openGameSpeed);
    f("openEmoji", s.openEmoji);
    f("guideStep", s.guideStep);
    f("dailyTaskRefreshTimes", s.dailyTaskRefreshTimes);
    f("taskSaveDatas", s.taskSaveDatas);
    f("expNums", s.expNums);
    f("playerLvNums", s.playerLvNums);
    f("dayOfYear", s.dayOfYear);
    f("lastPlayTimeString", s.lastPlayTimeString);
    f("lastExitTimeString", s.lastExitTimeString);
    f("isDailyFirstGamePlayed", s.isDailyFirstGamePlayed);
    f("lastPlayDayOfYear", s.lastPlayDayOfYear);
    f("currentGameLevel", s.currentGameLevel);
    f("coinCount", s.coinCount);
    f("playTimesAll", s.playTimesAll);
    f("usePropCountAll", s.usePropCountAll);
    f("playStepsAll", s.playStepsAll);
    f("playTimes", s.playTimes);
    f("playSteps", s.playSteps);
    f("sumGetCoin", s.sumGetCoin);
    f("sumCostCoin", s.sumCostCoin);
    f("isContineGame", s.isContineGame);
    f("ginRummySavedGame", s.ginRummySavedGame);
    f("reportData", s.reportData);
    f("sevenDayLoginData", s.sevenDayLoginData);
    f("propData", s.propData);
    f("dayStreakData", s.dayStreakData);
    f("passLevelBoxRewardLevel", s.passLevelBoxRewardLevel);
    f("passLevelThemeRewardLevel", s.passLevelThemeRewardLevel);
    f("usePropTaskCount", s.usePropTaskCount);
    f("beeOpenNum", s.beeOpenNum);
    f("dailyGamePlayCount", s.dailyGamePlayCount);
    f("FirstPlayDayOfYear", s.FirstPlayDayOfYear);
    f("FirstPlayDayOfYear_Android", s.FirstPlayDayOfYear_Android);
    f("currentUserType", s.currentUserType);
    f("levelTagWithIncomeData", s.levelTagWithIncomeData);
    f("levelConfig_FileName", s.levelConfig_FileName);
    f("hasFirstFreeTripleReward", s.hasFirstFreeTripleReward);
    f("FirstPlayDate_Android", s.FirstPlayDate_Android);
    f("unlockedBgIds", s.unlockedBgIds);
    f("unlockedCardBackSkinIds", s.unlockedCardBackSkinIds);
    f("unlockedCardFrontSkinIds", s.unlockedCardFrontSkinIds);
    f("cardFrontSkinId", s.cardFrontSkinId);
    f("cardBackSkinId", s.cardBackSkinId);
    f("bgId", s.bgId);
    f("rankData", s.rankData);
    f("headsUnlocked", s.headsUnlocked);
    f("curHead", s.curHead);
    f("userName", s.userName);
    f("lastLoadDateUtc", s.lastLoadDateUtc);
}

}  // namespace gin
