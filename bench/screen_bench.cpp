// How fast the chart window follows the keyboard: one scroll step (move the
// view, draw the window from the grid) and presenting the changed
// cells to a terminal, and one typed character through the main loop, on
// the PC's 80 x 25 screen and on a 200 x 60 terminal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_program.h"
#include "chart/grid.h"
#include "platform/devices.h"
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

// The screen's size from the benchmark's arguments: rows, columns.
void start_program(const benchmark::State& state) {
    bench_start_program(letter_cell, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// A terminal of the screen's size that writes to /dev/null; false when the
// terminal description is missing.
bool start_null_terminal(benchmark::State& state, FILE** out, FILE** in) {
    // ncurses takes the size from these when the output is no terminal.
    setenv("LINES", std::to_string(platform.screen.rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(platform.screen.cols).c_str(), 1);
    *out = std::fopen("/dev/null", "w");
    *in = std::fopen("/dev/null", "r");
    if (*out && *in && terminal_start_on(*out, *in, "xterm-256color", stderr)) return true;
    state.SkipWithError("no terminal description for xterm-256color");
    if (*out) std::fclose(*out);
    if (*in) std::fclose(*in);
    return false;
}

void stop_null_terminal(FILE* out, FILE* in) {
    terminal_stop();
    std::fclose(out);
    std::fclose(in);
    unsetenv("LINES");
    unsetenv("COLUMNS");
}

void BM_ScrollStep(benchmark::State& state) {
    start_program(state);
    int direction = DIR_RIGHT;
    for (auto _ : state) {
        if (scroll_view(direction, &ed.chart_window) <= 0) direction = direction == DIR_RIGHT ? DIR_LEFT : DIR_RIGHT;
        benchmark::DoNotOptimize(platform.screen.cells[5][5]);
    }
    program_reset();
}
BENCHMARK(BM_ScrollStep)->Args({25, 80})->Args({60, 200});

void BM_ScrollStepPresented(benchmark::State& state) {
    start_program(state);
    FILE *out, *in;
    if (!start_null_terminal(state, &out, &in)) return;
    int direction = DIR_RIGHT;
    for (auto _ : state) {
        if (scroll_view(direction, &ed.chart_window) <= 0) direction = direction == DIR_RIGHT ? DIR_LEFT : DIR_RIGHT;
        terminal_present();
    }
    stop_null_terminal(out, in);
    program_reset();
}
BENCHMARK(BM_ScrollStepPresented)->Args({25, 80})->Args({60, 200});

// The script's keys, each read after the screen has been presented, as the
// terminal's keyboard does.
struct presenting_keyboard : keyboard_device {
    int read_key() override {
        terminal_present();
        return platform.headless.keys.read_key();
    }
    int key_waiting() override { return platform.headless.keys.key_waiting(); }
    void flush() override { platform.headless.keys.flush(); }
    int closed() override { return platform.headless.keys.closed(); }
};

// Type 32 letters and rub them out again, 16 times: the loop returns when
// the script runs out, with the cursor back where it started. (Its end,
// which looks for unsaved changes once, is shared by the 1,024 keys.)
void push_typing() {
    headless_install();
    for (int round = 0; round < 16; ++round) {
        for (int i = 0; i < 32; ++i) headless_push_key('a' + i % 26);
        for (int i = 0; i < 32; ++i) headless_push_key(0x08);
    }
}

void BM_TypedKeyPresented(benchmark::State& state) {
    start_program(state);
    FILE *out, *in;
    if (!start_null_terminal(state, &out, &in)) return;
    presenting_keyboard keyboard;
    for (auto _ : state) {
        state.PauseTiming();
        push_typing();
        platform.keyboard = &keyboard;
        state.ResumeTiming();
        main_loop();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    stop_null_terminal(out, in);
    program_reset();
}
BENCHMARK(BM_TypedKeyPresented)->Args({25, 80})->Args({60, 200});

void BM_TypedKey(benchmark::State& state) {
    start_program(state);
    for (auto _ : state) {
        state.PauseTiming();
        push_typing();
        state.ResumeTiming();
        main_loop();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    program_reset();
}
BENCHMARK(BM_TypedKey)->Args({25, 80})->Args({60, 200});

}  // namespace
