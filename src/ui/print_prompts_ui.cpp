// The editor's printing prompts: see print_prompts_ui.h.
#include "print_prompts_ui.h"

#include "chart/settings.h"
#include "print/print_job.h"
#include "print/printer_output.h"
#include "ui/editor.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/work_observer.h"

namespace {

// Shown as the ready check shows it, whatever the mode, since the job is
// lost without it.
int printer_error_box() {
    const int16_t novice = novice_mode(ed.doc);
    novice_mode(ed.doc) = 1;
    error_tone(ERROR_TONE);
    const int key = message_box(topic_of(MSG_PRINTER_ERROR), 0);
    novice_mode(ed.doc) = novice;
    return key;
}

void banner(int show, const char* line1, const char* line2) { show_banner(show, 0, line1, line2); }

int page_pause() { return message_box(topic_of(MSG_PAGE_PAUSE), 0); }

void printing(int on) {
    if (on) {
        show_status(2, 0, 12, 0, 0, 13, 0);
        show_banner(1, 0, "P R I N T I N G", "");
    } else {
        show_banner(0, 0, "", "");
    }
}

}  // namespace

const print_prompts& editor_print_prompts() {
    static const print_prompts prompts = {printer_error_box, banner, page_pause, waiting_key, printing};
    return prompts;
}
