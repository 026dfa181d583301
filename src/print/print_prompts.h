// What printing tells the user on the screen and asks of them: the printer
// error, the banner over long steps, the pause before each sheet, a key that
// stops a page. The editor installs its message boxes, banners and keys at
// start-up; with nothing installed printing shows nothing, never pauses or
// stops, and a printer that is not ready ends the job.
#pragma once

struct print_prompts {
    // Shows the printer error until a key; the key (Esc gives up the job).
    int (*printer_error)() = nullptr;
    // Shows (show 1) or takes away the banner of two lines.
    void (*banner)(int show, const char* line1, const char* line2) = nullptr;
    // Asks for the next sheet; the key (Esc ends the job).
    int (*page_pause)() = nullptr;
    // A key that stops the page, or 0.
    int (*stop)() = nullptr;
    // The status lines and banner while a page prints (on 1), the banner
    // taken away again (on 0).
    void (*printing)(int on) = nullptr;
};

extern print_prompts print_ui;

// The installed prompts, or Esc and nothing.
int show_printer_error();
void show_print_banner(int show, const char* line1, const char* line2);
int ask_page_pause();
int print_stop_requested();
void show_printing(int on);
