// The shape model's verdict on a changed chart against two whole readings:
// generated org charts changed near a box again and again (a cell rewritten,
// a block slid one cell, a block cleared, two boxes' words traded), each
// change judged both ways. A change kept stays and the model must then read
// as the chart does; one taken back is undone, as the layout's guard undoes
// it. Every other change is judged as one made between steps, whose shape
// must stay exactly. With MARVELUX_DIFFERENTIAL_CHARTS=N it runs N / 10
// charts instead of 40.
#include "layout/engine/shape_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "chart/chart_shape.h"
#include "chart/grid.h"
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

}  // namespace
