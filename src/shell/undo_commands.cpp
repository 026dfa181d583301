// Undo and redo: see undo_commands.h.
#include "undo_commands.h"

#include "shell/disk_ops.h"
#include "ui/editor.h"
#include "ui/messages.h"

namespace {

// Groups edits into undo steps and moves between them. begin_command keeps the view from before a
// command, end_command records it with the chart and the view afterwards, and undo or redo yields
// the view to show again.
view_state current_view() { return {ed.view_row, ed.view_col, ed.cursor_row, ed.cursor_col, ed.text_row, ed.text_col}; }

// Back to a step's chart and view, shown at once.
void show_step(const view_state& at) {
    restore_view(at);
    ed.status_dirty = 1;
}

}  // namespace

void begin_command() {
    // Typed keys each call this, so a run of typing stays one step that starts at its first key.
    if (ed.command_open) return;
    ed.command_start = current_view();
    ed.command_open = true;
}

void end_command() {
    if (!ed.command_open) return;
    ed.history.record(ed.doc, ed.command_start, current_view());
    ed.command_open = false;
}

void command_undo() {
    view_state at;
    if (!ed.history.undo(ed.doc, at)) {
        hint_beep(MSG_NOTHING_TO_UNDO);
        return;
    }
    show_step(at);
}

void command_redo() {
    view_state at;
    if (!ed.history.redo(ed.doc, at)) {
        hint_beep(MSG_NOTHING_TO_REDO);
        return;
    }
    show_step(at);
}

void start_history() {
    ed.history.reset(ed.doc);
    ed.command_open = false;
}
