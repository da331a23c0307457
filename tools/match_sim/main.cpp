// The headless match simulation: plays whole matches with one policy per seat and checks the
// invariants after every move. See tools/README.md.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/ai/ComputerSeatRegistration.h"
#include "tools/sim/Simulation.h"
#include "tools/sim/TableSimulation.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: match_sim [--mode fast|table] [--matches N] [--rounds N] [--seed S]\n"
                 "                 [--human random|greedy] [--computer random|greedy|bot] [--target 100|50]\n"
                 "                 [--replay-every N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "fast", human = "greedy", computer = "greedy";
    gin::sim::SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--mode") mode = value;
        else if (arg == "--matches") options.matches = std::atoi(value.c_str());
        else if (arg == "--rounds") options.maxRounds = std::atoi(value.c_str());
        else if (arg == "--seed") options.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--human") human = value;
        else if (arg == "--computer") computer = value;
        else if (arg == "--target") options.pointsToWin = std::atoi(value.c_str());
        else if (arg == "--replay-every") options.replayEvery = std::atoi(value.c_str());
        else return Usage();
    }
    if (options.maxRounds > 0 && options.matches <= 0) options.matches = 1 << 30;
    if (options.maxRounds > 0 && options.matches == 10) options.matches = 1 << 30;
    const gin::sim::PolicyFactory h = gin::sim::PolicyByName(human);
    // In the table mode the computer seat can be the computer's brains ("bot").
    const bool brains = computer == "bot";
    if (brains && mode != "table") return Usage();
    if (brains) gin::RegisterComputerSeat();
    const gin::sim::PolicyFactory c = gin::sim::PolicyByName(brains ? "greedy" : computer);
    if (!h || !c || (mode != "fast" && mode != "table")) return Usage();

    const gin::sim::SimStats stats = mode == "fast" ? gin::sim::RunFastMatches(h, c, options)
                                                    : gin::sim::RunTableMatches(h, c, options);
    std::printf("%s mode (%s vs %s): %s\n", mode.c_str(), human.c_str(), computer.c_str(), stats.Summary().c_str());
    std::printf("rounds per second: %.0f\n", stats.RoundsPerSecond());
    if (!stats.failure.empty()) {
        std::printf("BROKEN INVARIANT: %s\n", stats.failure.c_str());
        return 1;
    }
    std::printf("rounds played without a broken invariant: %d\n", stats.rounds);
    return 0;
}
