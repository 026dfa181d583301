// Seeded property runs: see seeded_runs.h.
#include "support/seeded_runs.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Takes the length and first seed of a property run from the environment, and walks one shard's
// share of its seeds, stopping early after enough failures.
int environment_number(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

seeded_run property_run_or(int count) {
    const int charts = environment_number("MARVELUX_PROPERTY_CHARTS", 0);
    if (charts > 0) return {static_cast<unsigned>(environment_number("MARVELUX_PROPERTY_SEED", 1)), charts};
    return {1, count};
}

void check_seeds(const seeded_run& run, int shard, int shards, const char* what,
                 const std::function<std::string(unsigned)>& check, int max_failures) {
    int failures = 0;
    // With 3 shards, shard 1 of an 8-item run from seed 1 checks items 1, 4 and 7, which are seeds
    // 2, 5 and 8.
    for (int i = shard; i < run.count; i += shards) {
        const unsigned seed = run.first_seed + static_cast<unsigned>(i);
        const std::string broken = check(seed);
        if (broken.empty()) continue;
        ADD_FAILURE() << what << " seed " << seed << ": " << broken;
        if (++failures >= max_failures) break;
    }
}
