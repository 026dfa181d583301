// What printing shows: see print_prompts.h.
#include "print_prompts.h"

#include "platform/key_codes.h"

// Each method calls the function the job was given or, when that is null, falls back: Esc for the
// printer error, 0 for pause and stop, otherwise nothing.
int print_prompts::show_printer_error() const { return printer_error ? printer_error() : KEY_ESC; }

void print_prompts::show_banner(int show, const char* line1, const char* line2) const {
    if (banner) banner(show, line1, line2);
}

int print_prompts::ask_page_pause() const { return page_pause ? page_pause() : 0; }

int print_prompts::stop_requested() const { return stop ? stop() : 0; }

void print_prompts::show_printing(int on) const {
    if (printing) printing(on);
}
