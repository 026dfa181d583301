// What printing tells the user on the screen: the printer error and the
// banner over long steps. The editor installs its message box and banner at
// start-up; with nothing installed printing shows nothing, and a printer
// that is not ready ends the job.
#pragma once

struct print_prompts {
    // Shows the printer error until a key; the key (Esc gives up the job).
    int (*printer_error)() = nullptr;
    // Shows (show 1) or takes away the banner of two lines.
    void (*banner)(int show, const char* line1, const char* line2) = nullptr;
};

extern print_prompts print_ui;

// The installed prompts, or Esc and nothing.
int show_printer_error();
void show_print_banner(int show, const char* line1, const char* line2);
