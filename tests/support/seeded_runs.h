// Property runs over seeds shared out among ctest shards: the run's length
// from the environment (MARVELUX_PROPERTY_CHARTS, MARVELUX_PROPERTY_SEED,
// as `make property` sets them), and one loop that checks every seed of a
// shard and reports the first few that fail.
#pragma once
#include <functional>
#include <string>

// The number in the environment variable, or `otherwise` when it is unset or empty.
int environment_number(const char* name, int otherwise);

struct seeded_run {
    unsigned first_seed;  // the seed of item 0
    int count;            // items in the whole run, over every shard
};

// The run of `make property` when it is asked for, else `make test`'s: count items from seed 1.
seeded_run property_run_or(int count);

// Checks the items shard, shard + shards, ... of the run: check(seed)
// gives "" or what broke. Each failure is a test failure naming what and
// the seed; the loop stops after max_failures of them.
void check_seeds(const seeded_run& run, int shard, int shards, const char* what,
                 const std::function<std::string(unsigned)>& check, int max_failures = 5);
