// chart_hash against FNV-1a worked out here over the whole chart, while the
// chart changes in its first, last and middle rows, in the scratch row and
// column, and by blanks of another code: the hash kept from the last call
// must never answer for cells that differ. chart_key likewise against its
// own working out.
#include <gtest/gtest.h>

#include <random>

#include "chart/grid.h"
#include "layout/engine/chart_hash.h"

namespace {

const uint64_t FNV_START = 1469598103934665603ull, FNV_PRIME = 1099511628211ull;

// One chart row into an FNV-1a hash, every blank code as a space.
uint64_t with_row(uint64_t h, const chart& c, int r) {
    for (int col = 1; col <= c.cols; ++col) {
        const uint8_t code = *c.cell(r, col);
        h = (h ^ (code == 0x00 || code == 0xFF ? 0x20 : code)) * FNV_PRIME;
    }
    return h;
}

uint64_t fnv_of(const chart& c) {
    uint64_t h = FNV_START;
    for (int r = 1; r <= c.rows; ++r) h = with_row(h, c, r);
    return h;
}

TEST(ChartHash, FollowsEveryChangeOfTheChartRows) {
    chart small = chart::blank(12, 30);
    chart big = chart::blank();
    std::mt19937 rng(7);
    chart_hash_cache hashes;  // kept from chart to chart, as a run keeps it from step to step
    for (chart* c : {&small, &big, &small}) {
        const int rows[] = {1, c->rows, c->rows / 2, 0};
        for (int step = 0; step < 200; ++step) {
            const int row = rows[step % 4];
            const int col = row == 0 ? static_cast<int>(rng() % (c->cols + 1)) : 1 + static_cast<int>(rng() % c->cols);
            const uint8_t codes[] = {'A', 0x20, 0x00, 0xFF, 0xC4, 'z'};
            *c->cell(row, step % 7 == 0 ? 0 : col) = codes[rng() % 6];
            EXPECT_EQ(hashes.hash(*c), fnv_of(*c)) << "step " << step;
            EXPECT_EQ(hashes.hash(*c), fnv_of(*c)) << "asked again, step " << step;
            EXPECT_EQ(chart_hash(*c), fnv_of(*c)) << "without a cache, step " << step;
        }
    }
}

// chart_key, worked out here from each row's own FNV-1a: the same for the
// same cells (blanks of any code alike), whatever it followed before.
uint64_t key_of(const chart& c) {
    uint64_t key = FNV_START;
    for (int r = 1; r <= c.rows; ++r) key = (key ^ with_row(FNV_START, c, r)) * FNV_PRIME;
    return key;
}

TEST(ChartKey, FollowsEveryChangeAndComesBackWithTheCells) {
    chart small = chart::blank(12, 30);
    chart big = chart::blank();
    std::mt19937 rng(11);
    chart_hash_cache hashes;
    for (chart* c : {&small, &big, &small}) {
        const uint64_t at_start = hashes.key(*c);
        EXPECT_EQ(at_start, key_of(*c));
        for (int step = 0; step < 200; ++step) {
            const int row = 1 + static_cast<int>(rng() % c->rows), col = 1 + static_cast<int>(rng() % c->cols);
            const uint8_t was = *c->cell(row, col);
            const uint8_t codes[] = {'A', 0x20, 0x00, 0xFF, 0xC4, 'z'};
            *c->cell(row, col) = codes[rng() % 6];
            EXPECT_EQ(hashes.key(*c), key_of(*c)) << "step " << step;
            *c->cell(row, col) = was;
            EXPECT_EQ(hashes.key(*c), key_of(*c)) << "put back, step " << step;
            EXPECT_EQ(chart_key(*c), key_of(*c)) << "without a cache, step " << step;
        }
        EXPECT_EQ(hashes.key(*c), at_start);
    }
}

}  // namespace
