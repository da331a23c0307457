#include "tools/sim/TableSimulation.h"

namespace gin::sim {

SimStats RunTableMatches(const PolicyFactory&, const PolicyFactory&, const SimOptions&) {
    SimStats stats;
    stats.failure = "the table mode is not built yet";
    return stats;
}

}  // namespace gin::sim
