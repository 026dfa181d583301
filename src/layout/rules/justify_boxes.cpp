// Justifying the text of every box: see justify_boxes.h. Each box's text
// area, inside the box text margin, is justified as Justify text does it
// (chart/text_block.h); a row whose words that would change is put back as
// it was and counted as a step taken back.
#include "layout/rules/justify_boxes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/text_block.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/stop_key.h"

namespace {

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
void justify_box_rows(layout_work& w, const box_spec& area) {
    if (area.top < 1 || area.bottom > w.doc.rows || area.left < 1 || area.right > w.doc.cols ||
        area.left > area.right)
        return;
    const int width = area.right - area.left + 1;
    std::vector<std::string> rows;
    for (int r = area.top; r <= area.bottom; ++r)
        rows.emplace_back(reinterpret_cast<const char*>(grid_cell(w.doc, r, area.left)), static_cast<size_t>(width));
    justify_text(w.doc, &area);
    // A run of words reaching out of the area moves whole: its rows are noted whole.
    for (int r = area.top; r <= area.bottom; ++r) note_written(w, r, 1, w.doc.cols);
    for (int r = area.top; r <= area.bottom; ++r) {
        const std::string& was = rows[static_cast<size_t>(r - area.top)];
        if (words_of(grid_cell(w.doc, r, area.left), width) ==
            words_of(reinterpret_cast<const uint8_t*>(was.data()), width))
            continue;
        std::copy(was.begin(), was.end(), grid_cell(w.doc, r, area.left));
        count_step_undone(w, step_kind::justify);
    }
}

}  // namespace

int justify_all_boxes(layout_work& w) {
    stop_check_at_once(w.watch);
    int margin = w.settings.box_margin;
    int flags = w.settings.justification << BOX_JUSTIFY_SHIFT;
    int result = 1;
    for (int k = 1; k <= BOX_TABLE_SLOTS; ++k) {
        if (stop_requested(w.watch)) {
            result = 0;
            break;
        }
        const box_slot& box = w.boxes[k];
        if (box.top < 1) continue;
        box_spec area = {static_cast<int16_t>(box.top + 1), static_cast<int16_t>(box.left + margin + 1),
                         static_cast<int16_t>(box.bottom - 1), static_cast<int16_t>(box.right - margin - 1),
                         static_cast<int16_t>(flags)};
        justify_box_rows(w, area);
    }
    redraw_chart(w.watch);
    return result;
}

