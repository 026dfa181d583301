// Changes between chart states: over many random pairs of charts, the change
// from one to the other brings the first to the second and back exactly
// (blank codes counting as one blank), holds only the rows that changed, and
// packs runs of alike cells small.
#include "chart/chart_delta.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "chart/grid.h"

namespace {

// Cells of a, b alike as the screen shows them.
bool alike(const chart& a, const chart& b) {
    for (int r = 1; r <= a.rows; ++r)
        for (int c = 1; c <= a.cols; ++c) {
            const uint8_t x = *a.cell(r, c), y = *b.cell(r, c);
            if (x != y && !(is_blank_code(x) && is_blank_code(y))) return false;
        }
    return true;
}

// A few rows of the chart changed at random: runs of one code, single cells
// of any code, blanks of another code.
void scribble(chart& c, std::mt19937& rng) {
    const uint8_t codes[] = {0x00, 0x20, 0xFF, 0xC4, 0xB3, 'A', 'z', 0xDA, 0x81};
    const int rows = 1 + static_cast<int>(rng() % 6);
    for (int k = 0; k < rows; ++k) {
        const int r = 1 + static_cast<int>(rng() % c.rows);
        const int first = 1 + static_cast<int>(rng() % c.cols);
        const int n = 1 + static_cast<int>(rng() % 200);
        const bool run = rng() % 2;
        const uint8_t code = codes[rng() % sizeof codes];
        for (int col = first; col < first + n && col <= c.cols; ++col)
            *c.cell(r, col) = run ? code : codes[rng() % sizeof codes];
    }
    if (rng() % 4 == 0) c.settings[SET_BOX_WIDTH].value = static_cast<int16_t>(rng() % 80);
    if (rng() % 4 == 0) c.titles[rng() % TITLE_LINES][0] = static_cast<char>('a' + rng() % 26);
}

TEST(ChartDelta, BringsOneStateToTheOtherAndBackOnRandomCharts) {
    std::mt19937 rng(2026);
    chart a = chart::blank();
    for (int round = 0; round < 300; ++round) {
        chart b = a;
        scribble(b, rng);
        const chart_delta d = chart_difference(a, b);
        chart there = a;
        apply_forward(there, d);
        EXPECT_TRUE(alike(there, b)) << round;
        EXPECT_EQ(0, std::memcmp(there.settings, b.settings, sizeof(setting_entry) * SET_AREA_TOP));
        EXPECT_EQ(0, std::memcmp(there.titles, b.titles, sizeof b.titles));
        chart back = b;
        apply_backward(back, d);
        EXPECT_TRUE(alike(back, a)) << round;
        EXPECT_LE(d.rows.size(), 6u);
        a = b;
    }
}

TEST(ChartDelta, BlankCodesAndTheAreaEntriesMakeNoChange) {
    chart a = chart::blank();
    chart b = a;
    *b.cell(5, 5) = 0x20;  // 0x00 before: both blank
    *b.cell(6, 7) = 0xFF;
    b.settings[SET_AREA_TOP].value = 7;  // rewritten by every save
    EXPECT_TRUE(chart_difference(a, b).empty());
}

TEST(ChartDelta, ARowOfOneCodePacksSmall) {
    chart a = chart::blank();
    chart b = a;
    for (int c = 1; c <= b.cols; ++c) *b.cell(10, c) = 0xC4;
    const chart_delta d = chart_difference(a, b);
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_LT(d.before.size() + d.after.size(), 20u);  // 430 cells a side, packed
    chart back = b;
    apply_backward(back, d);
    EXPECT_TRUE(alike(back, a));
}

}  // namespace
