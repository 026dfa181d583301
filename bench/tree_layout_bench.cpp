// The tree layout alone, on the orgs of generated charts of 10, 25, 50, 100
// and 160 boxes, three of each size taken in turn, so a time is one chart's:
// the whole of it (checking the forest, choosing buses or side lines,
// placing by contours, drawing into a chart value) and the placing alone.
// The counters give each size's boxes, families hung on side lines and
// drawing size, on average.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "layout/tree/tree_layout.h"
#include "support/org_chart_generator.h"
#include "support/sized_orgs.h"
#include "support/tree_forests.h"

namespace {

// The orgs of the size's charts (support/sized_orgs.h).
const std::vector<tree_forest>& orgs_of(int boxes) {
    static std::map<int, std::vector<tree_forest>> made;
    std::vector<tree_forest>& orgs = made[boxes];
    if (orgs.empty())
        for (const generated_chart& g : charts_of_size(boxes)) orgs.push_back(forest_of(g));
    return orgs;
}

void count(benchmark::State& state, const std::vector<tree_forest>& orgs, const std::vector<tree_result>& results) {
    double boxes = 0, stacks = 0, rows = 0, cols = 0;
    for (size_t i = 0; i < orgs.size(); ++i) {
        boxes += static_cast<double>(orgs[i].boxes.size());
        for (bool s : results[i].layout.stacked) stacks += s;
        rows += results[i].layout.rows;
        cols += results[i].layout.cols;
        if (!results[i].ok) state.SkipWithError(results[i].error.c_str());
    }
    const double n = static_cast<double>(orgs.size());
    state.counters["boxes"] = boxes / n;
    state.counters["side_lines"] = stacks / n;
    state.counters["rows"] = rows / n;
    state.counters["cols"] = cols / n;
    state.SetLabel("per chart");
}

void BM_TreeLayout(benchmark::State& state) {
    const std::vector<tree_forest>& orgs = orgs_of(static_cast<int>(state.range(0)));
    // Each chart is drawn over and over into the same cells.
    std::vector<chart> charts(orgs.size(), chart::blank());
    std::vector<tree_result> results(orgs.size());
    for (size_t k = 0; k < orgs.size(); ++k) results[k] = lay_out_forest(orgs[k], charts[k], 1, 1);
    size_t i = 0;
    for (auto _ : state) {
        results[i] = lay_out_forest(orgs[i], charts[i], 1, 1);
        benchmark::DoNotOptimize(charts[i].cells.data());
        i = (i + 1) % orgs.size();
    }
    count(state, orgs, results);
}
BENCHMARK(BM_TreeLayout)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(160)->Unit(benchmark::kMicrosecond);

void BM_TreePlacing(benchmark::State& state) {
    const std::vector<tree_forest>& orgs = orgs_of(static_cast<int>(state.range(0)));
    const tree_settings settings = tree_settings_of(chart::blank(1, 1));
    std::vector<tree_result> results(orgs.size());
    for (size_t k = 0; k < orgs.size(); ++k)
        results[k] = place_forest(orgs[k], settings, 1, 1, GRID_MAX_ROWS, GRID_MAX_COLS);
    size_t i = 0;
    for (auto _ : state) {
        results[i] = place_forest(orgs[i], settings, 1, 1, GRID_MAX_ROWS, GRID_MAX_COLS);
        benchmark::DoNotOptimize(results[i].layout.boxes.data());
        i = (i + 1) % orgs.size();
    }
    count(state, orgs, results);
}
BENCHMARK(BM_TreePlacing)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
