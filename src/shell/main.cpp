// The program: a command of the command line, or the editor on a real
// terminal.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/devices.h"
#include "platform/shipped_files.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "cli/cli.h"
#include "shell/program.h"
#include "ui/editor.h"

// Takes --no-mouse out of the arguments: the editor then leaves the mouse
// to the terminal (its own selection and pasting).
static int take_no_mouse(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-mouse") == 0)
            terminal_set_mouse(false);
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    return kept;
}

// Where the build put the shipped files for an installed program; the
// program looks beside itself first (shipped_files.h).
#ifndef MARVELUX_DATA_DIR
#define MARVELUX_DATA_DIR ""
#endif

#if defined(__SANITIZE_ADDRESS__)
// A sanitized build checks for leaks at exit: the font library behind PDF
// and PNG pictures keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

// A command is done once its outputs are out: the process ends without
// taking apart what the system takes back anyway (the chart, the tables,
// the loaded libraries). A sanitized build ends the usual way, so that its
// leak check runs.
[[noreturn]] static void end_command(int code) {
    const bool flushed = std::fflush(stdout) == 0;
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    std::exit(flushed ? code : (code == 0 ? 1 : code));
#else
    _exit(flushed ? code : (code == 0 ? 1 : code));
#endif
}

int main(int argc, char** argv) {
    argc = take_no_mouse(argc, argv);
    // The printer definitions of the commands are shipped files too.
    shipped_locate(MARVELUX_DATA_DIR);
    // The clock dates the charts the commands write, the editor's too.
    platform.clock = terminal_clock();
    const int command_code = run_command_line(argc, argv, stdout, stderr);
    if (command_code >= 0) end_command(command_code);
    if (!terminal_start(stderr)) return 1;
    platform.keyboard = terminal_keyboard();
    platform.clock = terminal_clock();
    platform.speaker = terminal_speaker();
    platform.clipboard = terminal_clipboard();
    text_screen_reset(3);
    terminal_fit_screen();
    program_reset();
    if (program_start(argc, argv, nullptr)) main_loop();
    int code = program_exit();
    terminal_stop();
    std::fputs(ed.exit_message, stdout);
    std::fflush(stdout);
    return code;
}
