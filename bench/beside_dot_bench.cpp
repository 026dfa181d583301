// The tree layout beside Graphviz dot in time, on the orgs of generated
// charts of 10, 25, 50, 100 and 160 boxes, the charts BM_TreeLayout takes
// (tree_layout_bench.cpp times the layout alone, in the program), three of
// each size taken in turn, so a time is one chart's. Each is a whole
// process, started and waited for, so the times are wall-clock:
// - dot -Tplain on the org written as DOT (support/dot_layout.h), the
//   files written once beforehand, and on an empty graph, the least a
//   run of dot costs;
// - marvelux tidy --afresh on the chart's untidy picture as a text file,
//   which reads the picture, lays its trees out afresh and writes it;
// - marvelux tidy on the same picture, which tidies it with Make Pretty;
// - marvelux --version, the least any run of the program costs, beside
//   /bin/true, the least any process costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/chart_structure.h"
#include "support/dot_layout.h"
#include "support/org_chart_generator.h"
#include "support/run_program.h"
#include "support/sized_orgs.h"
#include "support/tree_forests.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The benchmarks' files, in a folder of their own, gone at the end.
struct scratch {
    fs::path folder;
    scratch() {
        char pattern[] = "/tmp/marvelux-beside-dot-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
    }
    ~scratch() {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
};

const fs::path& folder() {
    static const scratch made;
    return made.folder;
}

// Each size's charts: their orgs as DOT files and their pictures as text
// files, and their boxes.
struct sized_files {
    std::vector<std::string> dot, picture;
    std::vector<int> boxes;  // per chart
    double mean_boxes = 0;
};

const sized_files& files_of(int boxes) {
    static std::map<int, sized_files> made;
    sized_files& files = made[boxes];
    if (!files.dot.empty()) return files;
    const tree_settings settings = tree_settings_of(chart::blank());
    const std::vector<generated_chart> charts = charts_of_size(boxes);
    for (size_t i = 0; i < charts.size(); ++i) {
        const std::string name = std::to_string(boxes) + "-" + std::to_string(i);
        files.dot.push_back((folder() / (name + ".dot")).string());
        files.picture.push_back((folder() / (name + ".txt")).string());
        std::ofstream(files.dot.back()) << forest_as_dot(forest_of(charts[i]), settings);
        std::ofstream(files.picture.back()) << to_utf8(charts[i]);
        files.boxes.push_back(static_cast<int>(charts[i].boxes.size()));
        files.mean_boxes += static_cast<double>(charts[i].boxes.size()) / static_cast<double>(charts.size());
    }
    return files;
}

const std::vector<std::string>& environment() {
    static const std::vector<std::string> env = [] {
        std::vector<std::string> e;
        for (char** v = environ; *v; ++v) e.push_back(*v);
        return e;
    }();
    return env;
}

// Runs args to its end; false, having told the benchmark why, when it fails.
bool run(benchmark::State& state, const std::vector<std::string>& args, run_result& r) {
    r = run_program(args, folder().string(), environment());
    if (r.code == 0) return true;
    state.SkipWithError((args[0] + " failed: " + r.err).c_str());
    return false;
}

void BM_DotProcess(benchmark::State& state) {
    const std::string dot = program_on_path("dot");
    if (dot.empty()) {
        state.SkipWithError("dot (Graphviz) is not on PATH: tools/setup-deps bench installs it");
        return;
    }
    const sized_files& files = files_of(static_cast<int>(state.range(0)));
    run_result r;
    size_t i = 0;
    for (auto _ : state) {
        if (!run(state, {dot, "-Tplain", files.dot[i]}, r)) break;
        i = (i + 1) % files.dot.size();
    }
    // What it wrote is a drawing of every box.
    dot_drawing d;
    std::string error;
    if (!r.out.empty() && !read_dot_plain(r.out, d, error)) state.SkipWithError(error.c_str());
    state.counters["boxes"] = files.mean_boxes;
    state.SetLabel("per process");
}
BENCHMARK(BM_DotProcess)
    ->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(160)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// dot on a graph of nothing: the least a run of dot costs.
void BM_DotEmptyGraphProcess(benchmark::State& state) {
    const std::string dot = program_on_path("dot");
    if (dot.empty()) {
        state.SkipWithError("dot (Graphviz) is not on PATH: tools/setup-deps bench installs it");
        return;
    }
    const std::string file = (folder() / "empty.dot").string();
    std::ofstream(file) << "digraph org {\n}\n";
    run_result r;
    for (auto _ : state)
        if (!run(state, {dot, "-Tplain", file}, r)) break;
    state.SetLabel("per process");
}
BENCHMARK(BM_DotEmptyGraphProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TidyAfreshProcess(benchmark::State& state) {
    const sized_files& files = files_of(static_cast<int>(state.range(0)));
    const std::string out = (folder() / "afresh.txt").string();
    run_result r;
    size_t i = 0;
    for (auto _ : state) {
        if (!run(state, {MARVELUX_PROGRAM, "tidy", files.picture[i], "--afresh", "-o", out}, r)) break;
        i = (i + 1) % files.picture.size();
    }
    // The last chart written, read back: the boxes it lost (none, unless
    // the tidy went wrong).
    const size_t last = (i + files.picture.size() - 1) % files.picture.size();
    std::ifstream written(out);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    state.counters["boxes"] = files.mean_boxes;
    state.counters["boxes_lost"] =
        files.boxes[last] - static_cast<double>(read_chart_structure(picture_from_utf8(text)).boxes.size());
    state.SetLabel("per process");
}
BENCHMARK(BM_TidyAfreshProcess)
    ->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(160)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TidyProcess(benchmark::State& state) {
    const sized_files& files = files_of(static_cast<int>(state.range(0)));
    const std::string out = (folder() / "tidy.txt").string();
    run_result r;
    size_t i = 0;
    for (auto _ : state) {
        if (!run(state, {MARVELUX_PROGRAM, "tidy", files.picture[i], "-o", out}, r)) break;
        i = (i + 1) % files.picture.size();
    }
    const size_t last = (i + files.picture.size() - 1) % files.picture.size();
    std::ifstream written(out);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    state.counters["boxes"] = files.mean_boxes;
    state.counters["boxes_lost"] =
        files.boxes[last] - static_cast<double>(read_chart_structure(picture_from_utf8(text)).boxes.size());
    state.SetLabel("per process");
}
BENCHMARK(BM_TidyProcess)
    ->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Arg(160)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ProgramVersionProcess(benchmark::State& state) {
    run_result r;
    for (auto _ : state)
        if (!run(state, {MARVELUX_PROGRAM, "--version"}, r)) break;
    state.SetLabel("per process");
}
BENCHMARK(BM_ProgramVersionProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TrueProcess(benchmark::State& state) {
    run_result r;
    for (auto _ : state)
        if (!run(state, {"/bin/true"}, r)) break;
    state.SetLabel("per process");
}
BENCHMARK(BM_TrueProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
