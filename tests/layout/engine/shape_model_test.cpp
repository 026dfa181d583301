// The shape model's verdict on a changed chart against two whole readings:
// generated org charts changed near a box again and again (a cell rewritten,
// a block slid one cell, a block cleared, two boxes' words traded), each
// change judged both ways. A change kept stays and the model must then read
// as the chart does; one taken back is undone, as the layout's guard undoes
// it. Every other change is judged as one made between steps, whose shape
// must stay exactly. Then the same for steps that move one region whole (a
// block slid, a group slid as the layout slides it), told to the model as
// such, sometimes with a cell rewritten besides. With
// MARVELUX_DIFFERENTIAL_CHARTS=N each runs N / 10 charts instead of 40.
#include "layout/engine/shape_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "chart/chart_shape.h"
#include "chart/grid.h"
#include "chart/moves.h"
#include "chart/trace_group.h"
#include "layout/engine/cell_changes.h"
#include "support/org_chart_generator.h"

namespace {

struct area {
    int top, left, bottom, right;
};

class chart_changer {
public:
    explicit chart_changer(unsigned seed) : rng_(seed) {
        for (int code = 0; code < 256; ++code)
            if (char_class[code] & ARMS_MASK) palette_.push_back(static_cast<uint8_t>(code));
        for (uint8_t code : {'A', 'B', 'x', ' ', ' '}) palette_.push_back(code);
    }

    // A change near one of the boxes.
    void change(chart& c, const generated_chart& g) {
        const generated_box& b = g.boxes[pick(0, static_cast<int>(g.boxes.size()) - 1)];
        const area near = clipped(c, {b.top - 3, b.left - 3, b.bottom + 3, b.right + 3});
        switch (pick(0, 3)) {
            case 0: *c.cell(pick(near.top, near.bottom), pick(near.left, near.right)) = any_code(); break;
            case 1: slide(c, part_of(near), pick(0, 3)); break;
            case 2: clear(c, part_of(near, 2)); break;
            default: swap_words(c, b, g.boxes[pick(0, static_cast<int>(g.boxes.size()) - 1)]); break;
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    uint8_t any_code() { return palette_[static_cast<size_t>(pick(0, static_cast<int>(palette_.size()) - 1))]; }
    static area clipped(const chart& c, area a) {
        return {std::max(a.top, 1), std::max(a.left, 1), std::min(a.bottom, c.rows), std::min(a.right, c.cols)};
    }
    area part_of(const area& a, int most = 1000) {
        const int top = pick(a.top, a.bottom), left = pick(a.left, a.right);
        return {top, left, std::min(pick(top, a.bottom), top + most), std::min(pick(left, a.right), left + most)};
    }
    // The block moves one cell; the cells it leaves go blank.
    static void slide(chart& c, const area& a, int dir) {
        const int dr = dir == 0 ? -1 : dir == 2 ? 1 : 0, dc = dir == 3 ? -1 : dir == 1 ? 1 : 0;
        const area to = clipped(c, {a.top + dr, a.left + dc, a.bottom + dr, a.right + dc});
        if (to.top != a.top + dr || to.left != a.left + dc || to.bottom != a.bottom + dr || to.right != a.right + dc)
            return;
        std::vector<uint8_t> block;
        for (int r = a.top; r <= a.bottom; ++r)
            for (int col = a.left; col <= a.right; ++col) block.push_back(*c.cell(r, col));
        clear(c, a);
        size_t i = 0;
        for (int r = to.top; r <= to.bottom; ++r)
            for (int col = to.left; col <= to.right; ++col) *c.cell(r, col) = block[i++];
    }
    // Two boxes of one size trade their words: the same boxes, joined otherwise.
    static void swap_words(chart& c, const generated_box& a, const generated_box& b) {
        if (a.bottom - a.top != b.bottom - b.top || a.right - a.left != b.right - b.left) return;
        for (int r = 1; r < a.bottom - a.top; ++r)
            for (int col = 1; col < a.right - a.left; ++col)
                std::swap(*c.cell(a.top + r, a.left + col), *c.cell(b.top + r, b.left + col));
    }
    static void clear(chart& c, const area& a) {
        for (int r = a.top; r <= a.bottom; ++r)
            for (int col = a.left; col <= a.right; ++col) *c.cell(r, col) = 0x20;
    }

    std::mt19937 rng_;
    std::vector<uint8_t> palette_;
};

int configured_charts() {
    const char* text = std::getenv("MARVELUX_DIFFERENTIAL_CHARTS");
    return text && *text ? std::atoi(text) / 10 : 40;
}

TEST(ShapeModel, JudgesEveryChangeAsTwoWholeReadings) {
    shape_model model;  // one model from chart to chart, as a run keeps one from step to step
    int judged = 0, kept = 0, differing = 0;
    for (unsigned seed = 1; seed <= static_cast<unsigned>(configured_charts()); ++seed) {
        generator_options options;
        options.max_boxes = 30;
        const generated_chart g = generate_org_chart(seed, options);
        chart c = chart::blank();
        for (int r = 1; r <= g.rows; ++r)
            for (int col = 1; col <= g.cols; ++col) *c.cell(r, col) = chart_cell(g, r, col);
        model.build(c);
        chart_shape before = read_chart_shape(c);
        chart_changer changer(seed);
        for (int step = 0; step < 40; ++step) {
            const std::vector<uint8_t> was = c.cells;
            changer.change(c, g);
            chart_shape after = read_chart_shape(c);
            // Every other change must keep the shape exactly, loose ends included.
            const bool exact = step % 2;
            const int reference = exact ? before == after : shape_kept(before, after);
            const int quick = exact ? model.follow_same_shape(c) : model.step_kept(c);
            ++judged;
            if (quick != reference && ++differing <= 3)
                ADD_FAILURE() << "seed " << seed << " step " << step << ": the model says " << quick;
            if (!reference) {
                c.cells = was;
                continue;
            }
            ++kept;
            before = std::move(after);
            ASSERT_TRUE(model.current(c));
            ASSERT_EQ(model.shape(), before) << "seed " << seed << " step " << step;
        }
    }
    EXPECT_EQ(differing, 0);
    // Both verdicts were met often enough to be tried.
    EXPECT_GT(kept, judged / 10);
    EXPECT_LT(kept, judged - judged / 10);
}

// One move of a region whole, and the rows it wrote.
struct moved_region {
    region_move move;
    std::vector<area> written;
};

class region_mover {
public:
    explicit region_mover(unsigned seed) : rng_(seed) {}

    // A block near a box slid a few cells, the group hanging below a box
    // slid as the layout slides it, or a whole tree slid; 0 when nothing
    // moved.
    int move(chart& c, const generated_chart& g, moved_region* out) {
        const generated_box& b = g.boxes[pick(0, static_cast<int>(g.boxes.size()) - 1)];
        const int dir = pick(0, 3), count = pick(1, 3);
        *out = {};
        const int how = pick(0, 2);
        if (how == 2) {
            // The tree of the box's root: its boxes' rows, each row from the
            // leftmost to the rightmost cell that is not blank among them.
            int root = static_cast<int>(&b - g.boxes.data());
            while (g.boxes[static_cast<size_t>(root)].parent >= 0) root = g.boxes[static_cast<size_t>(root)].parent;
            int top = c.rows, bottom = 1, left = c.cols, right = 1;
            for (size_t i = 0; i < g.boxes.size(); ++i) {
                int up = static_cast<int>(i);
                while (g.boxes[static_cast<size_t>(up)].parent >= 0) up = g.boxes[static_cast<size_t>(up)].parent;
                if (up != root) continue;
                top = std::min(top, g.boxes[i].top);
                bottom = std::max(bottom, g.boxes[i].bottom);
                left = std::min(left, g.boxes[i].left);
                right = std::max(right, g.boxes[i].right);
            }
            for (int r = 0; r <= c.rows; ++r) c.spans[r] = {0, 0};
            for (int r = top; r <= bottom; ++r) {
                int first = 0, last = 0;
                for (int col = std::max(1, left - 2); col <= std::min(c.cols, right + 2); ++col)
                    if (!is_blank_code(*c.cell(r, col))) {
                        if (!first) first = col;
                        last = col;
                    }
                c.spans[r] = {static_cast<int16_t>(first ? first : left), static_cast<int16_t>(first ? last : left)};
            }
            return slide_marked(c, count, dir, out);
        }
        if (how == 1) {
            // The group below the box, from the line under its bottom border.
            for (int col = b.left + 1; col < b.right; ++col)
                if (b.bottom + 1 <= c.rows && (char_class[*c.cell(b.bottom + 1, col)] & ARM_UP) &&
                    (char_class[*c.cell(b.bottom + 1, col)] & ARM_DOWN)) {
                    if (!trace_group_from(c, b.bottom + 1, col, 0)) return 0;
                    return slide_marked(c, count, dir, out);
                }
            return 0;
        }
        // A block: rows of ragged spans around the box.
        for (int r = 0; r <= c.rows; ++r) c.spans[r] = {0, 0};
        const int top = std::max(1, b.top - pick(0, 2)), bottom = std::min(c.rows, b.bottom + pick(0, 2));
        for (int r = top; r <= bottom; ++r)
            c.spans[r] = {static_cast<int16_t>(std::max(1, b.left - pick(0, 3))),
                          static_cast<int16_t>(std::min(c.cols, b.right + pick(0, 3)))};
        return slide_marked(c, count, dir, out);
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    static int slide_marked(chart& c, int count, int dir, moved_region* out) {
        static const int dr[4] = {-1, 0, 1, 0}, dc[4] = {0, 1, 0, -1};
        int r = 1;
        while (r <= c.rows && c.spans[r].first == 0) ++r;
        out->move.top = r;
        for (int q = r; q <= c.rows && c.spans[q].first != 0; ++q) out->move.spans.emplace_back(c.spans[q].first, c.spans[q].last);
        const int k = move_marked(c, count, dir);
        if (k < 1) return 0;
        out->move.rows_down = dr[dir] * k;
        out->move.cols_right = dc[dir] * k;
        for (size_t i = 0; i < out->move.spans.size(); ++i) {
            const int row = out->move.top + static_cast<int>(i);
            auto [first, last] = out->move.spans[i];
            out->written.push_back({row, first, row, last});
            out->written.push_back({row + dr[dir] * k, first + dc[dir] * k, row + dr[dir] * k, last + dc[dir] * k});
        }
        return 1;
    }

    std::mt19937 rng_;
};

TEST(ShapeModel, JudgesEveryRegionMovedWholeAsTwoWholeReadings) {
    shape_model model;
    int judged = 0, kept = 0, differing = 0;
    for (unsigned seed = 1; seed <= static_cast<unsigned>(configured_charts()); ++seed) {
        generator_options options;
        options.max_boxes = 30;
        const generated_chart g = generate_org_chart(seed, options);
        chart c = chart::blank();
        for (int r = 1; r <= g.rows; ++r)
            for (int col = 1; col <= g.cols; ++col) *c.cell(r, col) = chart_cell(g, r, col);
        model.build(c);
        chart_shape before = read_chart_shape(c);
        region_mover mover(seed);
        chart_changer changer(seed + 1000);
        std::mt19937 rng(seed);
        for (int step = 0; step < 40; ++step) {
            const std::vector<uint8_t> was = c.cells;
            moved_region moved;
            if (!mover.move(c, g, &moved)) {
                c.cells = was;
                continue;
            }
            // Now and then a cell rewritten besides, anywhere near a box.
            if (rng() % 3 == 0) {
                const std::vector<uint8_t> at_move = c.cells;
                changer.change(c, g);
                for (int r = 1; r <= c.rows; ++r)
                    for (int col = 1; col <= c.cols; ++col)
                        if (c.cells[static_cast<size_t>(r * c.stride + col)] !=
                            at_move[static_cast<size_t>(r * c.stride + col)])
                            moved.written.push_back({r, col, r, col});
            }
            cell_changes changes;
            changes.open_run();
            changes.looked(change_reader::step_check);
            for (const area& a : moved.written)
                for (int r = a.top; r <= a.bottom; ++r) changes.note(r, a.left, a.right);
            chart_shape after = read_chart_shape(c);
            const int reference = shape_kept(before, after);
            const int quick = model.moved_step_kept(c, changes.since(change_reader::step_check), moved.move);
            ++judged;
            if (quick != reference && ++differing <= 3)
                ADD_FAILURE() << "seed " << seed << " step " << step << ": the model says " << quick;
            if (!reference) {
                c.cells = was;
                continue;
            }
            ++kept;
            before = std::move(after);
            ASSERT_TRUE(model.current(c));
            ASSERT_EQ(model.shape(), before) << "seed " << seed << " step " << step;
        }
    }
    EXPECT_EQ(differing, 0);
    // Both verdicts were met.
    EXPECT_GT(kept, judged / 20);
    EXPECT_LT(kept, judged);
}

}  // namespace
