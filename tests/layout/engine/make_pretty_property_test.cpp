// Make Pretty keeps every chart whole, on many generated untidy org charts:
// every box stays a box with its words, every box keeps its parents, no line
// end comes loose, the work ends by itself, and a second run changes nothing.
// The judge is the structure reader of the tests, which shares nothing with
// the layout. The run of `make test` covers a few hundred charts, most of
// them small; MARVELUX_PROPERTY_CHARTS and MARVELUX_PROPERTY_SEED set a longer
// run (`make property`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chart/grid.h"
#include "support/chart_guarantees.h"
#include "layout/engine/make_pretty.h"
#include "layout/layout_fixture.h"
#include "support/org_chart_generator.h"

namespace {

int environment_number(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : otherwise;
}

// Seeds are dealt round the shards, so ctest runs them side by side.
enum { SHARDS = 8 };

struct property_run {
    unsigned first_seed;
    int charts;
    int max_boxes;
};

// The charts of `make test`: mostly small, so that the run stays short under
// the sanitizers, and some as large as the grid holds.
property_run configured_run(int shard) {
    int charts = environment_number("MARVELUX_PROPERTY_CHARTS", 0);
    if (charts > 0) return {static_cast<unsigned>(environment_number("MARVELUX_PROPERTY_SEED", 1)), charts, 160};
    return shard < SHARDS - 1 ? property_run{1, 280, 40} : property_run{1000, 32, 160};
}

class MakePrettyProperty : public LayoutTest, public ::testing::WithParamInterface<int> {
protected:
    // The generated chart into the grid, at its own rows and columns.
    void draw(const generated_chart& chart) {
        clear_rect(value, 1, 1, value.rows, value.cols);
        for (int r = 1; r <= chart.rows && r <= value.rows; ++r)
            for (int c = 1; c <= chart.cols && c <= value.cols; ++c) *grid_cell(value, r, c) = chart_cell(chart, r, c);
    }

    std::string chart_text() const { return grid_picture(1, 1, value.rows, value.cols); }

    // "" when the seed's chart keeps every guarantee, else what broke.
    std::string check(unsigned seed, int max_boxes) {
        generator_options options;
        options.max_boxes = max_boxes;
        generated_chart chart = generate_org_chart(seed, options);
        draw(chart);
        chart_structure before = read_grid_structure(doc());
        if (before.boxes.size() != chart.boxes.size() || !before.loose_ends.empty())
            return "the generated chart does not read back as drawn";
        if (layout_chart(work) != 1) return "the layout stopped without a key";
        if (work.last_end == layout_end::time_limit) return "the layout ran to its time limit";
        std::string broken = broken_guarantees(before, read_grid_structure(doc()));
        if (!broken.empty()) return broken;
        const std::string once = chart_text();
        if (layout_chart(work) != 1) return "the second layout stopped without a key";
        if (chart_text() != once) return "a second Make Pretty changed the chart";
        return "";
    }
};

TEST_P(MakePrettyProperty, GeneratedChartsStayWhole) {
    const int shard = GetParam();
    const property_run run = configured_run(shard);
    int failures = 0;
    for (int i = shard; i < run.charts; i += SHARDS) {
        unsigned seed = run.first_seed + static_cast<unsigned>(i);
        std::string broken = check(seed, run.max_boxes);
        if (broken.empty()) continue;
        ADD_FAILURE() << "seed " << seed << " (at most " << run.max_boxes << " boxes): " << broken;
        if (++failures == 1) {
            generator_options options;
            options.max_boxes = run.max_boxes;
            std::printf("seed %u before:\n%s\n", seed, to_utf8(generate_org_chart(seed, options)).c_str());
        }
        if (failures >= 5) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, MakePrettyProperty, ::testing::Range(0, static_cast<int>(SHARDS)));

}  // namespace
