// The box table's quick scan against the reference (the table walked for
// every cell, as it first was): Make Pretty on generated untidy org charts
// with each, every stage's chart and every cycle's end compared cell for
// cell. `make differential` runs 10,000 charts (MARVELUX_DIFFERENTIAL_CHARTS
// for another count); `make test` runs a few hundred small ones and some of
// every size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "layout/chart_integrity.h"
#include "layout/make_pretty.h"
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

// The chart after each stage the layout showed, as hashes, and the end.
std::vector<uint64_t> stages;
void note_stage() { stages.push_back(chart_hash()); }

struct layout_trace {
    std::vector<uint64_t> stages;
    std::vector<uint8_t> cells;
    int cycles;
};

layout_trace trace(const chart& untidy, bool reference) {
    chart c = untidy;
    stages.clear();
    the_layout.reference_scan = reference;
    layout_observer observer;
    observer.show = note_stage;
    const layout_run run = make_pretty_chart(c, observer);
    the_layout.reference_scan = false;
    return {stages, c.cells, run.cycles};
}

class BoxTableDifferential : public ::testing::TestWithParam<int> {};

TEST_P(BoxTableDifferential, TheQuickScanTidiesEveryChartCellForCellAsTheReference) {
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
        const bool same = quick.stages == reference.stages && quick.cells == reference.cells &&
                          quick.cycles == reference.cycles;
        if (!same && ++differing <= 3) ADD_FAILURE() << "seed " << seed << " tidies otherwise with the quick scan";
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, BoxTableDifferential, ::testing::Range(0, static_cast<int>(SHARDS)));

}  // namespace
