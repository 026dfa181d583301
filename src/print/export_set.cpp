// A set of charts as one PDF document, and the place of a pointer's line:
// see export.h and export_set.h.
#include "print/export_set.h"

#include <vector>

#include "chart/grid.h"
#include "print/export.h"
#include "print/export_drawing.h"

// Builds one PDF page per chart of a set and lays a link over the lines that point to other
// charts. Each member becomes a sheet and a drawing, and its cells are also read as a tree of
// boxes; a pointer whose chart number is not negative is looked up in that tree, and the cells
// found become a rectangle in drawing units. A pointer whose line is not found gets no link, but
// its chart still gets its page, in the order of the set.
bool pointer_line_cells(const chart& c, const text_tree& tree, const set_pointer& p, const export_sheet& sheet,
                        sheet_line& out) {
    if (p.box < 0 || static_cast<size_t>(p.box) >= tree.boxes.size()) return false;
    const shape_box& b = tree.boxes[static_cast<size_t>(p.box)].place;
    // The box's text has one line per interior row that holds words.
    int line = -1;
    for (int r = b.top + 1; r < b.bottom; ++r) {
        int left = -1, right = -1;
        for (int col = b.left + 1; col < b.right; ++col)
            if (!is_blank_code(*c.cell(r, col))) {
                if (left < 0) left = col;
                right = col;
            }
        if (left < 0 || ++line != p.line) continue;
        out = {sheet.row_of(r), sheet.col_of(left), sheet.col_of(right)};
        return true;
    }
    return false;
}

bool write_pdf_set(const chart_set& set, const export_options& options, std::string& bytes, std::string& error) {
    std::vector<document_page> pages;
    for (const set_chart& member : set.charts) {
        const export_sheet sheet = make_export_sheet(member.c, options.titles);
        document_page page{make_drawing(sheet), member.name, member.parent, {}};
        const text_tree tree = read_text_tree(member.c);
        for (const set_pointer& p : member.pointers) {
            sheet_line at;
            if (p.chart < 0 || !pointer_line_cells(member.c, tree, p, sheet, at)) continue;
            page.links.push_back({cell_left(at.left), cell_top(at.row), (at.right - at.left + 1) * DRAW_CELL_WIDTH,
                                  DRAW_CELL_HEIGHT, p.chart});
        }
        pages.push_back(std::move(page));
    }
    return drawings_as_pdf(pages, bytes, error);
}
