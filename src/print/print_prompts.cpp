// What printing shows: see print_prompts.h.
#include "print_prompts.h"

#include "platform/key_codes.h"

print_prompts print_ui;

int show_printer_error() { return print_ui.printer_error ? print_ui.printer_error() : KEY_ESC; }

void show_print_banner(int show, const char* line1, const char* line2) {
    if (print_ui.banner) print_ui.banner(show, line1, line2);
}
