// The headless match simulation: plays whole matches with one policy per seat and checks the
// invariants after every move. See tools/README.md.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/random/RandomHelper.h"
#include "game/ai/ComputerSeatRegistration.h"
#include "game/data/AIDifficultySettings.h"
#include "game/data/GameData.h"
#include "game/steering/MatchSteeringRegistration.h"
#include "tools/sim/BotPolicy.h"
#include "tools/sim/Simulation.h"
#include "tools/sim/SteeringProbe.h"
#include "tools/sim/TableSimulation.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: match_sim [--mode fast|table] [--matches N] [--rounds N] [--seed S] [--target 100|50]\n"
                 "                 [--human random|greedy|bot] [--human-level 1-5]\n"
                 "                 [--computer random|greedy|bot] [--computer-level 1-5]\n"
                 "                 [--steering on|off] [--installs N] [--blocks N] [--replay-every N]\n"
                 "       match_sim --strength-table N [--seed S] [--target 100|50]\n");
    return 2;
}

bool ValidLevel(int level) { return level >= 1 && level <= 5; }

// Seeds the shared random sources the computer's decisions draw from, so a seed replays.
void SeedRandom(uint32_t seed) {
    engine::Random::InitState(static_cast<int>(seed));
    vantor::RandomHelper::setSeed(static_cast<int>(seed));
}

gin::sim::PolicyFactory SeatPolicy(const std::string& name, int level, bool steered = false) {
    if (name == "bot" && steered)
        // Steered matches carry the steering layer's state from match to match: no reseeding.
        return [level](uint32_t) -> std::unique_ptr<gin::ISeatPolicy> {
            return std::make_unique<gin::sim::BotPolicy>(static_cast<gin::AIDifficultyLevel>(level), true);
        };
    if (name == "bot")
        // The computer's decisions draw from the shared sources: each match seeds them, so the
        // same seed plays the same match.
        return [level](uint32_t seed) -> std::unique_ptr<gin::ISeatPolicy> {
            SeedRandom(seed);
            return std::make_unique<gin::sim::BotPolicy>(static_cast<gin::AIDifficultyLevel>(level));
        };
    return gin::sim::PolicyByName(name);
}

// The strength table: each level against the next and against the greedy policy, on the round
// value, unsteered, the same fixed seeds for every pairing. Returns false on a broken invariant.
bool StrengthTable(int matches, const gin::sim::SimOptions& base) {
    struct Pairing {
        std::string human;
        int humanLevel;
        int computerLevel;
    };
    std::vector<Pairing> pairings;
    for (int level = 1; level < 5; ++level) pairings.push_back({"bot", level + 1, level});
    for (int level = 1; level <= 5; ++level) pairings.push_back({"greedy", 0, level});
    std::printf("strength table: %d unsteered matches to %d per pairing, seeds from %u\n", matches, base.pointsToWin,
                base.seed);
    std::printf("%-22s %10s %10s %12s %10s %8s\n", "pairing", "matches", "A wins", "A win rate", "rounds", "stalled");
    for (const Pairing& p : pairings) {
        gin::sim::SimOptions o = base;
        o.matches = matches;
        o.maxRounds = 0;
        SeedRandom(o.seed);
        const gin::sim::SimStats s = gin::sim::RunFastMatches(SeatPolicy(p.human, p.humanLevel),
                                                              SeatPolicy("bot", p.computerLevel), o);
        const std::string name = (p.human == "bot" ? "level " + std::to_string(p.humanLevel) : std::string("greedy")) +
                                 " vs level " + std::to_string(p.computerLevel);
        std::printf("%-22s %10d %10d %11.1f%% %10d %8d\n", name.c_str(), s.matches, s.humanMatchWins,
                    s.matches ? 100.0 * s.humanMatchWins / s.matches : 0.0, s.rounds, s.stalledRounds);
        std::fflush(stdout);
        if (!s.failure.empty()) {
            std::printf("BROKEN INVARIANT: %s\n", s.failure.c_str());
            return false;
        }
    }
    std::printf("(A is the first seat named; its match win rate against the second)\n");
    std::printf("computer declarations: %lld, refused by the round: %lld\n",
                static_cast<long long>(gin::sim::BotPolicy::s_Declares),
                static_cast<long long>(gin::sim::BotPolicy::s_RefusedDeclares));
    return true;
}

// Per-round figures of a steered run: the configured (tutorial) rounds' outcome against their
// configured winner, and the human's round win rate per block of rounds.
struct RoundFigures {
    int blockSize = 500;
    bool steering = false;
    int configured = 0;  // the configured round's number, 0 outside them
    std::map<int, std::pair<int, int>> perConfiguredRound;  // number: played, won as configured
    bool configuredHumanWins = false;
    int configuredRounds = 0, configuredAsPlanned = 0;
    int blockRounds = 0, blockWins = 0;
    std::vector<double> blocks;
    int totalRounds = 0;

    void Start() {
        configured = steering ? gin::sim::InConfiguredRound(configuredHumanWins) : 0;
    }
    void End(const gin::Round& r) {
        ++totalRounds;
        const bool humanWon = r.result.winner == gin::kHumanSeat;
        if (configured) {
            ++configuredRounds;
            const int wanted = configuredHumanWins ? gin::kHumanSeat : gin::kComputerSeat;
            if (r.result.winner == wanted) ++configuredAsPlanned;
            auto& [played, won] = perConfiguredRound[configured];
            ++played;
            won += r.result.winner == wanted;
        }
        ++blockRounds;
        blockWins += humanWon;
        if (blockRounds == blockSize) {
            blocks.push_back(100.0 * blockWins / blockRounds);
            blockRounds = blockWins = 0;
        }
    }
    void Print() const {
        if (steering)
            std::printf("configured rounds: %d played, %d won by their configured winner (%.1f%%)\n", configuredRounds,
                        configuredAsPlanned, configuredRounds ? 100.0 * configuredAsPlanned / configuredRounds : 0.0);
        if (steering && !perConfiguredRound.empty()) {
            std::printf("  by configured round:");
            for (const auto& [number, counts] : perConfiguredRound)
                std::printf(" %d: %d/%d", number, counts.second, counts.first);
            std::printf("\n");
        }
        std::printf("human round win rate per block of %d rounds:", blockSize);
        for (std::size_t i = 0; i < blocks.size(); ++i) std::printf("%s %.1f%%", i ? "," : "", blocks[i]);
        if (blockRounds > 0) std::printf(" (last %d rounds: %.1f%%)", blockRounds, 100.0 * blockWins / blockRounds);
        std::printf("\n");
        if (steering) std::printf("%s\n", gin::sim::SteeringSummary().c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "fast", human = "greedy", computer = "greedy", steering = "off";
    int humanLevel = 3, computerLevel = 3, strengthMatches = 0, blockSize = 500, installs = 1;
    bool matchesGiven = false;
    gin::sim::SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--mode") mode = value;
        else if (arg == "--matches") options.matches = std::atoi(value.c_str()), matchesGiven = true;
        else if (arg == "--rounds") options.maxRounds = std::atoi(value.c_str());
        else if (arg == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--human") human = value;
        else if (arg == "--human-level") humanLevel = std::atoi(value.c_str());
        else if (arg == "--computer") computer = value;
        else if (arg == "--computer-level") computerLevel = std::atoi(value.c_str());
        else if (arg == "--steering") steering = value;
        else if (arg == "--blocks") blockSize = std::atoi(value.c_str());
        else if (arg == "--installs") installs = std::atoi(value.c_str());
        else if (arg == "--target") options.pointsToWin = std::atoi(value.c_str());
        else if (arg == "--replay-every") options.replayEvery = std::atoi(value.c_str());
        else if (arg == "--strength-table") strengthMatches = std::atoi(value.c_str());
        else return Usage();
    }
    if (!ValidLevel(humanLevel) || !ValidLevel(computerLevel) || blockSize <= 0 || installs < 1) return Usage();
    if (steering != "on" && steering != "off") return Usage();
    if (strengthMatches > 0) return StrengthTable(strengthMatches, options) ? 0 : 1;
    if (options.maxRounds > 0 && !matchesGiven) options.matches = 1 << 30;
    if (mode != "fast" && mode != "table") return Usage();
    const bool steered = steering == "on";
    // A steered match is not replayed: the steering layer's counters move on with every round.
    if (steered && options.replayEvery > 0) return Usage();
    options.matchSteering = steered && mode == "fast";

    const gin::sim::PolicyFactory h = SeatPolicy(human, humanLevel);
    // In the table mode "bot" is the real computer seat at the stored level; in the fast mode the
    // computer's brains play on the value.
    const bool realSeat = mode == "table" && computer == "bot";
    if (realSeat) {
        gin::RegisterComputerSeat();
        gin::AIDifficultySettings::Set(static_cast<gin::AIDifficultyLevel>(computerLevel));
    }
    const gin::sim::PolicyFactory c =
        realSeat ? gin::sim::PolicyByName("greedy") : SeatPolicy(computer, computerLevel, steered);
    if (!h || !c) return Usage();
    // The fast mode's steering reads the player's records as the table mode's does.
    gin::GameData fastData;
    if (steered && mode == "fast") {
        fastData.InitWithEmptyData();
        gin::GameData::SetCurrent(&fastData);
    }
    if (steered) {
        if (!gin::sim::LoadSteeringTables()) std::fprintf(stderr, "the card-configuration table was not found\n");
        gin::RegisterMatchSteering();
        gin::AIDifficultySettings::Set(static_cast<gin::AIDifficultyLevel>(computerLevel));
    }
    SeedRandom(options.seed);

    RoundFigures figures;
    figures.blockSize = blockSize;
    figures.steering = steered;
    options.onRoundStart = [&figures](const gin::Round&) { figures.Start(); };
    options.onRoundEnd = [&figures](const gin::Round& r) { figures.End(r); };

    // The preferences (the stored level, the remote values' dates) live in a folder of this run
    // only, so every run starts from the same fresh install.
    char prefsDir[] = "/tmp/match_sim_prefsXXXXXX";
    if (mkdtemp(prefsDir)) engine::PlayerPrefs::SetFolder(prefsDir);
    // With --installs N each of N fresh installs plays --rounds rounds (or --matches matches).
    gin::sim::SimStats stats;
    for (int k = 0; k < installs && stats.failure.empty(); ++k) {
        gin::sim::SimOptions o = options;
        o.seed = options.seed + static_cast<uint32_t>(k) * 104729u;
        if (steered && k > 0) {
            engine::PlayerPrefs::DeleteAll();
            gin::sim::FreshSteeringInstall();
            gin::AIDifficultySettings::Set(static_cast<gin::AIDifficultyLevel>(computerLevel));
        }
        if (realSeat && k > 0 && !steered) gin::AIDifficultySettings::Set(static_cast<gin::AIDifficultyLevel>(computerLevel));
        const gin::sim::SimStats one = mode == "fast" ? gin::sim::RunFastMatches(h, c, o) : gin::sim::RunTableMatches(h, c, o);
        stats.Add(one);
    }
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetFolder("");
    std::filesystem::remove_all(prefsDir);
    if (steered && mode == "fast") gin::GameData::SetCurrent(nullptr);
    const std::string computerName = computer == "bot" ? "bot level " + std::to_string(computerLevel) : computer;
    const std::string humanName = human == "bot" ? "bot level " + std::to_string(humanLevel) : human;
    std::printf("%s mode (%s vs %s, steering %s): %s\n", mode.c_str(), humanName.c_str(), computerName.c_str(),
                steering.c_str(), stats.Summary().c_str());
    figures.Print();
    if (gin::sim::BotPolicy::s_Declares > 0)
        std::printf("computer declarations on the value: %lld, refused by the round: %lld\n",
                    static_cast<long long>(gin::sim::BotPolicy::s_Declares),
                    static_cast<long long>(gin::sim::BotPolicy::s_RefusedDeclares));
    std::printf("rounds per second: %.0f\n", stats.RoundsPerSecond());
    if (!stats.failure.empty()) {
        std::printf("BROKEN INVARIANT: %s\n", stats.failure.c_str());
        return 1;
    }
    std::printf("rounds played without a broken invariant: %d\n", stats.rounds);
    return 0;
}
