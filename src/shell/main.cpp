// The program on a real terminal.
#include <cstdio>

#include "platform/devices.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    if (!terminal_start(stderr)) return 1;
    platform.keyboard = terminal_keyboard();
    platform.clock = terminal_clock();
    platform.speaker = terminal_speaker();
    text_screen_reset(3);
    program_reset();
    if (program_start(argc, argv, nullptr)) main_loop();
    int code = program_exit();
    terminal_stop();
    std::fputs(exit_message, stdout);
    std::fflush(stdout);
    return code;
}
