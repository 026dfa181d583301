// How long saving and loading take for a chart that fills the whole
// 150 x 430 grid: measure and write the chart file, and clear and read it
// back at row 1, column 1 (Get chart's second try, which always fits).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_program.h"
#include "chart/grid.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/text_screen.h"
#include "shell/program.h"
#include "ui/cursor.h"
#include "ui/editor.h"

namespace {

uint8_t line_cell(int r, int c) { return static_cast<uint8_t>(0xB3 + (r * 7 + c) % 40); }

void start_full_chart() { bench_start_program(line_cell); }

file_ref full_ref() {
    file_ref ref{};
    set_file_ref(&ref, 'C', "FULL");
    return ref;
}

void BM_SaveFullChart(benchmark::State& state) {
    start_full_chart();
    file_ref ref = full_ref();
    for (auto _ : state) {
        measure_chart(ed.doc);
        if (write_chart_file(ed.doc, &ref, EXT_CHART) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ed.doc.rows * ed.doc.cols);
    program_reset();
}
BENCHMARK(BM_SaveFullChart)->Unit(benchmark::kMillisecond);

void BM_LoadFullChart(benchmark::State& state) {
    start_full_chart();
    file_ref ref = full_ref();
    measure_chart(ed.doc);
    if (write_chart_file(ed.doc, &ref, EXT_CHART) != 0) state.SkipWithError("save failed");
    for (auto _ : state) {
        clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
        if (read_chart_file(ed.doc, 1, 1, &ref, EXT_CHART, 0, 1, 0) != 0) state.SkipWithError("load failed");
    }
    if (*grid_cell(ed.doc, ed.doc.rows, ed.doc.cols) != 0xB3 + (ed.doc.rows * 7 + ed.doc.cols) % 40)
        state.SkipWithError("the chart did not come back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ed.doc.rows * ed.doc.cols);
    program_reset();
}
BENCHMARK(BM_LoadFullChart)->Unit(benchmark::kMillisecond);

}  // namespace
