// The page image and its geometry: see page_layout.h.
#include "page_layout.h"

#include <cstring>

#include "chart/grid.h"
#include "chart/titles.h"
#include "files/chart_file.h"
#include "print/print_settings.h"
#include "print/printer_defs.h"

// Works out how a chart fits on paper and draws the result as a character image in the grid of a
// second chart value. plan_page turns paper size, printer pitch, margins and titles into a
// page_plan; compose_page then needs that plan to set titles, chart, frame, edges and tile marks,
// later steps drawing over earlier ones. page_image_for makes the value to draw on and
// keep_page_changes brings its settings and titles back. Rows and columns count from 1, and paper
// sizes are in tenths of an inch.
const page_size page_sizes[PAGE_SIZES] = {{85, 110}, {110, 85}, {85, 140}, {140, 85}, {140, 110}, {110, 140}};

// A value outside the table gives the first size, so a bad setting never indexes past the array.
const page_size& page_size_of(int value) { return page_sizes[(value >= 0 && value < PAGE_SIZES) ? value : 0]; }

// Bounds the first unbroken run of rows with a span; rows after a gap are not counted. Without any
// span it returns 0 and a 1 x 1 extent, so callers that ignore the result still get a usable size.
int span_extent(const chart& doc, chart_extent* e) {
    int r = 1;
    while (r <= doc.rows && doc.spans[r].first == 0) ++r;
    if (r > doc.rows) {
        *e = {1, 1, 1, 1};
        return 0;
    }
    *e = {r, doc.spans[r].first, r, doc.spans[r].last};
    for (; r <= doc.rows && doc.spans[r].first != 0; ++r) {
        e->bottom = r;
        if (doc.spans[r].first < e->left) e->left = doc.spans[r].first;
        if (doc.spans[r].last > e->right) e->right = doc.spans[r].last;
    }
    return 1;
}

// Cells off the grid are dropped silently, so the drawing loops need no clipping of their own.
void put_image_cell(chart& doc, int row, int col, int code) {
    if (row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols)
        *grid_cell(doc, row, col) = static_cast<uint8_t>(code);
}

static int title_position(const chart& doc, int k) { return print_setting_value(doc, SET_TITLE_POS + k); }

// Sets the titles of one edge in three slots (left, centre, right), each with its own row counter.
// Returns the first row below the longest slot for the top, and first_row unchanged for the
// bottom.
int place_titles(chart& doc, int bottom, int first_row, int origin_col, int width) {
    const int base = bottom ? TITLE_BOTTOM_LEFT : TITLE_TOP_LEFT;
    int counters[3] = {first_row, first_row, first_row};
    for (int i = 0; i < TITLE_LINES; ++i) {
        // Bottom titles are taken last to first while rows count upwards, which keeps their
        // reading order.
        const int k = bottom ? TITLE_LINES - 1 - i : i;
        const int slot = title_position(doc, k) - base;
        char* line = doc.titles[k];
        if (slot < 0 || slot > 2 || line[0] == 0) continue;
        const int length = static_cast<int>(std::strlen(line));
        // With width 60 and length 11 the centre slot starts at column 25 and the right slot at
        // 50. A title longer than the width comes out below 1 here and is moved to column 1.
        int column = slot == 0 ? 1 : slot == 1 ? (width - length) / 2 + 1 : width - length + 1;
        if (column < 1) column = 1;
        int room = width - column + 1;
        if (room > TITLE_LINE_LEN) room = TITLE_LINE_LEN;
        const int row = counters[slot];
        counters[slot] += bottom ? -1 : 1;
        // Margins that leave no room show nothing and keep the line as it is.
        if (room < 1) continue;
        // This shortens the title stored in doc, not just its picture; keep_page_changes can carry
        // the cut back to the chart.
        if (length > room) line[room] = 0;
        // The ending zero is written too. For a title that reaches the right edge it falls on the
        // frame column, where compose_page counts 0x00 as blank.
        for (int c = 0; c <= room && c <= length; ++c) put_image_cell(doc, row, origin_col + column + c, line[c]);
    }
    if (bottom) return first_row;
    int largest = counters[0];
    for (int c : counters)
        if (c > largest) largest = c;
    return largest;
}

// Lines and widest line of the title positions: counts in positions 0-5,
// empty lines included, and per slot the widths (length + 6) side by side.
static void title_space(const chart& doc, int* top_lines, int* bottom_lines, int* top_width, int* bottom_width) {
    int counts[6] = {0, 0, 0, 0, 0, 0};
    int widths[6][TITLE_LINES] = {};
    for (int k = 0; k < TITLE_LINES; ++k) {
        const int p = title_position(doc, k);
        if (p < 0 || p > 5) continue;
        // The n-th titles of the three slots of an edge share index n, so their widths can be
        // added below: lengths 10 and 20 side by side need 16 + 26 = 42 columns.
        widths[p][counts[p]++] = static_cast<int>(std::strlen(doc.titles[k])) + 6;
    }
    *top_lines = *bottom_lines = *top_width = *bottom_width = 0;
    for (int p = 0; p < 3; ++p) {
        if (counts[p] > *top_lines) *top_lines = counts[p];
        if (counts[p + 3] > *bottom_lines) *bottom_lines = counts[p + 3];
    }
    for (int s = 0; s < TITLE_LINES; ++s) {
        const int top = widths[0][s] + widths[1][s] + widths[2][s];
        const int bottom = widths[3][s] + widths[4][s] + widths[5][s];
        if (top > *top_width) *top_width = top;
        if (bottom > *bottom_width) *bottom_width = bottom;
    }
}

// Rounds up: 133 lines at 60 a page give 192 / 60 = 3 pages. per_page must be at least 1.
static int pages_for(int need, int per_page) { return (need + per_page - 1) / per_page; }

// Needs the final img_lines and img_cols, so it runs last in plan_page. inner_w leaves out both
// frame columns: frame columns 6 and 82 have 75 between them.
static void set_frame(const chart& doc, page_plan* p) {
    p->frame_top = print_setting_value(doc, SET_MARGIN_TOP) + 1;
    p->frame_left = print_setting_value(doc, SET_MARGIN_LEFT) + 1;
    p->frame_bottom = p->img_lines - print_setting_value(doc, SET_MARGIN_BOTTOM);
    p->frame_right = p->img_cols - print_setting_value(doc, SET_MARGIN_RIGHT);
    p->inner_w = p->frame_right - p->frame_left - 1;
}

void plan_page(const chart& doc, page_plan* p, const printer_def& def) {
    std::memset(p, 0, sizeof *p);
    chart_extent e;
    span_extent(doc, &e);
    p->chart_h = e.bottom - e.top + 1;
    p->chart_w = e.right - e.left + 1;
    p->need_h = p->chart_h + print_setting_value(doc, SET_MARGIN_TOP) + print_setting_value(doc, SET_MARGIN_BOTTOM);
    p->need_w = p->chart_w + print_setting_value(doc, SET_MARGIN_LEFT) + print_setting_value(doc, SET_MARGIN_RIGHT);
    int top_lines, bottom_lines, top_width, bottom_width;
    title_space(doc, &top_lines, &bottom_lines, &top_width, &bottom_width);
    p->need_h += top_lines + print_setting_value(doc, SET_TITLE_GAP) + bottom_lines;
    if (top_width > p->need_w) p->need_w = top_width;
    if (bottom_width > p->need_w) p->need_w = bottom_width;

    const page_size& size = page_size_of(print_setting_value(doc, SET_PAGE_SIZE));
    const int portrait = is_portrait(size);
    // The unprintable strips belong to the sheet's short and long sides, so they swap when the
    // page is turned.
    const int w = size.width - (portrait ? def.nonprint_short : def.nonprint_long);
    const int h = size.height - (portrait ? def.nonprint_long : def.nonprint_short);
    // Tenths of an inch times characters per inch, over 10: a width of 80 at pitch 12 gives 96
    // columns.
    p->page_cols = w * def.pitch / 10;
    p->page_lines = h * def.lines_per_inch / 10;
    p->tile_cols = (w - 6) * def.pitch / 10;
    p->tile_lines = (h - 8) * def.lines_per_inch / 10;
    // Two more than the page holds, for the edge lines that compose_page draws around the image.
    p->img_lines = p->page_lines + 2;
    p->img_cols = p->page_cols + 2;
    p->across = p->down = print_setting_value(doc, SET_MULTI_PAGE) ? 1 : 0;
    // A chart that fits in this direction is not spread, even with multi-page set, and its tile is
    // the whole page.
    if (p->need_w <= p->page_cols) {
        p->across = 0;
        p->tile_cols = p->page_cols;
    }
    if (p->need_h <= p->page_lines) {
        p->down = 0;
        p->tile_lines = p->page_lines;
    }
    // A definition whose pages hold no columns or lines cannot spread a
    // chart: it prints one page image instead.
    if (p->tile_cols < 1) p->across = 0;
    if (p->tile_lines < 1) p->down = 0;
    p->pages_across = p->pages_down = 1;
    if (p->down) {
        // Added before the division, so the three lines count in both the pages and the image: a
        // need of 130 becomes 133, which at 60 lines a tile is 3 pages and an image of 135 lines.
        p->need_h += 3;
        p->pages_down = pages_for(p->need_h, p->tile_lines);
        p->img_lines = p->need_h + 2;
    }
    if (p->across) {
        p->pages_across = pages_for(p->need_w, p->tile_cols);
        p->img_cols = p->need_w + 2;
    }
    // The image never reaches past the grid, also for a page bigger than it.
    if (p->img_lines > doc.rows) p->img_lines = doc.rows;
    if (p->img_cols > doc.cols) p->img_cols = doc.cols;
    set_frame(doc, p);
}

// '+' in row row at column 2, at the last column but one and every tile
// width from column 2; likewise down a column.
static void marks_across(chart& doc, const page_plan& p, int row) {
    put_image_cell(doc, row, 2, IMAGE_MARK);
    put_image_cell(doc, row, p.img_cols - 1, IMAGE_MARK);
    // A step below 1 would keep the loop from ending; this can happen when the chart is spread in
    // the other direction only.
    if (p.tile_cols < 1) return;
    // With tile_cols 74 and img_cols 200 the marks stand at 2, 76, 150 and 199.
    for (int c = 2 + p.tile_cols; c < p.img_cols; c += p.tile_cols) put_image_cell(doc, row, c, IMAGE_MARK);
}

static void marks_down(chart& doc, const page_plan& p, int col) {
    if (p.tile_lines < 1) return;
    for (int r = 2 + p.tile_lines; r < p.img_lines; r += p.tile_lines) put_image_cell(doc, r, col, IMAGE_MARK);
}

// Off-grid cells read as blank, so a frame line outside the grid never sets exceeds.
static int cell_or_blank(const chart& doc, int row, int col) {
    return (row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols) ? *grid_cell(doc, row, col) : 0x20;
}

// The cells are not copied: compose_page clears the grid and has the chart placed by its copy.
chart page_image_for(const chart& c) {
    chart page = chart::blank(c.rows, c.cols);
    std::memcpy(page.spans, c.spans, sizeof page.spans);
    std::memcpy(page.settings, c.settings, sizeof page.settings);
    std::memcpy(page.titles, c.titles, sizeof page.titles);
    return page;
}

void keep_page_changes(chart* c, const chart& page) {
    std::memcpy(c->settings, page.settings, sizeof c->settings);
    std::memcpy(c->titles, page.titles, sizeof c->titles);
}

// Overwrites all of doc's grid. If placing the chart fails, its code is returned and the image is
// left without frame, edges and marks.
int compose_page(chart& doc, page_plan* p, const chart_copy& copy, chart_read_report* report) {
    clear_rect(doc, 1, 1, doc.rows, doc.cols);
    p->exceeds = 0;

    const int top_row = place_titles(doc, 0, p->frame_top + 1, p->frame_left, p->inner_w);
    chart_extent e;
    span_extent(doc, &e);
    int chart_w = e.right - e.left + 1;
    // Without this limit a chart wider than the frame would get a negative offset and start left
    // of it; now it starts just inside and is cut on the right.
    if (chart_w > p->inner_w) chart_w = p->inner_w;
    const int row = top_row + print_setting_value(doc, SET_TITLE_GAP);
    const int col = p->frame_left + (p->inner_w - chart_w) / 2 + 1;
    p->chart_row = row;
    p->chart_col = col;
    const int code = copy.place(doc, row, col, 0, 0, 1, report);
    if (code != FILE_DONE) return code;
    // Any chart cell on or past the right or bottom frame line is cut away.
    if (row + e.bottom - e.top >= p->frame_bottom || col + e.right - e.left >= p->frame_right) p->exceeds = 1;

    // What lies beyond the frame is not printed; the preview does not show it either.
    for (int r = 1; r <= doc.rows; ++r)
        for (int c = 1; c <= doc.cols; ++c)
            if (r > p->frame_bottom || c > p->frame_right) *grid_cell(doc, r, c) = 0x20;

    // Comes after the blanking and the chart, so bottom titles cover chart cells in their rows.
    place_titles(doc, 1, p->frame_bottom - 1, p->frame_left, p->inner_w);

    for (int r = p->frame_top; r <= p->frame_bottom; ++r) {
        put_image_cell(doc, r, p->frame_left, IMAGE_FRAME);
        // Read before the frame covers it: anything but a blank here is content that is about to
        // be lost.
        const int c = cell_or_blank(doc, r, p->frame_right);
        if (c != 0x00 && c != 0x20) p->exceeds = 1;
        put_image_cell(doc, r, p->frame_right, IMAGE_FRAME);
    }
    for (int c = p->frame_left; c <= p->frame_right; ++c) {
        put_image_cell(doc, p->frame_top, c, IMAGE_FRAME);
        const int cell = cell_or_blank(doc, p->frame_bottom, c);
        // The corners already hold IMAGE_FRAME from the loop above and must not count as content.
        if (cell != 0x00 && cell != 0x20 && cell != IMAGE_FRAME) p->exceeds = 1;
        put_image_cell(doc, p->frame_bottom, c, IMAGE_FRAME);
    }

    // Drawn after the frame, so with a margin of 0 the edge replaces the frame line.
    for (int r = 1; r <= p->img_lines; ++r) {
        put_image_cell(doc, r, 1, IMAGE_EDGE_LEFT);
        put_image_cell(doc, r, p->img_cols, IMAGE_EDGE_RIGHT);
    }
    for (int c = 1; c <= p->img_cols; ++c) {
        put_image_cell(doc, 1, c, IMAGE_EDGE_TOP);
        put_image_cell(doc, p->img_lines, c, IMAGE_EDGE_BOTTOM);
    }

    if (p->across || p->down) {
        const int top_room = p->frame_top > 1, left_room = p->frame_left > 1;
        const int right_room = p->frame_right < p->img_cols, bottom_room = p->frame_bottom < p->img_lines;
        // A line of marks needs a margin on its own side and at both its ends; with a margin of 0
        // the frame lies on the image edge and leaves no place for them.
        if (top_room && left_room && right_room) marks_across(doc, *p, 2);
        if (top_room && left_room && bottom_room) marks_down(doc, *p, 2);
        if (bottom_room && left_room && right_room) marks_across(doc, *p, p->img_lines - 1);
        if (bottom_room && top_room && right_room) marks_down(doc, *p, p->img_cols - 1);
    }
    return FILE_DONE;
}
