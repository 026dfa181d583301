// The drawn picture of an export sheet, computed once and then written as
// SVG or painted through cairo as PDF and PNG, so that the three agree:
// the line pieces as straight strokes and the text as runs of characters.
//
// Lengths are in tenths of a point, whole numbers, so that strokes of
// neighbouring cells meet exactly and join into one.
#pragma once
#include <string>
#include <vector>

#include "print/export_sheet.h"

enum {
    DRAW_CELL_WIDTH = 72,    // 7.2 pt
    DRAW_CELL_HEIGHT = 144,  // 14.4 pt
    DRAW_MARGIN = 72,        // around the cells
    DRAW_BASELINE = 108,     // of text, below the top of its row
    DRAW_FONT_SIZE = 120,
    DRAW_SOLID_WIDTH = 10,
    DRAW_DOUBLE_WIDTH = 8,
    DRAW_DOUBLE_OFFSET = 15,  // each of a double line's strokes off its centre line
    DRAW_DASH = 18,           // dash and gap alike: two of each in a cell's width
};

inline constexpr const char* kDrawFontFamily = "DejaVu Sans Mono";

enum class stroke_style { solid, double_line, dashed };

// A horizontal (y1 == y2) or vertical (x1 == x2) stroke, x1 <= x2, y1 <= y2.
struct stroke {
    stroke_style style;
    int x1, y1, x2, y2;
};

// Text from x at its baseline y, over cells columns.
struct text_run {
    int x, y;
    int cells;
    std::string utf8;
};

struct drawing {
    int width = 0, height = 0;
    std::vector<stroke> strokes;  // by style, then horizontal ones, each from top to bottom and left to right
    std::vector<text_run> texts;  // row by row, left to right
};

drawing make_drawing(const export_sheet& sheet);

// The left and top edges of a sheet cell in the drawing, for anything laid
// over it (the HTML page's boxes).
int cell_left(int col);
int cell_top(int row);

// A length as SVG and PDF numbers write it: "7.2", "14", "0.8".
std::string points_text(int tenths);

std::string drawing_as_svg(const drawing& d);
bool drawing_as_pdf(const drawing& d, std::string& bytes, std::string& error);

// A place on a page that leads to another page of the document when clicked.
struct page_link {
    int x = 0, y = 0, width = 0, height = 0;  // in the drawing, tenths of a point
    int page = 0;                             // the page it leads to, from 0
};

// One page of a document of several, each the size of its drawing, with a
// bookmark of its title in the document's outline, under its parent's.
struct document_page {
    drawing d;
    std::string title;  // UTF-8
    int parent = -1;    // the page whose bookmark holds this one's, an earlier one; -1 for none
    std::vector<page_link> links;
};

// The pages as one PDF document, in their order.
bool drawings_as_pdf(const std::vector<document_page>& pages, std::string& bytes, std::string& error);
// scale pixels per point; the image is the page size times scale, rounded up.
bool drawing_as_png(const drawing& d, double scale, std::string& bytes, std::string& error);
