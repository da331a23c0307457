/*
 * Turns a JSON text into per-round entries and card texts into cards. LoadConfigFromJson fills the
 * structs through their ReadJson methods, builds a map by round number, and replaces the list and
 * the map together at the end. The lookups answer from those two members, and the enabled switch
 * decides whether an entry is handed out. Card texts stay plain strings during the load, so a
 * malformed card shows up only when ParseHandCards or ParseCard reads it.
 */
#include "game/steering/GameInterferenceConfigManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/PlatformLog.h"
#include "framework/res/TableConvert.h"

namespace gin {
namespace {

std::string Upper(std::string_view text) {
    std::string s(text);
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void GameRoundConfig::ReadJson(const json_fields::Json& j) {
    using json_fields::Read;
    Read(j, "roundNumber", roundNumber);
    Read(j, "playerHandCards", playerHandCards);
    Read(j, "winner", winner);
    Read(j, "winType", winType);
    Read(j, "maxTurnsToWin", maxTurnsToWin);
    Read(j, "enableAICheat", enableAICheat);
    Read(j, "aiHandCards", aiHandCards);
    Read(j, "firstDiscardCard", firstDiscardCard);
    Read(j, "description", description);
}

void GameInterferenceConfigData::ReadJson(const json_fields::Json& j) {
    using json_fields::Read;
    Read(j, "enabled", enabled);
    Read(j, "version", version);
    Read(j, "rounds", rounds);
}

void GameInterferenceConfigManager::LoadConfigFromJson(std::string_view json) {
    try {
        const json_fields::Json root = json_fields::Json::parse(json);
        auto data = std::make_shared<GameInterferenceConfigData>();
        json_fields::FromValue(root, *data);
        // Entries are shared copies, so a round handed out earlier stays valid after another load
        // replaces the map.
        std::map<int, std::shared_ptr<const GameRoundConfig>> dict;
        for (const GameRoundConfig& round : data->rounds)
            dict[round.roundNumber] = std::make_shared<const GameRoundConfig>(round);
        // Nothing is assigned until parsing and map building are done. An exception before this
        // point therefore leaves the old list and map, still matching each other.
        m_ConfigData = std::move(data);
        m_RoundConfigDict = std::move(dict);
    } catch (const std::exception& ex) {
        engine::PlatformLog::Info(std::string("jiexi json : ") + ex.what());
    }
}

bool GameInterferenceConfigManager::HasConfig() const {
    return m_ConfigData && m_ConfigData->enabled && !m_ConfigData->rounds.empty();
}

std::shared_ptr<const GameRoundConfig> GameInterferenceConfigManager::GetRoundConfig(int roundNumber) const {
    if (!m_ConfigData || !m_ConfigData->enabled) return nullptr;
    auto it = m_RoundConfigDict.find(roundNumber);
    return it == m_RoundConfigDict.end() ? nullptr : it->second;
}

// Counts the list, not the map: entries numbered 1, 2 and 2 give 3, while GetRoundConfig knows two
// rounds.
int GameInterferenceConfigManager::GetConfiguredRoundsCount() const {
    return m_ConfigData ? static_cast<int>(m_ConfigData->rounds.size()) : 0;
}

// The result can be shorter than the input, since a rejected text leaves no gap: ten texts with
// one "HA" among them give nine cards.
std::vector<CardData> GameInterferenceConfigManager::ParseHandCards(const std::vector<std::string>& cardStrings) {
    std::vector<CardData> cards;
    cards.reserve(cardStrings.size());
    for (const std::string& text : cardStrings)
        if (std::optional<CardData> card = ParseCard(text)) cards.push_back(*card);
    return cards;
}

std::optional<CardData> GameInterferenceConfigManager::ParseCard(std::string_view cardStr) {
    // The shortest valid text, such as "H-A", has three characters.
    if (cardStr.size() < 3) {
        engine::PlatformLog::Error("[干涉配置] 无效的卡牌格式: " + std::string(cardStr));
        return std::nullopt;
    }
    const std::vector<std::string_view> parts = vantor::TableConvert::Split(cardStr, '-');
    if (parts.size() != 2) {
        engine::PlatformLog::Error("[干涉配置] 卡牌格式错误: " + std::string(cardStr) + "，应为 'H-A' 格式");
        return std::nullopt;
    }
    // Only a malformed text yields no card. An unknown part falls back, so "X-5" becomes the five
    // of hearts.
    return CardData(ParseCardColor(parts[0]), ParseCardValue(parts[1]));
}

CardColor GameInterferenceConfigManager::ParseCardColor(std::string_view colorStr) {
    const std::string s = Upper(colorStr);
    if (s == "H") return CardColor::hearts;
    if (s == "S") return CardColor::spades;
    if (s == "D") return CardColor::diamonds;
    if (s == "C") return CardColor::clubs;
    engine::PlatformLog::Error("[干涉配置] 未知花色: " + std::string(colorStr));
    return CardColor::hearts;
}

CardValue GameInterferenceConfigManager::ParseCardValue(std::string_view valueStr) {
    const std::string s = Upper(valueStr);
    if (s == "A") return CardValue::Ace;
    if (s == "J") return CardValue::Jack;
    if (s == "Q") return CardValue::Queen;
    if (s == "K") return CardValue::King;
    // Ranks are compared as text, so "05" or "1" matches nothing. The cast relies on the enum
    // values of 2 to 10 equalling the rank.
    for (int v = 2; v <= 10; ++v)
        if (s == std::to_string(v)) return static_cast<CardValue>(v);
    engine::PlatformLog::Error("[干涉配置] 未知点数: " + std::string(valueStr));
    return CardValue::Ace;
}

}  // namespace gin
