// How fast the chart window follows the keyboard: one scroll step (move the
// view, draw the window from the grid) and presenting the changed
// cells to a terminal, and one typed character through the main loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_program.h"
#include "chart/grid.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "shell/program.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Text in every cell, so every scroll step redraws a window of characters.
uint8_t letter_cell(int r, int c) { return static_cast<uint8_t>('A' + (r + c) % 26); }

void start_program() { bench_start_program(letter_cell); }

void BM_ScrollStep(benchmark::State& state) {
    start_program();
    int direction = DIR_RIGHT;
    for (auto _ : state) {
        if (scroll_view(direction, &ed.chart_window) <= 0) direction = direction == DIR_RIGHT ? DIR_LEFT : DIR_RIGHT;
        benchmark::DoNotOptimize(text_screen.cells[5][5]);
    }
    program_reset();
}
BENCHMARK(BM_ScrollStep);

void BM_ScrollStepPresented(benchmark::State& state) {
    start_program();
    FILE* out = std::fopen("/dev/null", "w");
    FILE* in = std::fopen("/dev/null", "r");
    if (!out || !in || !terminal_start_on(out, in, "xterm-256color", stderr)) {
        state.SkipWithError("no terminal description for xterm-256color");
        if (out) std::fclose(out);
        if (in) std::fclose(in);
        return;
    }
    int direction = DIR_RIGHT;
    for (auto _ : state) {
        if (scroll_view(direction, &ed.chart_window) <= 0) direction = direction == DIR_RIGHT ? DIR_LEFT : DIR_RIGHT;
        terminal_present();
    }
    terminal_stop();
    std::fclose(out);
    std::fclose(in);
    program_reset();
}
BENCHMARK(BM_ScrollStepPresented);

void BM_TypedKey(benchmark::State& state) {
    start_program();
    for (auto _ : state) {
        state.PauseTiming();
        // Type 32 letters and rub them out again, 16 times: the loop returns
        // when the script runs out, with the cursor back where it started.
        // (Its end, which looks for unsaved changes once, is shared by the
        // 1,024 keys.)
        headless_install();
        for (int round = 0; round < 16; ++round) {
            for (int i = 0; i < 32; ++i) headless_push_key('a' + i % 26);
            for (int i = 0; i < 32; ++i) headless_push_key(0x08);
        }
        state.ResumeTiming();
        main_loop();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    program_reset();
}
BENCHMARK(BM_TypedKey);

}  // namespace
