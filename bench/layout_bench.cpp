// How long Make Pretty takes on a large untidy chart: about a hundred boxes
// in generated hierarchies over the whole grid, with uneven connectors and
// gaps and every line off its centre. Measured are the layout work alone
// (box scan, justification, cycles until stable) and the whole F7 command
// with its settings page, backup copy, question and clean-up. Beside the
// times, the structure reader of the tests counts on the same chart the
// boxes, the boxes that hang from a parent and the loose line ends before and
// after the layout: Make Pretty must leave all three as they were.
#include <benchmark/benchmark.h>

#include "bench_program.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "support/chart_guarantees.h"
#include "support/chart_maker.h"
#include "layout/engine/make_pretty.h"
#include "layout/engine/structure.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "shell/make_pretty_command.h"
#include "shell/program.h"
#include "ui/cursor.h"
#include "ui/editor.h"

namespace {

uint8_t blank_cell(int, int) { return 0x20; }

const unsigned CHART_SEED = 35;

// The untidy chart into the grid; returns its number of boxes.
int draw_untidy_chart() {
    clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
    chart_maker maker(ed.doc, CHART_SEED);
    maker.forest(ed.doc.rows - 2, 330, 3);
    refresh_view();
    return maker.boxes;
}

// Boxes, boxes with a parent and loose ends of the chart in the grid.
struct chart_counts {
    int boxes = 0, with_parent = 0, loose_ends = 0;
};

chart_counts count_chart() {
    chart_structure s = read_grid_structure(ed.doc);
    chart_counts counts;
    counts.boxes = static_cast<int>(s.boxes.size());
    for (const std::vector<int>& parents : s.parents) counts.with_parent += !parents.empty();
    counts.loose_ends = static_cast<int>(s.loose_ends.size());
    return counts;
}

void BM_MakePrettyLayout(benchmark::State& state) {
    bench_start_program(blank_cell);
    novice_mode(ed.doc) = 0;
    int cycles = 0;
    chart_counts before, after;
    for (auto _ : state) {
        state.PauseTiming();
        draw_untidy_chart();
        before = count_chart();
        state.ResumeTiming();
        layout_work run(ed.doc);
        if (!layout_chart(run)) state.SkipWithError("the layout was stopped");
        cycles = run.cycles;
    }
    after = count_chart();
    state.counters["boxes"] = before.boxes;
    state.counters["boxes_kept"] = after.boxes;
    state.counters["parents"] = before.with_parent;
    state.counters["parents_kept"] = after.with_parent;
    state.counters["loose"] = before.loose_ends;
    state.counters["loose_after"] = after.loose_ends;
    state.counters["cycles"] = cycles;
    if (after.boxes != before.boxes || after.with_parent != before.with_parent || after.loose_ends > before.loose_ends)
        state.SkipWithError("the layout broke the chart");
    program_reset();
}
BENCHMARK(BM_MakePrettyLayout)->Unit(benchmark::kMillisecond);

void BM_MakePrettyCommand(benchmark::State& state) {
    bench_start_program(blank_cell);
    novice_mode(ed.doc) = 0;
    int boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        boxes = draw_untidy_chart();
        // End starts the work from the settings page, Enter keeps the result.
        headless_push_key(-SC_END);
        headless_push_key(KEY_ENTER);
        state.ResumeTiming();
        make_pretty(ed.doc);
    }
    int b = 1, r = 1;
    layout_work scan(ed.doc);
    scan_boxes(scan, ed.doc.rows, ed.doc.cols, &b, &r, 1);
    if (count_box_tops(scan) != boxes) state.SkipWithError("boxes were lost");
    state.counters["boxes"] = boxes;
    program_reset();
}
BENCHMARK(BM_MakePrettyCommand)->Unit(benchmark::kMillisecond);

}  // namespace
