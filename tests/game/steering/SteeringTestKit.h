#pragma once
// Shared pieces of the steering tests: fresh steering singletons over a test player record, the
// packaged (or a custom) card-configuration table, seeded random sources, and cards in the
// configured rounds' notation ("H-9 S-K").
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/random/RandomHelper.h"
#include "game/data/AIDifficultySettings.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/GameTables.h"
#include "game/steering/GameFlowController.h"
#include "game/steering/GameInterferenceConfigManager.h"
#include "game/steering/GameInterferenceManager.h"
#include "support/LogCapture.h"

namespace steeringtest {

using gin::CardData;
using CardList = std::vector<CardData>;

// "H-9 S-K" in the configured rounds' notation.
inline CardList Cards(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
    return gin::GameInterferenceConfigManager::ParseHandCards(words);
}
inline CardData Card(const std::string& text) { return *gin::GameInterferenceConfigManager::ParseCard(text); }

// All 52 cards, clubs to spades, Ace to King.
inline CardList FullDeck() {
    CardList deck;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v) deck.emplace_back(static_cast<gin::CardColor>(s), static_cast<gin::CardValue>(v));
    return deck;
}

// The deck less the given cards, in deck order.
inline CardList DeckWithout(const CardList& taken) {
    CardList out;
    for (const CardData& c : FullDeck())
        if (std::find(taken.begin(), taken.end(), c) == taken.end()) out.push_back(c);
    return out;
}

inline void LoadCardConfigText(const std::string& text) {
    gin::TDGinRummyCardConfigTable::Parse(vantor::Bytes(text.begin(), text.end()));
}
inline void LoadPackagedCardConfig() {
    std::ifstream in(std::string(GIN_SOURCE_DIR) + "/assets/config/GinRummyCardConfig.txt", std::ios::binary);
    LoadCardConfigText(std::string(std::istreambuf_iterator<char>(in), {}));
}
// One row per line "id difficulty A B C D singles weight count" (blank separated).
inline void LoadCardConfigRows(const std::vector<std::string>& rows) {
    std::string text =
        "id\tdifficulty\ta\tb\tc\td\tsingles\tweight\tcount\n"
        "int\tint\tstring\tstring\tstring\tstring\tint\tint\tint\n"
        "Id\tDifficulty\tCardListA\tCardListB\tCardListC\tCardListD\tSingleCard\tWeight\tCount\n";
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::string cell, line;
        while (in >> cell) line += (line.empty() ? "" : "\t") + cell;
        text += line + "\n";
    }
    LoadCardConfigText(text);
}

// Fresh steering singletons, a fresh player record as the current one, no remote records, the
// packaged card table and seeded random sources; the preferences the steering touches are removed
// again afterwards.
class SteeringTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Engine::ResetForTests();
        ClearPrefs();
        gin::AIDifficultySettings::ResetForTests();
        gin::ClientRemoteConfigMgr::ResetInstance();
        gin::GameInterferenceConfigManager::ResetInstance();
        gin::GameInterferenceManager::ResetInstance();
        gin::GameFlowController::ResetInstance();
        data = std::make_shared<gin::GameData>();
        data->reportData = std::make_shared<gin::ReportData>();
        gin::GameData::SetCurrent(data.get());
        LoadPackagedCardConfig();
        Seed(12345);
    }
    void TearDown() override {
        gin::GameData::SetCurrent(nullptr);
        gin::IStockSteering::SetCurrent(nullptr);
        ClearPrefs();
        engine::WallClock::Reset();
    }
    static void ClearPrefs() {
        for (const char* key : {gin::ClientRemoteConfigMgr::kDailyFirstGameCardConfigKey,
                                gin::ClientRemoteConfigMgr::kDailyFirstGameCardConfigDateKey,
                                gin::ClientRemoteConfigMgr::kGameControlKey,
                                gin::AIDifficultySettings::PREF_KEY_AI_DIFFICULTY})
            engine::PlayerPrefs::DeleteKey(key);
    }
    static void Seed(int seed) {
        vantor::RandomHelper::setSeed(seed);
        engine::Random::InitState(seed);
    }

    gin::GameFlowController& Flow() { return gin::GameFlowController::S(); }
    gin::GameInterferenceManager& Executor() { return gin::GameInterferenceManager::S(); }
    gin::ClientRemoteConfigMgr& Remote() { return gin::ClientRemoteConfigMgr::S(); }

    // A remote round win-rate A/B record for the default channel.
    void SetRoundWinRateAB(std::shared_ptr<gin::ChannelRoundWinRateABConfig> record) {
        auto wrapper = std::make_shared<gin::RoundWinRateABConfigWrapper>();
        wrapper->tr = std::move(record);
        Remote().RoundWinRateABConfig = wrapper;
    }
    void SetUserValueConfig(std::shared_ptr<gin::ChannelUserValueGameConfig> record) {
        auto wrapper = std::make_shared<gin::UserValueGameConfigWrapper>();
        wrapper->tr = std::move(record);
        Remote().UserValueGameConfig = wrapper;
    }
    void SetUserType(gin::UserValueType type) { data->levelTagWithIncomeData = std::make_shared<gin::LevelTagWithIncomeData>(0, type); }

    // The distinct answers (card hash codes, -1 for none) of `draws` calls of a random pick.
    template <class Pick>
    static std::set<int> Answers(Pick pick, int draws = 40) {
        std::set<int> seen;
        for (int i = 0; i < draws; ++i) {
            const std::optional<CardData> c = pick();
            seen.insert(c ? c->GetHashCode() : -1);
        }
        return seen;
    }
    static std::set<int> Ids(const std::string& cards) {
        std::set<int> out;
        for (const CardData& c : Cards(cards)) out.insert(c.GetHashCode());
        return out;
    }

    std::shared_ptr<gin::GameData> data;
};

}  // namespace steeringtest
