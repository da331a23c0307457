/*
 * Converts rank tiers and task types to their text names and back, and props to text only. Both
 * directions read the same constant table, so a listed name parses back to the value it was
 * printed from. Unknown input is never an error: printing gives an empty view and parsing gives
 * nullopt, which callers must check. The returned views point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/data/DataEnums.h"

#include <array>
#include <utility>

namespace gin {
namespace {

// Position is the tier's number: index 0 is "Novice", index 10 is "Gold1". Inserting or reordering
// a name shifts the later ones. Too many names fail to compile, but too few leave empty entries at
// the end, which an empty string would then match when parsed.
constexpr std::array<std::string_view, kRankTierCount> kTierNames = {
    "Novice",    "Iron1",     "Iron2",     "Iron3",     "Bronze1",   "Bronze2",   "Bronze3",   "Silver1",
    "Silver2",   "Silver3",   "Gold1",     "Gold2",     "Gold3",     "Gold4",     "Gold5",     "Platinum1",
    "Platinum2", "Platinum3", "Platinum4", "Platinum5", "Diamond1",  "Diamond2",  "Diamond3",  "Diamond4",
    "Diamond5",  "Legend1",   "Legend2",   "Legend3",   "Legend4",   "Legend5",   "Ginrummy",
};

// Each row carries its own enum value, so row order is free here. A task type without a row prints
// as empty and cannot be parsed.
constexpr std::pair<TaskType, std::string_view> kTaskNames[] = {
    {TaskType::TakeCardFromPile, "TakeCardFromPile"}, {TaskType::Knock, "Knock"},
    {TaskType::DiscardCard, "DiscardCard"}, {TaskType::TakeCardFromDeck, "TakeCardFromDeck"},
    {TaskType::WinRound, "WinRound"}, {TaskType::GetScore, "GetScore"}, {TaskType::CompleteGame, "CompleteGame"},
    {TaskType::FormMelds, "FormMelds"}, {TaskType::FormRunOfColorClubs, "FormRunOfColorClubs"},
    {TaskType::FormRunOfColorDiamonds, "FormRunOfColorDiamonds"}, {TaskType::FormRunOfColorHearts, "FormRunOfColorHearts"},
    {TaskType::FormRunOfColorSpades, "FormRunOfColorSpades"}, {TaskType::WinGame, "WinGame"},
    {TaskType::FormSetOfJQK, "FormSetOfJQK"}, {TaskType::DiscardCardOfJQK, "DiscardCardOfJQK"},
    {TaskType::LayOffCard, "LayOffCard"}, {TaskType::LayOffCardOfColorClubs, "LayOffCardOfColorClubs"},
    {TaskType::LayOffCardOfColorDiamonds, "LayOffCardOfColorDiamonds"},
    {TaskType::LayOffCardOfColorHearts, "LayOffCardOfColorHearts"},
    {TaskType::LayOffCardOfColorSpades, "LayOffCardOfColorSpades"}, {TaskType::LayOffCardJQK, "LayOffCardJQK"},
    {TaskType::Undercut, "Undercut"}, {TaskType::Gin, "Gin"}, {TaskType::BigGin, "BigGin"},
    {TaskType::WinWhenBotNoMelds, "WinWhenBotNoMelds"}, {TaskType::WinAllRounds, "WinAllRounds"},
    {TaskType::WinScoreWithin10, "WinScoreWithin10"}, {TaskType::Rank, "Rank"},
    {TaskType::AtLeast1TongHuaShunColorOf, "AtLeast1TongHuaShunColorOf"}, {TaskType::DoubleCardOf, "DoubleCardOf"},
    {TaskType::KnockAtLeast1ColorOf, "KnockAtLeast1ColorOf"}, {TaskType::DropMaxCardBeforeWin, "DropMaxCardBeforeWin"},
    {TaskType::FourMoreRun, "FourMoreRun"}, {TaskType::FourSet, "FourSet"},
    {TaskType::KnockWithCardof, "KnockWithCardof"}, {TaskType::GetPointWin, "GetPointWin"},
};

}  // namespace

std::string_view ToString(RankTier tier) {
    const int i = static_cast<int>(tier);
    // Both bounds are tested before the cast to size_t, since a negative number would become a
    // huge index.
    return i >= 0 && i < kRankTierCount ? kTierNames[static_cast<size_t>(i)] : std::string_view();
}

// The match is exact and case-sensitive: "Gold1" gives tier 10, "gold1" gives nullopt.
std::optional<RankTier> ParseRankTier(std::string_view name) {
    for (int i = 0; i < kRankTierCount; ++i)
        if (kTierNames[static_cast<size_t>(i)] == name) return static_cast<RankTier>(i);
    return std::nullopt;
}

std::string_view ToString(Prop prop) {
    switch (prop) {
        case Prop::prop_undo: return "prop_undo";
        case Prop::prop_cardtracker: return "prop_cardtracker";
        case Prop::prop_tip: return "prop_tip";
    }
    // Reached only by a number cast to Prop that matches no case.
    return {};
}

std::string_view ToString(TaskType type) {
    for (const auto& [t, n] : kTaskNames)
        if (t == type) return n;
    return {};
}

// Spelling must match the table to the letter, as in "KnockWithCardof" with its small "of".
std::optional<TaskType> ParseTaskType(std::string_view name) {
    for (const auto& [t, n] : kTaskNames)
        if (n == name) return t;
    return std::nullopt;
}

}  // namespace gin
