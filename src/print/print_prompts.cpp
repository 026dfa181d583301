// What printing shows: see print_prompts.h.
#include "print_prompts.h"

#include "platform/key_codes.h"

// Each call goes to the installed prompt when there is one. Without one, show_printer_error
// answers Esc, so waiting for the printer ends, and the others answer 0 or do nothing.
print_prompts print_ui;

int show_printer_error() { return print_ui.printer_error ? print_ui.printer_error() : KEY_ESC; }

void show_print_banner(int show, const char* line1, const char* line2) {
    if (print_ui.banner) print_ui.banner(show, line1, line2);
}

int ask_page_pause() { return print_ui.page_pause ? print_ui.page_pause() : 0; }

int print_stop_requested() { return print_ui.stop ? print_ui.stop() : 0; }

void show_printing(int on) {
    if (print_ui.printing) print_ui.printing(on);
}
