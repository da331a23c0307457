#pragma once
// The configured rounds: the first rounds of a player's life, each with pre-set opening hands, a
// winner, a win type, a turn limit and an up-card, read from a JSON text (the decision layer's
// built-in `GameFlowController::kConfigJson`). A plain singleton; main thread only.
//
// Cards are written as a suit letter, "-" and a rank ("H-A", "d-10"): suits H, S, D, C and ranks
// A, 2 to 10, J, Q, K, compared without letter case.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/base/TSingleton.h"
#include "game/cards/CardData.h"
#include "game/data/JsonFields.h"

namespace gin {

// One configured round. JSON keys are the member names; absent keys keep these defaults.
struct GameRoundConfig {
    int roundNumber = 0;
    std::vector<std::string> playerHandCards;
    int winner = 0;          // 0: the player is to win; anything else: the computer
    int winType = 0;         // WinType: Knock, Gin or BigGin
    int maxTurnsToWin = -1;  // 0 or less: the default limit
    bool enableAICheat = false;
    std::vector<std::string> aiHandCards;  // empty: the computer's hand is generated
    std::string firstDiscardCard;          // empty: no configured up-card
    std::string description;

    void ReadJson(const json_fields::Json& j);
};

// The JSON root.
struct GameInterferenceConfigData {
    bool enabled = true;
    std::string version = "1.0";
    std::vector<GameRoundConfig> rounds;

    void ReadJson(const json_fields::Json& j);
};

class GameInterferenceConfigManager : public vantor::TSingleton<GameInterferenceConfigManager> {
public:
    // Parses the text; the rounds are entered by their number (a later entry of a number replaces
    // an earlier one). Text that does not parse keeps what was loaded before and is logged.
    void LoadConfigFromJson(std::string_view json);

    // Loaded, enabled and holding at least one round.
    bool HasConfig() const;
    // The round's entry while the loaded configuration is enabled; null otherwise.
    std::shared_ptr<const GameRoundConfig> GetRoundConfig(int roundNumber) const;
    // The number of entries loaded, enabled or not (0 before a load).
    int GetConfiguredRoundsCount() const;

    // One card per text that `ParseCard` accepts, in order.
    static std::vector<CardData> ParseHandCards(const std::vector<std::string>& cardStrings);
    // None (logged) for a text shorter than 3 characters or not of the form "X-Y"; an unknown suit
    // reads as hearts and an unknown rank as the Ace (both logged).
    static std::optional<CardData> ParseCard(std::string_view cardStr);
    static CardColor ParseCardColor(std::string_view colorStr);
    static CardValue ParseCardValue(std::string_view valueStr);

    const GameInterferenceConfigData* configData() const { return m_ConfigData.get(); }

private:
    std::shared_ptr<const GameInterferenceConfigData> m_ConfigData;
    std::map<int, std::shared_ptr<const GameRoundConfig>> m_RoundConfigDict;
};

}  // namespace gin
