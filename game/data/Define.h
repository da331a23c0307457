#pragma once
// The game's named constants: opening levels, prop reward counts, the computer opponent's knock
// probabilities, rank points of a match, the suit symbols used in task texts, and the
// player-preference keys of the install date, the new-user flag and the double experience and
// rank activity.
#include <array>
#include <string_view>

namespace gin {

class Define {
public:
    Define() = delete;

    static constexpr int LONG_SCREEN_OFFSET_TOP = 60;  // applied as -60 to the panel root of long screens
    static constexpr int OPEN_TASK_LV = -1;
    static constexpr int GAME_TOOL_COST = 10;
    static constexpr int PROP_VIDEO_REWARD_UNDO_COUNT = 2;
    static constexpr int PROP_VIDEO_REWARD_CARDTRACKER_COUNT = 2;
    static constexpr int PROP_VIDEO_REWARD_TIP_COUNT = 1;
    static constexpr int AI_KNOCK_BASE_PROBABILITY = 35;
    static constexpr int AI_KNOCK_LOW_DEADWOOD_PROBABILITY = 50;
    static constexpr int AI_KNOCK_INCREMENT_PROBABILITY = 15;
    static constexpr bool AI_SHOW_CARD_BACK = true;
    static constexpr int OnPlayerLoseMatch = -3;
    static constexpr int OnPlayerWinMatch = 5;
    static constexpr int PROP_OPEN_LEVEL() { return 3; }
    static constexpr int Rank_OPEN_LEVEL() { return 24; }

    static constexpr const char* USER_INSTALL_DATE_KEY = "USER_INSTALL_DATE_KEY";
    static constexpr const char* USER_VALUE_NEW_USER_KEY = "USER_VALUE_NEW_USER_KEY";
    static constexpr const char* TODAY_DoubleExpRank_ACTIVITY_AUTO_OPENED_KEY = "TodayDoubleExpRankActivityAutoOpened";
    static constexpr const char* TODAY_DoubleExpRank_ACTIVITY_VIDEO_OPENED_KEY = "TodayDoubleExpRankActivityVideoOpened";
    static constexpr const char* DoubleExpRank_ACTIVITY_ACTIVE_KEY = "DoubleExpRankActivityActive";
    static constexpr const char* DoubleExpRank_ACTIVITY_START_TIME_KEY = "DoubleExpRankActivityStartTime";
    static constexpr const char* DoubleExpRank_ACTIVITY_DURATION_KEY = "DoubleExpRankActivityDuration";
    static constexpr const char* DoubleExpRank_ACTIVITY_FIRSTACTIVE = "DoubleExpRankActivityActiveFIRST";
    static constexpr const char* DoubleExpRank_ACTIVITY_ACTIVE_TIMES_NUM = "DoubleExpRankActivityActiveTimesNum";
    static constexpr const char* DoubleExpRank_LIFETIME_FIRST_COMPLETED = "DoubleExpRankLifetimeFirstCompleted";
    static constexpr const char* DoubleExpRank_NEED_SHOW_AD_PANEL = "DoubleExpRankNeedShowADPanel";
    static constexpr const char* DoubleExpRank_NEED_SHOW_POP_HINT = "DoubleExpRankNeedShowPopHint";

    // White, outlined suit symbols in suit order (clubs, diamonds, hearts, spades): a daily
    // task that asks for a card of a suit shows the symbol at the suit's index.
    static constexpr std::array<std::string_view, 4> cardColorEmojis = {"\u2667", "\u2662", "\u2661", "\u2664"};

    enum class Prop { Tips = 0, Reverse = 1, Add = 2, Back = 3, UnlockHide = 4 };
    enum class E_UserType { None = 0, LimitActivity = 1, BoostReward = 2 };
};

}  // namespace gin
