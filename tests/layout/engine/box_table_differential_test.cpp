// The layout's quick ways against their references (the box table walked
// for every cell, every step checked by reading the whole chart's shape
// before and after, as they first were): Make Pretty on generated untidy
// org charts with each, every stage's chart, every cycle's end and every
// step's verdict compared cell for cell. `make differential` runs 10,000 charts (MARVELUX_DIFFERENTIAL_CHARTS
// for another count); `make test` runs a few hundred small ones and some of
// every size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "layout/engine/chart_hash.h"
#include "layout/engine/make_pretty.h"
#include "support/org_chart_generator.h"

namespace {

int environment_number(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

enum { SHARDS = 8 };

struct differential_run {
    unsigned first_seed;
    int charts;
    int max_boxes;
};

differential_run configured_run(int shard) {
    const int charts = environment_number("MARVELUX_DIFFERENTIAL_CHARTS", 0);
    if (charts > 0) return {static_cast<unsigned>(environment_number("MARVELUX_DIFFERENTIAL_SEED", 1)), charts, 160};
    return shard < SHARDS - 1 ? differential_run{1, 120, 30} : differential_run{5000, 16, 160};
}

struct layout_trace {
    std::vector<uint64_t> stages;
    std::vector<uint8_t> cells;
    int cycles;
    std::vector<uint8_t> verdicts;
    bool operator==(const layout_trace&) const = default;
};

layout_trace trace(const chart& untidy, bool reference) {
    chart c = untidy;
    // The chart after each stage the layout showed, as hashes, and the end.
    std::vector<uint64_t> stages;
    std::vector<uint8_t> verdicts;
    layout_checks checks;
    checks.reference_scan = reference;
    checks.reference_guard = reference;
    checks.verdicts = &verdicts;
    layout_observer observer;
    observer.show = [&] { stages.push_back(chart_hash(c)); };
    const layout_run run = make_pretty_chart(c, observer, checks);
    return {stages, c.cells, run.cycles, verdicts};
}

class BoxTableDifferential : public ::testing::TestWithParam<int> {};

TEST_P(BoxTableDifferential, TheQuickWaysTidyEveryChartCellForCellAsTheReferences) {
    const differential_run run = configured_run(GetParam());
    int differing = 0;
    for (int i = GetParam(); i < run.charts; i += SHARDS) {
        const unsigned seed = run.first_seed + static_cast<unsigned>(i);
        generator_options options;
        options.max_boxes = run.max_boxes;
        const generated_chart g = generate_org_chart(seed, options);
        chart untidy = chart::blank();
        for (int r = 1; r <= g.rows; ++r)
            for (int col = 1; col <= g.cols; ++col) *untidy.cell(r, col) = chart_cell(g, r, col);
        const layout_trace quick = trace(untidy, false);
        const layout_trace reference = trace(untidy, true);
        ASSERT_FALSE(reference.stages.empty());
        ASSERT_FALSE(reference.verdicts.empty());
        if (quick != reference && ++differing <= 3)
            ADD_FAILURE() << "seed " << seed << " tidies otherwise the quick way";
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, BoxTableDifferential, ::testing::Range(0, static_cast<int>(SHARDS)));

}  // namespace
