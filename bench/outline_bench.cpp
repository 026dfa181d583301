// How long an outline of a 150-box org chart takes to become a tidy chart:
// the outline drawn into a blank chart value and Make Pretty run on it, and
// the drawing alone. Beside the times, the boxes of the tidy chart and
// whether it reads back as the same outline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "files/outline.h"
#include "layout/engine/make_pretty.h"

namespace {

// A chief, four directors with four managers each, eight staff under each
// manager, and an assistant: 150 boxes, too wide for buses of staff.
std::string org_outline() {
    std::string text = "Ada Boss | Chief\n";
    int staff = 0;
    for (int d = 0; d < 4; ++d) {
        text += "  Dir " + std::to_string(d) + " | Director\n";
        for (int m = 0; m < 4; ++m) {
            text += "    Mgr " + std::to_string(d) + std::to_string(m) + " | Manager\n";
            for (int p = 0; p < 8; ++p) text += "      Pat " + std::to_string(++staff) + " | Staff\n";
        }
    }
    return text + "  Al Aide | Assistant\n";
}

void BM_OutlineToTidyChart(benchmark::State& state) {
    const std::string outline = org_outline();
    chart c;
    for (auto _ : state) {
        c = chart::blank();
        std::string error;
        if (!outline_to_chart(outline, c, error)) state.SkipWithError(error.c_str());
        make_pretty_chart(c);
    }
    state.counters["boxes"] = static_cast<double>(std::count(outline.begin(), outline.end(), '\n'));
    state.counters["round_trip"] = chart_to_outline(c) == outline;
}
BENCHMARK(BM_OutlineToTidyChart)->Unit(benchmark::kMillisecond);

void BM_OutlineDrawing(benchmark::State& state) {
    const std::string outline = org_outline();
    for (auto _ : state) {
        chart c = chart::blank();
        std::string error;
        if (!outline_to_chart(outline, c, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(c.cells.data());
    }
}
BENCHMARK(BM_OutlineDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
