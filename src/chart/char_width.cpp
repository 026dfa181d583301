// Character widths: see char_width.h. Two sorted tables of ranges, the
// characters that join the letter before and the wide ones; everything
// else is one column.
#include "chart/char_width.h"

#include <algorithm>
#include <iterator>

namespace {

struct code_range {
    char32_t first, last;
};

#include "chart/char_width_table.inc"

template <size_t N>
bool in_ranges(const code_range (&ranges)[N], char32_t c) {
    const code_range* at =
        std::upper_bound(std::begin(ranges), std::end(ranges), c, [](char32_t v, const code_range& r) { return v < r.first; });
    return at != std::begin(ranges) && c <= std::prev(at)->last;
}

}  // namespace

int char_columns(char32_t c) {
    if (c < 0x300) return 1;  // Latin-1 and the Latin extensions: the soft hyphen too
    if (in_ranges(kJoining, c)) return 0;
    return in_ranges(kWide, c) ? 2 : 1;
}
