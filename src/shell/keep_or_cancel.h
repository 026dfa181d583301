// Keep or cancel, for the commands that redraw the whole chart (Make Pretty,
// Lay out afresh): the chart goes into the first temporary copy before the
// work, the user looks the result over and keeps it with Enter, or gets the
// old chart back, with the view and the cursor, with Esc.
#pragma once

struct chart;

// Where a command got to.
enum work_state {
    NOTHING_DONE,    // nothing written: the chart is as it was
    KEEP,            // the chart stays as it is; a copy made is dropped
    BACKUP_WRITTEN,  // the copy is made and the chart may have changed: put it back
};

struct work_backup {
    work_state state = NOTHING_DONE;
    int code = 0;           // the copy writer's status code (0: written)
    int top = 1, left = 1;  // the copy's top-left cell, where Esc puts the chart back
};

// c, the editor's chart, into the first temporary copy. On success the
// state is BACKUP_WRITTEN; on a failure (code) it is KEEP, so that the
// ending removes what was written.
void back_up_chart(chart& c, work_backup& backup);

// The work is done: three beeps and the chart window redrawn; in novice
// mode the after topic, then the banner "Press Enter to KEEP" / "Press Esc
// to CANCEL" while the cursor and paging keys look the chart over. 1 when
// the user keeps it (Esc at the topic or the banner cancels).
int user_keeps(int after_topic);

// The command's ending: a failed copy's file error, "Please wait", then c
// back from the copy (BACKUP_WRITTEN) or the copy dropped (KEEP), and the
// normal status lines.
void end_backed_up_work(chart& c, const work_backup& backup);
