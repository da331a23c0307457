// Fuzz target: the steering layer's readers of remote texts (the game-control schedule, the daily
// first game's card text) and of configured rounds (JSON and the "H-A" card notation). Any input
// must end in values or in the built-in defaults, never in a crash or an exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/PlatformLog.h"
#include "game/steering/GameFlowController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const gin::GameControlThresholds t = gin::GameFlowController::ParseGameControlThresholds(text);
    (void)t;
    int startDay = 0;
    gin::WeightMap player, ai;
    gin::GameInterferenceManager::ParseDailyFirstGameConfig(text, startDay, player, ai);
    for (const auto& [difficulty, weight] : player.entries()) (void)(difficulty + weight);

    gin::GameInterferenceConfigManager& configs = gin::GameInterferenceConfigManager::S();
    configs.LoadConfigFromJson(text);
    if (const gin::GameInterferenceConfigData* loaded = configs.configData())
        for (const gin::GameRoundConfig& round : loaded->rounds) {
            (void)gin::GameInterferenceConfigManager::ParseHandCards(round.playerHandCards);
            (void)gin::GameInterferenceConfigManager::ParseCard(round.firstDiscardCard);
        }
    (void)gin::GameInterferenceConfigManager::ParseCard(text);
    return 0;
}
