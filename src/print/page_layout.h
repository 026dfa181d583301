// The page image of a print job, composed in a chart value of its own:
// paper edges, margin frame, title lines, the chart centred between the
// margins and, for a chart spread over several pages, the marks where pages
// meet. Also the page sizes, the page geometry of the selected printer, and
// the placing of title lines that print to disk shares.
#pragma once
#include "chart/chart.h"
#include "files/chart_copy.h"

struct printer_def;

enum {
    PAGE_SIZES = 6,
    IMAGE_EDGE_LEFT = 0xDD,
    IMAGE_EDGE_RIGHT = 0xDE,
    IMAGE_EDGE_TOP = 0xDC,
    IMAGE_EDGE_BOTTOM = 0xDF,
    IMAGE_FRAME = 0xB0,
    IMAGE_MARK = '+',
};

// Width and height in tenths of an inch.
struct page_size {
    int width;
    int height;
};
extern const page_size page_sizes[PAGE_SIZES];
// The size of a page-size setting; the first size for a value outside the table.
const page_size& page_size_of(int value);
// Portrait when the height is at least the width.
inline int is_portrait(const page_size& size) { return size.height >= size.width; }

// The chart's extent in the row span table: the first marked row, the run
// of marked rows below it, their smallest first and largest last column.
// 0 when no row is marked ({1, 1, 1, 1} then).
struct chart_extent {
    int top, left, bottom, right;
};
int span_extent(const chart& doc, chart_extent* extent);

// Everything one print job computes about its page image.
struct page_plan {
    int chart_h, chart_w;      // the chart's rows and columns
    int need_h, need_w;        // with margins and titles
    int page_cols, page_lines; // of one page
    int tile_cols, tile_lines; // per page when spread over several
    int img_lines, img_cols;   // the image in the grid, paper edges included
    int across, down;          // spread across, down
    int pages_across, pages_down;
    int frame_top, frame_left, frame_bottom, frame_right, inner_w;
    int exceeds;               // a part of the chart lies outside the margins
    int chart_row, chart_col;  // where compose_page put the chart's top left in the image
};

// The geometry of the job from the row span table left by saving the
// chart, the title lines, the print settings and the definition.
void plan_page(const chart& doc, page_plan* plan, const printer_def& def);
// A chart to compose a page image in: blank, the size of c, with c's
// settings, title lines and row spans, so that the image is planned and
// composed from them as it would be in c itself.
chart page_image_for(const chart& c);
// What composing changed of the image's own title lines and settings goes
// back to c: title lines cut to their room stay cut.
void keep_page_changes(chart* c, const chart& page);
// Clears doc and composes the image in it, with the chart
// placed from its copy. The status code of that read (0 done); on a failure
// the image has its titles but not the chart.
int compose_page(chart& doc, page_plan* plan, const chart_copy& copy, chart_read_report* report = nullptr);

// Title lines in the top positions (bottom clear, lines 1 to 5 going down
// from first_row) or the bottom ones (lines 5 to 1 going up from first_row),
// each at its column within width columns after origin_col. A line longer
// than its room is cut (and stays cut). Returns the largest row counter of
// the top positions (first_row when none is used), or of the bottom ones
// their smallest.
int place_titles(chart& doc, int bottom, int first_row, int origin_col, int width);
// A cell of the image; nothing outside the grid is ever written.
void put_image_cell(chart& doc, int row, int col, int code);
