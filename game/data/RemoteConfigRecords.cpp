/*
 * Gives the plain remote configuration records their ReadJson and WriteJson bodies from one member
 * list per type. Each GIN_FIELDS line feeds its list through GIN_FOR_EACH, which unrolls it into
 * json_fields calls in the listed order, so both directions cover the same members. A member left
 * out of its line still compiles, but is neither read nor written.
 */
#include "game/data/RemoteConfigRecords.h"

namespace gin {

using json_fields::Json;
using json_fields::Read;
using json_fields::Write;

// A member's spelling is also its JSON key, because GIN_ONE stringizes it; renaming a member
// changes the key.
#define GIN_FIELDS(Type, ...)                                                           \
    void Type::ReadJson(const Json& j) { GIN_APPLY(Read, j, __VA_ARGS__) }              \
    void Type::WriteJson(Json& j) const { GIN_APPLY(Write, j, __VA_ARGS__) }

// Expands to one Read/Write call per member name.
#define GIN_ONE(fn, j, m) json_fields::fn(j, #m, m);
#define GIN_APPLY(fn, j, ...) GIN_FOR_EACH(GIN_ONE, fn, j, __VA_ARGS__)
#define GIN_FE_1(X, f, j, a) X(f, j, a)
#define GIN_FE_2(X, f, j, a, ...) X(f, j, a) GIN_FE_1(X, f, j, __VA_ARGS__)
#define GIN_FE_3(X, f, j, a, ...) X(f, j, a) GIN_FE_2(X, f, j, __VA_ARGS__)
#define GIN_FE_4(X, f, j, a, ...) X(f, j, a) GIN_FE_3(X, f, j, __VA_ARGS__)
#define GIN_FE_5(X, f, j, a, ...) X(f, j, a) GIN_FE_4(X, f, j, __VA_ARGS__)
#define GIN_FE_6(X, f, j, a, ...) X(f, j, a) GIN_FE_5(X, f, j, __VA_ARGS__)
// Selects the unroller by argument count: three names push GIN_FE_3 into the NAME slot. Six is the
// limit, which DifficultyWeights reaches; a seventh name needs GIN_FE_7 and longer lists here and
// in GIN_FOR_EACH.
#define GIN_GET_FE(_1, _2, _3, _4, _5, _6, NAME, ...) NAME
#define GIN_FOR_EACH(X, f, j, ...) \
    GIN_GET_FE(__VA_ARGS__, GIN_FE_6, GIN_FE_5, GIN_FE_4, GIN_FE_3, GIN_FE_2, GIN_FE_1)(X, f, j, __VA_ARGS__)

GIN_FIELDS(HighArpu, revenue_gte)
GIN_FIELDS(MiddleArpu, l_r, h_r)
GIN_FIELDS(LowArpu, days_lte, days_gt, revenue_lte)
GIN_FIELDS(LevelIncomeRule, level, high_arpu, middle_arpu, low_arpu)
GIN_FIELDS(IncomeStrategy, level_income_rules)
GIN_FIELDS(InterVideoConfig, ic, ica)
GIN_FIELDS(ChannelInterVideoStrategy, dv, hv, mv, lv)
GIN_FIELDS(LimitRule, name, extra, level, revenue)
GIN_FIELDS(LimitRuleStrategy, limit_rules, ha, la)
GIN_FIELDS(WinRateControlConfig, lowEdge, lowHigh, midHigh, highEdge)
GIN_FIELDS(DifficultyWeights, d_1, d_2, d_3, d_4, d_5, d_6)
GIN_FIELDS(RandomRoundCardConfig, p_w, a_w)
GIN_FIELDS(RateGameConfig, rate, cards)
GIN_FIELDS(ChannelUserValueGameConfig, hv, mv, lv)
GIN_FIELDS(ChannelRoundWinRateABConfig, isUseBOpt, isWinStreakOpt, rb3, ra3, cards)
GIN_FIELDS(RewardItem, rewardType, Count, IsDouble)
GIN_FIELDS(UserTypeActivityConfig, activityType, openLevel, duration, targetProgress, rewardItems)

}  // namespace gin
