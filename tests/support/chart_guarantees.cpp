// The layout's guarantees as the structure reader sees them: see chart_guarantees.h.
#include "support/chart_guarantees.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "chart/grid.h"

namespace {

// A box by what it shows: label, size and the words of every row.
std::string box_key(const found_box& box) {
    // The position is left out, so a box that only moved keeps its key. Sizes are differences of
    // edges: a box of 3 rows by 5 columns that shows A gives "A 2x4|A".
    std::string key =
        label_of(box) + " " + std::to_string(box.bottom - box.top) + "x" + std::to_string(box.right - box.left);
    for (const std::string& row : box.words_by_row) key += "|" + row;
    return key;
}

// Sorted, because moving boxes changes the order in which the reader finds them. Equal keys are
// kept, so losing one of two identical boxes still shows.
std::vector<std::string> box_keys(const chart_structure& s) {
    std::vector<std::string> keys;
    for (const found_box& box : s.boxes) keys.push_back(box_key(box));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Every box with the labels of its parents, sorted.
std::vector<std::string> family_lines(const chart_structure& s) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < s.boxes.size(); ++i) {
        std::string line = label_of(s.boxes[i]) + " <";
        std::vector<std::string> parents;
        // Parents are indices into s.boxes, which shift when boxes move; labels can be compared
        // across two readings. A child B of A gives "B < A", a box without parents "A <".
        for (int p : s.parents[i]) parents.push_back(label_of(s.boxes[static_cast<size_t>(p)]));
        std::sort(parents.begin(), parents.end());
        for (const std::string& p : parents) line += " " + p;
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The entries of `a` missing from `b` (both sorted), for the message.
std::string missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> gone;
    // Counts repeats as well: two equal entries in a against one in b leave one missing.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::string text;
    for (size_t i = 0; i < gone.size() && i < 5; ++i) text += "\n    " + gone[i];
    return text;
}

}  // namespace

cp437_picture grid_as_picture(const chart& c) {
    cp437_picture picture;
    // The grid's cells are read from row 1 and column 1, while the picture counts from 0.
    for (int r = 1; r <= c.rows; ++r)
        picture.rows.emplace_back(reinterpret_cast<const char*>(c.cell(r, 1)), static_cast<size_t>(c.cols));
    return picture;
}

chart_structure read_grid_structure(const chart& c) { return read_chart_structure(grid_as_picture(c)); }

// All three checks run and their messages are joined, so one failure does not hide another.
std::string broken_guarantees(const chart_structure& before, const chart_structure& after) {
    std::ostringstream out;
    std::vector<std::string> boxes_before = box_keys(before), boxes_after = box_keys(after);
    if (boxes_before != boxes_after)
        out << "boxes " << boxes_before.size() << " -> " << boxes_after.size()
            << ", lost:" << missing(boxes_before, boxes_after) << "\n  new:" << missing(boxes_after, boxes_before)
            << "\n";
    std::vector<std::string> families_before = family_lines(before), families_after = family_lines(after);
    if (families_before != families_after)
        out << "parents changed:" << missing(families_before, families_after)
            << "\n  now:" << missing(families_after, families_before) << "\n";
    // Only the number is compared: a loose end may move or vanish, but there may not be more of
    // them.
    if (after.loose_ends.size() > before.loose_ends.size()) {
        out << "loose ends " << before.loose_ends.size() << " -> " << after.loose_ends.size() << ", e.g.";
        // The reader's positions count from 0; adding 1 gives the chart's own rows and columns.
        for (size_t i = 0; i < after.loose_ends.size() && i < 5; ++i)
            out << " (" << after.loose_ends[i].first + 1 << "," << after.loose_ends[i].second + 1 << ")";
        out << "\n";
    }
    return out.str();
}
