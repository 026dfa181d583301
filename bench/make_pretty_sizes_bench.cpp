// Make Pretty on generated untidy org charts of 10, 25, 50 and 100 boxes and
// of the largest that fit the grid, three seeds each: the time of each size
// and, in the counters, how many boxes the charts have; then how the time
// grows per doubling of the boxes, from each size to the next and overall.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "layout/engine/make_pretty.h"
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

const int sizes[] = {10, 25, 50, 100, 160};

// Seconds to tidy the three charts of a size once.
double seconds_for(int boxes) {
    double total = 0;
    for (const chart& untidy : charts_of(boxes)) {
        chart c = untidy;
        const auto start = std::chrono::steady_clock::now();
        make_pretty_chart(c);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total;
}

// The factor the time grows by when the boxes double, between two sizes.
double per_doubling(int boxes_from, double seconds_from, int boxes_to, double seconds_to) {
    const double exponent = std::log(seconds_to / seconds_from) / std::log(double(boxes_to) / boxes_from);
    return std::pow(2.0, exponent);
}

void BM_MakePrettyGrowth(benchmark::State& state) {
    double seconds[std::size(sizes)] = {};
    for (auto _ : state)
        for (size_t i = 0; i < std::size(sizes); ++i) seconds[i] += seconds_for(sizes[i]);
    for (size_t i = 0; i + 1 < std::size(sizes); ++i)
        state.counters["x" + std::to_string(sizes[i]) + "-" + std::to_string(sizes[i + 1])] =
            per_doubling(sizes[i], seconds[i], sizes[i + 1], seconds[i + 1]);
    state.counters["x10-160"] = per_doubling(sizes[0], seconds[0], sizes[4], seconds[4]);
    state.SetLabel("time per doubling of the boxes");
}
BENCHMARK(BM_MakePrettyGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
