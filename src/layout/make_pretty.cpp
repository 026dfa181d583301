// Make Pretty: see make_pretty.h.
#include "make_pretty.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/text_block.h"
#include "chart/view.h"
#include "files/chart_file.h"
#include "files/disk_ops.h"
#include "files/file_names.h"
#include "layout/centre_lines.h"
#include "layout/centre_parent.h"
#include "layout/chart_integrity.h"
#include "layout/layout_state.h"
#include "layout/spacing.h"
#include "layout/step_guard.h"
#include "layout/stop_key.h"
#include "layout/structure.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "ui/cursor.h"
#include "ui/messages.h"
#include "ui/pointing.h"
#include "ui/settings_dialog.h"
#include "ui/status.h"
#include "ui/system.h"

int layout_cycle_count = 0;
layout_end layout_last_end = layout_end::settled;

namespace {

enum {
    MSG_MAKE_PRETTY_SETTINGS = 0x99,
    MSG_MAKE_PRETTY_BEFORE = 0x9A,
    MSG_MAKE_PRETTY_AFTER = 0x9B,
    STATUS_PRESS_ANY_KEY = 12,
    STATUS_TO_STOP = 13,
    SECONDS_PER_DAY = 24 * 60 * 60,
};

// Where the command got to.
enum { NOTHING_DONE = 0, KEEP = 1, BACKUP_WRITTEN = 2 };

long seconds_of_day() {
    int h = 0, m = 0, s = 0;
    platform.clock->now(&h, &m, &s);
    return h * 3600L + m * 60L + s;
}

long seconds_since(long start) {
    long passed = seconds_of_day() - start;
    if (passed < 0) passed += SECONDS_PER_DAY;  // past midnight
    return passed;
}

// One cycle of the stages the settings ask for. 1 ran through, 0 stopped.
int layout_cycle(int* bottom, int* right) {
    if (mp_spacing()) {
        if (!even_line_lengths(1, the_chart->rows, *right)) return 0;
        if (!scan_boxes(*bottom, *right, bottom, right, 1)) return 0;
        if (!even_box_gaps(bottom, right)) return 0;
        if (!scan_boxes(*bottom, *right, bottom, right, 1)) return 0;
    }
    if (mp_center_lines()) {
        if (!center_top_lines() || !center_bottom_lines() || !center_side_lines()) return 0;
    }
    if (mp_center_children()) {
        if (!center_under_parents(bottom, right)) return 0;
        if (!scan_boxes(*bottom, *right, bottom, right, 1)) return 0;
    }
    return 1;
}

// The chart saved before the layout, back where it was, with the view and
// the cursor. The status code of the reader; on a failure the copy stays on
// disk.
int restore_backup(int top, int left) {
    clear_rect(1, 1, the_chart->rows, the_chart->cols);
    refresh_view();
    int code = read_chart_file(top, left, the_chart->spans, &scratch_ref, EXT_TEMP, 0, 0, 0);
    if (code) return code;
    delete_file(&scratch_ref, EXT_TEMP);
    restore_view(saved_view);
    return 0;
}

// The non-blank cells of a row part in order, one blank where blanks were.
std::string words_of(const uint8_t* cells, int count) {
    std::string words;
    for (int i = 0; i < count; ++i) {
        if (!is_blank_code(cells[i]))
            words += static_cast<char>(cells[i]);
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// Justifies the text of one box. Justifying moves one run of words in each
// row; rows whose words it would change (a second run overwritten) are put
// back as they were.
void justify_box_rows(const box_spec& area) {
    if (area.top < 1 || area.bottom > the_chart->rows || area.left < 1 || area.right > the_chart->cols ||
        area.left > area.right)
        return;
    const int width = area.right - area.left + 1;
    std::vector<std::string> rows;
    for (int r = area.top; r <= area.bottom; ++r)
        rows.emplace_back(reinterpret_cast<const char*>(grid_cell(r, area.left)), static_cast<size_t>(width));
    justify_text(&area);
    for (int r = area.top; r <= area.bottom; ++r) {
        const std::string& was = rows[static_cast<size_t>(r - area.top)];
        if (words_of(grid_cell(r, area.left), width) == words_of(reinterpret_cast<const uint8_t*>(was.data()), width))
            continue;
        std::copy(was.begin(), was.end(), grid_cell(r, area.left));
        count_step_undone(step_kind::justify);
    }
}

}  // namespace

int justify_all_boxes() {
    int margin = layout_setting(SET_BOX_MARGIN);
    int flags = mp_justification() << BOX_JUSTIFY_SHIFT;
    int result = 1;
    for (int k = 1; k <= BOX_TABLE_SLOTS; ++k) {
        if (stop_requested()) {
            result = 0;
            break;
        }
        const box_slot& box = box_table[k];
        if (box.top < 1) continue;
        box_spec area = {static_cast<int16_t>(box.top + 1), static_cast<int16_t>(box.left + margin + 1),
                         static_cast<int16_t>(box.bottom - 1), static_cast<int16_t>(box.right - margin - 1),
                         static_cast<int16_t>(flags)};
        justify_box_rows(area);
    }
    redraw_chart();
    return result;
}

namespace {

// The chart and the limits as a cycle found them.
struct cycle_start {
    uint64_t cells;
    int bottom, right;
    auto operator<=>(const cycle_start&) const = default;
};

}  // namespace

int layout_chart() {
    layout_cycle_count = 0;
    clear_step_counts();
    layout_last_end = layout_end::stopped;
    step_guard_session guard;
    int bottom = 1, right = 1;
    if (!scan_boxes(the_chart->rows, the_chart->cols, &bottom, &right, 1)) return 0;
    if (mp_justify_text() && !justify_all_boxes()) return 0;
    long start = seconds_of_day();
    std::vector<cycle_start> seen;
    std::optional<cycle_start> last_of_loop;
    long loop_cycles_left = 0;
    for (;;) {
        // Tested before every cycle, so the first always runs and a cycle
        // is never cut short.
        if (layout_cycle_count > 0 && seconds_since(start) > LAYOUT_TIME_LIMIT) {
            layout_last_end = layout_end::time_limit;
            return 1;
        }
        cycle_start now = {chart_hash(), bottom, right};
        if (last_of_loop && (now == *last_of_loop || loop_cycles_left-- <= 0)) {
            layout_last_end = layout_end::repeating;
            return 1;
        }
        auto again = std::find(seen.begin(), seen.end(), now);
        if (again != seen.end() && !last_of_loop) {
            // Stages that undo each other's moves: the cycles would go round
            // the same charts until the time limit. Go round once more to the
            // least of them, so that another Make Pretty on the result comes
            // back to it too.
            last_of_loop = *std::min_element(again, seen.end());
            loop_cycles_left = seen.end() - again;
            if (now == *last_of_loop) {
                layout_last_end = layout_end::repeating;
                return 1;
            }
        }
        seen.push_back(now);
        layout_changed = 0;
        ++layout_cycle_count;
        if (!layout_cycle(&bottom, &right)) return 0;
        // Settled once a whole cycle leaves every cell as it was (a cycle
        // that only shortened connectors leaves the flag clear, yet a
        // second run would go on from its result).
        if (chart_hash() == now.cells) {
            layout_last_end = layout_end::settled;
            return 1;
        }
    }
}

void make_pretty() {
    show_status(3);
    int state = NOTHING_DONE;
    int code = FILE_DONE;
    int old_top = 1, old_left = 1;
    for (;;) {  // one pass; break goes to the ending
        if (novice_mode() && message_box(topic_of(MSG_MAKE_PRETTY_BEFORE), 0) == KEY_ESC) break;
        if (settings_dialog(topic_of(MSG_MAKE_PRETTY_SETTINGS)) == KEY_ESC) break;
        state = KEEP;
        show_status(2, 0, STATUS_PRESS_ANY_KEY, 0, 0, STATUS_TO_STOP, 0);
        show_banner(1, 0, "W O R K I N G", "Please Wait");
        code = save_temp_copy(&scratch_ref, TEMP_COPY_1);
        // The copy's top-left cell, so that Cancel puts the chart back there.
        old_top = the_chart->settings[SET_AREA_TOP].value;
        old_left = the_chart->settings[SET_AREA_LEFT].value;
        if (stop_requested() || code != FILE_DONE) break;

        state = BACKUP_WRITTEN;
        layout_chart();
        show_status(3);
        beeps(3);
        refresh_view();

        int answer = 0;
        if (novice_mode()) answer = message_box(topic_of(MSG_MAKE_PRETTY_AFTER), 0);
        if (answer != KEY_ESC) {
            show_banner(1, 1, "Press Enter to KEEP", "Press Esc to CANCEL");
            answer = await_enter();
        }
        if (answer != KEY_ESC) state = KEEP;
        break;
    }
    show_status(3);
    file_error(code);
    please_wait(1);
    if (state == BACKUP_WRITTEN) {
        int back = restore_backup(old_top, old_left);
        // The copy is the only chart left: say so (it stays on disk).
        if (back) file_error(back);
    } else if (state == KEEP) {
        delete_file(&scratch_ref, EXT_TEMP);
    }
    show_status(0);
}
