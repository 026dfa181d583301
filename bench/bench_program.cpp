// See bench_program.h.
#include "bench_program.h"

#include <cstdlib>

#include "chart/grid.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/text_screen.h"
#include "shell/program.h"
#include "ui/cursor.h"

void bench_start_program(uint8_t (*cell)(int row, int col), int rows, int cols) {
    // Start-up writes its help files and index files into the drive folder.
    static char folder[] = "/tmp/marvelux-bench-XXXXXX";
    static const char* made = mkdtemp(folder);
    dos_set_root(made ? made : "/tmp");
    headless_install();
    text_screen_reset(3);
    text_screen_resize(rows, cols);
    program_reset();
    headless_push_key(' ');
    char name[] = "marvelux";
    char* argv[] = {name, nullptr};
    program_start(1, argv, nullptr);
    for (int r = 1; r <= the_chart->rows; ++r)
        for (int c = 1; c <= the_chart->cols; ++c) *grid_cell(r, c) = cell(r, c);
    // The chart window shows the grid.
    refresh_view();
}
