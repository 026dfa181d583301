// Make Pretty on generated untidy org charts of 10, 25, 50 and 100 boxes and
// of the largest that fit the grid, three seeds each: the time of each size
// and, in the counters, how many boxes the charts have.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "chart/grid.h"
#include "layout/make_pretty.h"
#include "support/org_chart_generator.h"

namespace {

// The first three seeds whose chart has the size asked for (within 10%),
// as chart values.
const std::vector<chart>& charts_of(int boxes) {
    static std::map<int, std::vector<chart>> made;
    std::vector<chart>& charts = made[boxes];
    if (!charts.empty()) return charts;
    generator_options options;
    options.max_boxes = boxes;
    for (unsigned seed = 1; charts.size() < 3 && seed < 100000; ++seed) {
        if (generator_target_size(seed, options) != boxes) continue;
        const generated_chart g = generate_org_chart(seed, options);
        if (static_cast<int>(g.boxes.size()) * 10 < boxes * 9) continue;
        chart c = chart::blank();
        for (int r = 1; r <= g.rows; ++r)
            for (int col = 1; col <= g.cols; ++col) *c.cell(r, col) = chart_cell(g, r, col);
        charts.push_back(std::move(c));
    }
    return charts;
}

void BM_MakePrettyGenerated(benchmark::State& state) {
    const std::vector<chart>& charts = charts_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const chart& untidy : charts) {
            state.PauseTiming();
            chart c = untidy;
            state.ResumeTiming();
            make_pretty_chart(c);
        }
    }
    state.counters["charts"] = static_cast<double>(charts.size());
    state.SetLabel("per three charts");
}
BENCHMARK(BM_MakePrettyGenerated)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(160)->Unit(benchmark::kMillisecond);

}  // namespace
