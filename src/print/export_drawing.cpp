// The drawn picture of an export sheet: see export_drawing.h.
//
// Each line cell draws its arms from its centre to its edges, so pieces of
// neighbouring cells meet at the shared edge and corners and junctions
// join. A double arm is two strokes either side of the centre line; where
// arms meet, each stroke stops at the stroke it runs into, as the PC's
// double-line characters are drawn.
#include "print/export_drawing.h"

#include <algorithm>
#include <tuple>

#include "chart/grid.h"
#include "platform/cp437.h"


namespace {

constexpr int kNoArm = -1;
constexpr int kStepX[4] = {0, 1, 0, -1};  // up, right, down, left
constexpr int kStepY[4] = {-1, 0, 1, 0};

int opposite(int d) { return (d + 2) % 4; }

// The line kind of the cell's arm in direction d, kNoArm when it has none.
int arm_kind(uint16_t cls, int d) {
    for (int t = LINE_SINGLE; t <= LINE_DASHED; ++t)
        if (cls & arm_bit(d, t)) return t;
    return kNoArm;
}

struct cell_arms {
    int x, y;     // the cell's centre
    int kind[4];  // per direction
    bool is(int d, int t) const { return kind[d] == t; }
    bool has(int d) const { return kind[d] != kNoArm; }
};

// From the centre along d to the cell's edge, reach from the centre (less
// than 0: behind it) and offset off the centre line towards side.
stroke arm_stroke(const cell_arms& a, int d, int reach, int side, int offset, stroke_style style) {
    const int half = (d == DIR_UP || d == DIR_DOWN) ? DRAW_CELL_HEIGHT / 2 : DRAW_CELL_WIDTH / 2;
    const int across_x = kStepX[side] * offset, across_y = kStepY[side] * offset;
    const int x1 = a.x + kStepX[d] * reach + across_x, y1 = a.y + kStepY[d] * reach + across_y;
    const int x2 = a.x + kStepX[d] * half + across_x, y2 = a.y + kStepY[d] * half + across_y;
    return {style, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// One stroke of a double arm, on the side towards side: it stops at a double
// arm on that side, runs on into an arm straight ahead, and at a corner
// reaches back to the far stroke of the double arm round the corner.
int double_reach(const cell_arms& a, int d, int side) {
    if (a.is(side, LINE_DOUBLE)) return DRAW_DOUBLE_OFFSET;
    if (a.has(opposite(d))) return 0;
    return a.is(opposite(side), LINE_DOUBLE) ? -DRAW_DOUBLE_OFFSET : 0;
}

// A single or dashed arm runs on into an arm straight ahead; otherwise it
// meets a double line across it at its near stroke, or at a corner with a
// double arm the far one.
int single_reach(const cell_arms& a, int d) {
    if (a.has(opposite(d))) return 0;
    const bool one = a.is((d + 1) % 4, LINE_DOUBLE), other = a.is((d + 3) % 4, LINE_DOUBLE);
    if (one && other) return DRAW_DOUBLE_OFFSET;
    return one || other ? -DRAW_DOUBLE_OFFSET : 0;
}

void add_arm(std::vector<stroke>& out, const cell_arms& a, int d) {
    if (a.is(d, LINE_DOUBLE)) {
        for (int side : {(d + 1) % 4, (d + 3) % 4})
            out.push_back(
                arm_stroke(a, d, double_reach(a, d, side), side, DRAW_DOUBLE_OFFSET, stroke_style::double_line));
    } else if (a.has(d)) {
        const stroke_style style = a.is(d, LINE_DASHED) ? stroke_style::dashed : stroke_style::solid;
        out.push_back(arm_stroke(a, d, single_reach(a, d), d, 0, style));
    }
}

bool horizontal(const stroke& s) { return s.y1 == s.y2; }

// Style, direction, the line it lies on, where it starts.
std::tuple<int, int, int, int> stroke_order(const stroke& s) {
    return horizontal(s) ? std::make_tuple(static_cast<int>(s.style), 0, s.y1, s.x1)
                         : std::make_tuple(static_cast<int>(s.style), 1, s.x1, s.y1);
}

// Strokes of one style on one line that touch or overlap become one.
std::vector<stroke> joined(std::vector<stroke> pieces) {
    std::sort(pieces.begin(), pieces.end(),
              [](const stroke& a, const stroke& b) { return stroke_order(a) < stroke_order(b); });
    std::vector<stroke> out;
    for (const stroke& s : pieces) {
        if (!out.empty()) {
            stroke& last = out.back();
            const bool same_line = last.style == s.style && horizontal(last) == horizontal(s) &&
                                   (horizontal(s) ? last.y1 == s.y1 : last.x1 == s.x1);
            if (same_line && (horizontal(s) ? s.x1 <= last.x2 : s.y1 <= last.y2)) {
                last.x2 = std::max(last.x2, s.x2);
                last.y2 = std::max(last.y2, s.y2);
                continue;
            }
        }
        out.push_back(s);
    }
    return out;
}

bool is_text_code(uint8_t code) { return (char_class[code] & CC_TEXT) != 0; }

void add_texts(std::vector<text_run>& out, const export_sheet& sheet, int row) {
    for (int c = 0; c < sheet.cols;) {
        if (!is_text_code(sheet.at(row, c))) {
            ++c;
            continue;
        }
        text_run run{cell_left(c), cell_top(row) + DRAW_BASELINE, 0, {}};
        for (; c < sheet.cols && is_text_code(sheet.at(row, c)); ++c, ++run.cells) {
            char buffer[8];
            run.utf8.append(buffer, static_cast<size_t>(cp437_to_utf8(sheet.at(row, c), buffer)));
        }
        out.push_back(std::move(run));
    }
}

}  // namespace

int cell_left(int col) { return DRAW_MARGIN + col * DRAW_CELL_WIDTH; }
int cell_top(int row) { return DRAW_MARGIN + row * DRAW_CELL_HEIGHT; }

drawing make_drawing(const export_sheet& sheet) {
    drawing d;
    d.width = 2 * DRAW_MARGIN + sheet.cols * DRAW_CELL_WIDTH;
    d.height = 2 * DRAW_MARGIN + sheet.rows * DRAW_CELL_HEIGHT;
    std::vector<stroke> pieces;
    for (int r = 0; r < sheet.rows; ++r) {
        for (int c = 0; c < sheet.cols; ++c) {
            const uint16_t cls = char_class[sheet.at(r, c)];
            if (!(cls & ARMS_MASK)) continue;
            cell_arms arms{cell_left(c) + DRAW_CELL_WIDTH / 2, cell_top(r) + DRAW_CELL_HEIGHT / 2, {}};
            for (int dir = 0; dir < 4; ++dir) arms.kind[dir] = arm_kind(cls, dir);
            for (int dir = 0; dir < 4; ++dir) add_arm(pieces, arms, dir);
        }
        add_texts(d.texts, sheet, r);
    }
    d.strokes = joined(std::move(pieces));
    return d;
}

std::string points_text(int tenths) {
    std::string text = tenths < 0 ? "-" : "";
    const int magnitude = tenths < 0 ? -tenths : tenths;
    text += std::to_string(magnitude / 10);
    if (magnitude % 10) text += "." + std::to_string(magnitude % 10);
    return text;
}
