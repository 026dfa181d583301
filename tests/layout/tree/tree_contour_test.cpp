// Contours of subtrees as linked runs, against a plain model that keeps
// both columns of every row: random contours built of blocks, one below
// another and side by side, must spell out the model's rows, and the
// packing shift must be the model's.
#include "layout/tree/tree_contour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct row_model {
    std::vector<int> left, right;
    int height() const { return static_cast<int>(left.size()); }
};

struct built {
    contour c;
    row_model m;
};

class maker {
public:
    explicit maker(unsigned seed) : rng_(seed) {}
    int pick(int low, int high) { return low + static_cast<int>(rng_() % static_cast<unsigned>(high - low + 1)); }

    // A random contour and its model, of `depth` levels of joins at most.
    built make(contour_pool& pool, int depth) {
        const int what = depth == 0 ? 0 : pick(0, 2);
        if (what == 0) {
            const int rows = pick(1, 6), left = pick(-20, 20), right = left + pick(0, 12);
            built b{pool.block(rows, left, right), {}};
            b.m.left.assign(static_cast<size_t>(rows), left);
            b.m.right.assign(static_cast<size_t>(rows), right);
            return b;
        }
        built a = make(pool, depth - 1), b = make(pool, depth - 1);
        if (what == 1) {
            const int dx = pick(-15, 15);
            built out{pool.below(a.c, b.c, dx), a.m};
            for (int r = 0; r < b.m.height(); ++r) {
                out.m.left.push_back(b.m.left[static_cast<size_t>(r)] + dx);
                out.m.right.push_back(b.m.right[static_cast<size_t>(r)] + dx);
            }
            return out;
        }
        const int gap = pick(0, 4);
        const int dx = model_shift(a.m, b.m, gap);
        EXPECT_EQ(pool.packed_shift(a.c, b.c, gap), dx);
        const int extra = pick(0, 3);
        built out{pool.beside(a.c, b.c, dx + extra), {}};
        // Side by side, whatever is in a row: a's, the kid's moved, or both.
        for (int r = 0; r < std::max(a.m.height(), b.m.height()); ++r) {
            const size_t i = static_cast<size_t>(r);
            const bool in_a = r < a.m.height(), in_b = r < b.m.height();
            const int lb = in_b ? b.m.left[i] + dx + extra : 0, rb = in_b ? b.m.right[i] + dx + extra : 0;
            out.m.left.push_back(in_a && in_b ? std::min(a.m.left[i], lb) : in_a ? a.m.left[i] : lb);
            out.m.right.push_back(in_a && in_b ? std::max(a.m.right[i], rb) : in_a ? a.m.right[i] : rb);
        }
        return out;
    }

    // The least shift that keeps gap blank columns on every shared row.
    static int model_shift(const row_model& elders, const row_model& kid, int gap) {
        int need = -1000000;
        for (int r = 0; r < std::min(elders.height(), kid.height()); ++r)
            need = std::max(need, elders.right[static_cast<size_t>(r)] - kid.left[static_cast<size_t>(r)] + gap + 1);
        return need;
    }

private:
    std::mt19937 rng_;
};

TEST(TreeContour, RandomContoursSpellOutTheirRows) {
    contour_pool pool;
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        pool.clear();
        maker m(seed);
        const built b = m.make(pool, m.pick(0, 5));
        std::vector<int> left, right;
        pool.columns(b.c, &left, &right);
        ASSERT_EQ(b.c.height, b.m.height());
        ASSERT_EQ(left, b.m.left);
        ASSERT_EQ(right, b.m.right);
        EXPECT_EQ(pool.leftmost(b.c), *std::min_element(left.begin(), left.end()));
        EXPECT_EQ(pool.rightmost(b.c), *std::max_element(right.begin(), right.end()));
        // The bottom runs' columns, which joins below rely on.
        EXPECT_EQ(b.c.left_tail_x, left.back());
        EXPECT_EQ(b.c.right_tail_x, right.back());
    }
}

// A kid deeper than its elders keeps its own lower rows; elders deeper
// than the kid keep theirs; the shift only looks at the rows they share.
TEST(TreeContour, SideBySideKeepsTheDeeperRows) {
    contour_pool pool;
    // Elders: a wide row, then a narrow deep stem at column 2.
    contour elders = pool.below(pool.block(1, 0, 9), pool.block(4, 2, 2), 0);
    // Kid: one row from column 0 to 3, then a row reaching far left.
    contour kid = pool.below(pool.block(1, 0, 3), pool.block(1, -8, 3), 0);
    // Row 0 needs 9 - 0 + 1 + 1 = 11; row 1 needs 2 + 8 + 1 + 1 = 12.
    ASSERT_EQ(pool.packed_shift(elders, kid, 1), 12);
    contour both = pool.beside(elders, kid, 12);
    std::vector<int> left, right;
    pool.columns(both, &left, &right);
    EXPECT_EQ(left, std::vector<int>({0, 2, 2, 2, 2}));
    EXPECT_EQ(right, std::vector<int>({15, 15, 2, 2, 2}));
}

}  // namespace
