// Untidy hierarchies for the layout tests and the benchmark: trees of boxes
// joined by correct lines, but with uneven connectors, uneven gaps, lines
// off the centres and parents off their children. Drawn straight into a
// chart's grid; no chart window is redrawn.
#pragma once
#include <cstdint>
#include <random>

#include "chart/grid.h"

struct chart_maker {
    chart& doc;  // the chart drawn into
    std::mt19937 rng;
    int boxes = 0;

    chart_maker(chart& c, unsigned seed) : doc(c), rng(seed) {}

    int pick(int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); }

    void put(int row, int col, uint8_t code) {
        if (row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols) *grid_cell(doc, row, col) = code;
    }

    // A box of outer width w at (top, left), three rows high, with its text.
    void box(int top, int left, int w) {
        ++boxes;
        put(top, left, 0xDA);
        put(top, left + w - 1, 0xBF);
        put(top + 2, left, 0xC0);
        put(top + 2, left + w - 1, 0xD9);
        for (int c = left + 1; c < left + w - 1; ++c) {
            put(top, c, 0xC4);
            put(top + 2, c, 0xC4);
        }
        put(top + 1, left, 0xB3);
        put(top + 1, left + w - 1, 0xB3);
        put(top + 1, left + 1 + pick(0, 1), static_cast<uint8_t>('A' + boxes % 26));
    }

    // A subtree with its top at (top, left), `depth` levels below it. Returns
    // its width; *line gets the column where its line enters its top.
    int tree(int top, int left, int depth, int* line) {
        int w = pick(5, 9);
        *line = left + 1 + pick(0, w - 3);
        if (depth == 0) {
            box(top, left, w);
            put(top, *line, 0xC1);
            return w;
        }
        int kids = pick(2, 4);
        int stem = pick(1, 4);
        int bus = top + 3 + stem;
        int columns[4];
        int x = left;
        for (int k = 0; k < kids; ++k) {
            int child_top = bus + 1 + pick(1, 3);
            x += tree(child_top, x, depth - 1 - (k == 2 && depth > 1 ? pick(0, 1) : 0), &columns[k]);
            for (int r = bus + 1; r < child_top; ++r) put(r, columns[k], 0xB3);
            if (k + 1 < kids) x += pick(1, 7);
        }
        int width = x - left > w ? x - left : w;
        int parent_left = left + pick(0, width - w);
        *line = parent_left + 1 + pick(0, w - 3);
        box(top, parent_left, w);
        put(top, *line, 0xC1);
        int below = parent_left + 1 + pick(0, w - 3);
        put(top + 2, below, 0xC2);
        for (int r = top + 3; r < bus; ++r) put(r, below, 0xB3);
        // The bus, with the arms each of its cells needs.
        int first = below, last = below;
        for (int k = 0; k < kids; ++k) {
            if (columns[k] < first) first = columns[k];
            if (columns[k] > last) last = columns[k];
        }
        for (int c = first; c <= last; ++c) {
            int arms = 0;
            if (c == below) arms |= ARM_UP & ARMS_SINGLE;
            for (int k = 0; k < kids; ++k)
                if (columns[k] == c) arms |= ARM_DOWN & ARMS_SINGLE;
            if (c > first) arms |= ARM_LEFT & ARMS_SINGLE;
            if (c < last) arms |= ARM_RIGHT & ARMS_SINGLE;
            int code = char_for_arms(arms);
            put(bus, c, static_cast<uint8_t>(code < 0 ? 0xC4 : code));
        }
        return width;
    }

    // Hierarchies one below the other from row 2 while they fit in
    // `rows` rows and `cols` columns.
    void forest(int rows, int cols, int depth) {
        int top = 2;
        while (top + 8 * (depth + 1) < rows) {
            int line;
            int before = boxes;
            // Try a tree; a tree too wide for the columns is drawn again smaller.
            int width = tree(top, 3, depth, &line);
            if (width > cols) {
                clear_rect(doc, top, 1, doc.rows, doc.cols);
                boxes = before;
                --depth;
                if (depth < 1) return;
                continue;
            }
            int bottom = top;
            for (int r = top; r <= doc.rows; ++r)
                for (int c = 1; c <= cols + 10 && c <= doc.cols; ++c)
                    if (!is_blank_code(*grid_cell(doc, r, c))) bottom = r;
            top = bottom + 3;
        }
    }
};
