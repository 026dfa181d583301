// Novice/expert, fixed/variable box size, and the line types of lines and boxes.
#include "chart/chart.h"
#include "chart/settings.h"
#include "shell/dispatch.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/status.h"
#include "ui/system.h"

// Flips or cycles settings: the toggles change the chart's own value first and then show the new
// state in a banner for 30 ticks, while the line types of lines and boxes step on through
// cycle_line_type.
static void toggle_banner(const char* line) {
    show_banner(1, 1, line, "");
    delay_ticks(30);
    show_banner(0, 0, "", "");
}

void command_novice_toggle() {
    novice_mode(ed.doc) = static_cast<int16_t>((novice_mode(ed.doc) + 1) % 2);
    toggle_banner(novice_mode(ed.doc) ? "Novice" : "Expert");
}

void command_box_size_toggle() {
    int16_t& size = ed.doc.settings[SET_BOX_SIZE].value;
    size = static_cast<int16_t>((size + 1) % 2);
    toggle_banner(size ? "Variable-size box" : "Fixed-size box");
}

void command_line_type(dispatch_request* req) {
    // Only asks for the waiting shoot to end; the type changes in this call either way.
    if (ed.edit_mode & MODE_SHOOT) req->end_shoot = 1;
    ed.line_type = cycle_line_type(ed.line_type, 5);
}

void command_box_line_type(dispatch_request* req) {
    if (ed.edit_mode & MODE_SHOOT) req->end_shoot = 1;
    int16_t& type = ed.doc.settings[SET_BOX_LINE_TYPE].value;
    type = static_cast<int16_t>(cycle_line_type(type, 6));
}
