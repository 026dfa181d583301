// See bench_program.h.
#include "bench_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/grid.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/shipped_files.h"
#include "platform/text_screen.h"
#include "shell/program.h"
#include "ui/cursor.h"
#include "ui/editor.h"

// Starts the program afresh for one benchmark, then overwrites the whole grid with what the
// callback returns. Folders, devices and screen size are set before program_start runs, and a
// failed start ends the process, so callers need no check.
void bench_start_program(uint8_t (*cell)(int row, int col), int rows, int cols) {
    // The drive folder, and a data folder of the shipped texts where
    // start-up writes their index files.
    static char folder[] = "/tmp/marvelux-bench-XXXXXX";
    // Being static, this runs once per process, so later calls reuse the same folder. mkdtemp
    // replaces the X's in place, which is why the template is a writable array.
    static const char* made = mkdtemp(folder);
    // When mkdtemp fails, the root is /tmp and this becomes /tmp-data.
    static const std::string data = std::string(made ? made : "/tmp") + "-data";
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    for (const char* name : {"M!HELP.TXT", "M!TUTOR.TXT", "M!PRTR.TXT"})
        std::filesystem::copy_file(std::string(MARVELUX_SOURCE_DIR) + "/data/" + name, data + "/" + name,
                                   std::filesystem::copy_options::skip_existing, ignored);
    dos_set_root(made ? made : "/tmp");
    shipped_set_folders(data.c_str(), "");
    headless_install();
    text_screen_reset(3);
    text_screen_resize(rows, cols);
    program_reset();
    headless_push_key(' ');
    char name[] = "marvelux";
    char* argv[] = {name, nullptr};
    if (!program_start(1, argv, nullptr)) {
        std::fprintf(stderr, "the program did not start: %s", ed.exit_message);
        std::exit(1);
    }
    // Rows and columns count from 1, so the callback never sees 0.
    for (int r = 1; r <= ed.doc.rows; ++r)
        for (int c = 1; c <= ed.doc.cols; ++c) *grid_cell(ed.doc, r, c) = cell(r, c);
    // The chart window shows the grid.
    refresh_view();
}
