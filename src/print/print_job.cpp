// Printing the pages of an image: see print_job.h.
#include "print_job.h"

#include "chart/grid.h"
#include "platform/key_codes.h"
#include "print/print_settings.h"
#include "print/printer_output.h"

// The pages of the image: one, or strips of pages left to right, each
// from top to bottom, neighbours sharing their edge row and column.
void print_pages(const chart& doc, const page_plan& p, const print_prompts& prompts) {
    if (!printer_setup(doc, 1, prompts)) return;
    const int frame_bottom = p.frame_bottom - 1, frame_right = p.frame_right - 1;
    if (!p.across && !p.down) {
        print_page(doc, 2, 2, frame_bottom, frame_right, 1, prompts);
    } else {
        int first = 1, going = 1;
        for (int h = 1; h <= p.pages_across && going; ++h) {
            const int left = 2 + (h - 1) * p.tile_cols;
            int right = left + p.tile_cols;
            if (right > frame_right) right = frame_right;
            for (int v = 1; v <= p.pages_down && going; ++v) {
                const int top = 2 + (v - 1) * p.tile_lines;
                int bottom = top + p.tile_lines;
                if (bottom > frame_bottom) bottom = frame_bottom;
                // A page that would start past the image (cut at the grid) is left out.
                if (top > bottom || left > right) continue;
                going = print_page(doc, top, left, bottom, right, first, prompts);
                first = 0;
            }
        }
    }
    printer_setup(doc, 0, prompts);
}

void print_pages(const chart& doc, const page_plan& p) { print_pages(doc, p, print_prompts{}); }

int print_page(const chart& doc, int top, int left, int bottom, int right, int first, const print_prompts& prompts) {
    if (top < 1 || left < 1 || bottom > doc.rows || right > doc.cols) return 0;
    if (!printer_ready_wait(prompts)) return 0;
    if (print_setting_value(doc, SET_PAGE_PAUSE) && !first && prompts.ask_page_pause() == KEY_ESC) return 0;
    prompts.show_printing(1);
    int cancelled = 0, failed = 0;
    for (int row = top; row <= bottom && !failed; ++row) {
        if (prompts.stop_requested()) {
            cancelled = 1;
            break;
        }
        failed = !print_line(doc, grid_cell(doc, row, left), right - left + 1);
    }
    // The form feed is sent out at once: the sheet is to be out of the
    // printer before the user is asked for the next one.
    if (!failed) {
        printer_byte(0x0C);
        failed = !printer_send();
    }
    prompts.show_printing(0);
    // What is left of the page and the job would be printed with a hole in it.
    if (failed) printer_error(prompts);
    return !cancelled && !failed;
}
