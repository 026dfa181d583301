// What printing tells the user on the screen and asks of them: the printer
// error, the banner over long steps, the pause before each sheet, a key that
// stops a page. The editor gives its message boxes, banners and keys to each
// print job; with none given printing shows nothing, never pauses or stops,
// and a printer that is not ready ends the job.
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

    // The prompts given, or Esc and nothing.
    int show_printer_error() const;
    void show_banner(int show, const char* line1, const char* line2) const;
    int ask_page_pause() const;
    int stop_requested() const;
    void show_printing(int on) const;
};
