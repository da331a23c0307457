#pragma once
// Enumerations of the saved player data and the game's tables, with their names where tables
// or saved texts refer to them by name.
#include <optional>
#include <string_view>

namespace gin {

// The 31 rank tiers; a higher number is a higher tier.
enum class RankTier {
    Novice = 0,
    Iron1, Iron2, Iron3,
    Bronze1, Bronze2, Bronze3,
    Silver1, Silver2, Silver3,
    Gold1, Gold2, Gold3, Gold4, Gold5,
    Platinum1, Platinum2, Platinum3, Platinum4, Platinum5,
    Diamond1, Diamond2, Diamond3, Diamond4, Diamond5,
    Legend1, Legend2, Legend3, Legend4, Legend5,
    Ginrummy = 30,
};
constexpr int kRankTierCount = 31;
// "Novice", "Iron1" ... "Ginrummy"; empty for a value outside the enumeration.
std::string_view ToString(RankTier tier);
// The tier of that exact name (letter case included); none for any other text.
std::optional<RankTier> ParseRankTier(std::string_view name);

// The three props; the names are also their analytics asset names.
enum class Prop { prop_undo = 0, prop_cardtracker = 1, prop_tip = 2 };
std::string_view ToString(Prop prop);

enum class UserValueType { Unknown = 0, Low = 1, Middle = 2, High = 3, NoLowHigh = 4 };

// The install attribution channel.
enum class ChannelType { Other = 0, Taurusx = 1, Adjoe = 2 };

// The tutorial steps.
enum class GuideStepEnum { Step_1_TakeCard10 = 0, Step_2_DropCardK = 1, Step_3_TakeOrDrawCard = 2, Step_4_GinOrKnock = 3, End = 4 };

// The match counters (100-127) and the daily counters with a requirement (501-508) that the
// tasks and achievements count.
enum class TaskType {
    None = 0,  // no member: what a task whose type name does not parse holds
    TakeCardFromPile = 100, Knock = 101, DiscardCard = 102, TakeCardFromDeck = 103, WinRound = 104,
    GetScore = 105, CompleteGame = 106, FormMelds = 107, FormRunOfColorClubs = 108,
    FormRunOfColorDiamonds = 109, FormRunOfColorHearts = 110, FormRunOfColorSpades = 111, WinGame = 112,
    FormSetOfJQK = 113, DiscardCardOfJQK = 114, LayOffCard = 115, LayOffCardOfColorClubs = 116,
    LayOffCardOfColorDiamonds = 117, LayOffCardOfColorHearts = 118, LayOffCardOfColorSpades = 119,
    LayOffCardJQK = 120, Undercut = 121, Gin = 122, BigGin = 123, WinWhenBotNoMelds = 124,
    WinAllRounds = 125, WinScoreWithin10 = 126, Rank = 127,
    AtLeast1TongHuaShunColorOf = 501, DoubleCardOf = 502, KnockAtLeast1ColorOf = 503,
    DropMaxCardBeforeWin = 504, FourMoreRun = 505, FourSet = 506, KnockWithCardof = 507, GetPointWin = 508,
};
// The member name ("WinRound"); empty for a value without a member.
std::string_view ToString(TaskType type);
// The member of that exact name; none for any other text.
std::optional<TaskType> ParseTaskType(std::string_view name);

}  // namespace gin
