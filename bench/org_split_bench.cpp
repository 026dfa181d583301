// How long a 2,000-person org takes to be split into charts that fit the
// grid, and to be split and every part drawn, with the number of parts
// and the largest resident size the process reached (getrusage maxrss,
// in kilobytes, which covers everything run before it too).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "files/org_split.h"
#include "support/random_org.h"

namespace {

double max_rss_kb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss);
}

void BM_SplitOrg(benchmark::State& state) {
    const org o = random_org(7, 2000, 12);
    const chart blank = chart::blank();
    std::vector<org_part> parts;
    for (auto _ : state) {
        std::string error;
        if (!split_org(o, blank, ".CHT", parts, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(parts.data());
    }
    state.counters["people"] = static_cast<double>(o.people.size());
    state.counters["parts"] = static_cast<double>(parts.size());
    state.counters["maxrss_kb"] = max_rss_kb();
}
BENCHMARK(BM_SplitOrg)->Unit(benchmark::kMillisecond);

void BM_SplitAndDrawOrg(benchmark::State& state) {
    const org o = random_org(7, 2000, 12);
    const chart blank = chart::blank();
    size_t parts_made = 0;
    for (auto _ : state) {
        std::vector<org_part> parts;
        std::string error;
        if (!split_org(o, blank, ".CHT", parts, error)) state.SkipWithError(error.c_str());
        for (const org_part& part : parts) {
            chart c = blank;
            if (!draw_org(part.people, c, error)) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(c.cells.data());
        }
        parts_made = parts.size();
    }
    state.counters["parts"] = static_cast<double>(parts_made);
    state.counters["maxrss_kb"] = max_rss_kb();
}
BENCHMARK(BM_SplitAndDrawOrg)->Unit(benchmark::kMillisecond);

}  // namespace
