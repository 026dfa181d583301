// The program: a command of the command line, or the editor on a real
// terminal.
#include <cstdio>

#include "platform/devices.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "shell/cli.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    // The clock dates the charts the commands write, the editor's too.
    platform.clock = terminal_clock();
    const int command_code = run_command_line(argc, argv, stdout, stderr);
    if (command_code >= 0) return command_code;
    if (!terminal_start(stderr)) return 1;
    platform.keyboard = terminal_keyboard();
    platform.clock = terminal_clock();
    platform.speaker = terminal_speaker();
    text_screen_reset(3);
    terminal_fit_screen();
    program_reset();
    if (program_start(argc, argv, nullptr)) main_loop();
    int code = program_exit();
    terminal_stop();
    std::fputs(exit_message, stdout);
    std::fflush(stdout);
    return code;
}
