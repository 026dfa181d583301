// A chart's shape read from its grid: see chart_shape.h. One pass notes
// every cell's arms; boxes are searched from each cell that can be a
// top-left corner, in reading order; line cells are joined into networks
// with a union-find, and each network is known by the box sides it meets.
#include "chart_shape.h"

#include <algorithm>

namespace {

// The region that holds anything: rows 1..rows, columns 1..cols.
struct region {
    // Both stay 0 for a blank chart; then no cell is armed, and row_of and col_of never divide by
    // zero.
    int rows = 0, cols = 0;
    // With 10 columns, cell (2, 3) has index 12, and row_of and col_of turn 12 back into (2, 3).
    int index(int r, int c) const { return (r - 1) * cols + (c - 1); }
    int inside(int r, int c) const { return r >= 1 && r <= rows && c >= 1 && c <= cols; }
};

region used_region(const cell_block& cells) {
    region reg;
    for (int r = 1; r <= cells.rows; ++r) {
        const uint8_t* row = cells.at(r, 1);
        // Scanning from the right and stopping at the widest column so far means a row is read
        // only where it could widen the region.
        for (int c = cells.cols; c > reg.cols; --c)
            if (!is_blank_code(row[c - 1])) {
                reg.cols = c;
                break;
            }
        for (int c = 0; c < cells.cols; ++c)
            if (!is_blank_code(row[c])) {
                // Rows are visited in ascending order, so the last row holding anything sets the
                // final value.
                reg.rows = r;
                break;
            }
    }
    return reg;
}

class shape_reader {
public:
    shape_reader(const cell_block& cells, const region& reg, shape_scratch& s) : cells_(cells), reg_(reg), s_(s) {
        size_t count = static_cast<size_t>(reg.rows) * static_cast<size_t>(reg.cols);
        // The scratch may still hold an earlier reading, perhaps of another size, so arms, owner
        // and armed are reset here. The parent table is set up later, by join_networks.
        s_.arms.assign(count, 0);
        s_.owner.assign(count, -1);
        s_.armed.clear();
        // One pass: the arms of every cell, the cells that have any, and
        // all text (what lies inside boxes is taken off as they are found).
        for (int r = 1; r <= reg.rows; ++r) {
            const uint8_t* row = cells.at(r, 1);
            for (int c = 1; c <= reg.cols; ++c) {
                uint8_t code = row[c - 1];
                uint16_t cls = char_class[code];
                if (cls & CC_TEXT) ++free_text_[code];
                if (!(cls & ARMS_MASK)) continue;
                int i = reg.index(r, c);
                s_.arms[static_cast<size_t>(i)] = cls & ARMS_MASK;
                // Pushed in reading order; box numbering and the row by row order of the cells in
                // links() rest on this.
                s_.armed.push_back(i);
            }
        }
    }

    // Boxes come first because the networks need the owner table and free_text_ must already have
    // lost the boxes' words. Only the copy of the keys is sorted: keys_ stays in box order, so
    // that a box's id still finds its key.
    chart_shape read() {
        chart_shape shape;
        find_boxes();
        shape.loose_ends = count_loose_ends();
        join_networks();
        shape.networks = describe_networks();
        shape.boxes = keys_;
        std::sort(shape.boxes.begin(), shape.boxes.end());
        shape.free_text = free_text_;
        return shape;
    }

    // Gives the border-to-border pairs first, then the line networks by their first cell in
    // reading order. A network that meets no box is left out here, while describe_networks keeps
    // an entry for it.
    chart_links links() {
        find_boxes();
        join_networks();
        chart_links out;
        out.boxes = boxes_;
        std::vector<std::pair<int, shape_join>> joins;  // network root, box side
        // Called once per meeting cell, so one pair can be listed more than once: two boxes
        // sharing a side between ┬ and ┴ meet at both ends of it and give two entries.
        each_border_join([&](size_t id, int d, int nr, int nc) {
            shape_join join = {static_cast<int>(id), side_letter[d]};
            int other = s_.owner[reg_.index(nr, nc)];
            if (other < 0)
                joins.push_back({root(reg_.index(nr, nc)), join});
            else if (d == 2 || d == 1)  // each border-to-border pair once
                out.networks.push_back({join, {other, side_letter[reverse_dir(d)]}});
        });
        // The loop below starts a new network whenever the root changes, so equal roots must stand
        // together. The stable sort also keeps the joins of one network in box order.
        std::stable_sort(joins.begin(), joins.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        out.cells.resize(out.networks.size());  // border to border: no line cells
        // Maps a root cell to its network's number; roots left at -1 join no box, and their cells
        // are skipped below.
        std::vector<int> network_of_root(s_.arms.size(), -1);
        for (size_t i = 0; i < joins.size(); ++i) {
            if (i == 0 || joins[i].first != joins[i - 1].first) {
                network_of_root[static_cast<size_t>(joins[i].first)] = static_cast<int>(out.networks.size());
                out.networks.emplace_back();
                out.cells.emplace_back();
            }
            out.networks.back().push_back(joins[i].second);
        }
        for (int i : s_.armed) {
            int r = row_of(i), c = col_of(i);
            if (!is_line_cell(r, c)) continue;
            int network = network_of_root[static_cast<size_t>(root(i))];
            if (network >= 0) out.cells[static_cast<size_t>(network)].push_back({r, c});
        }
        return out;
    }

    // The arms source of the shared search (chart_shape.h): the arms noted
    // in the first pass.
    int arms(int r, int c) const { return reg_.inside(r, c) ? s_.arms[reg_.index(r, c)] : 0; }

private:
    void find_boxes() {
        // Cells already on a border are tried as well, since a box's top-left corner may lie on a
        // side it shares with an earlier box.
        for (int i : s_.armed) {
            shape_box b;
            if (box_from_corner(*this, row_of(i), col_of(i), &b)) add_box(b);
        }
    }

    int row_of(int i) const { return i / reg_.cols + 1; }
    int col_of(int i) const { return i % reg_.cols + 1; }

    void add_box(const shape_box& b) {
        int16_t id = static_cast<int16_t>(boxes_.size());
        boxes_.push_back(b);
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c) {
                int i = reg_.index(r, c);
                // A border cell shared by two boxes stays with the box found first, so each cell
                // has one owner at most.
                if ((r == b.top || r == b.bottom || c == b.left || c == b.right) &&
                    s_.owner[static_cast<size_t>(i)] < 0)
                    s_.owner[static_cast<size_t>(i)] = id;
            }
        each_word_code(cells_, b, [&](uint8_t code) { --free_text_[code]; });  // text of a box, not free
        // Pushed in step with boxes_, so an id from the owner table indexes both.
        keys_.push_back(box_key(cells_, b));
    }

    int count_loose_ends() const {
        int loose = 0;
        // Border cells count as well as line cells. Beyond the used region arms() gives 0, so an
        // arm pointing out of it is loose.
        for (int i : s_.armed) loose += cell_loose_ends(*this, row_of(i), col_of(i));
        return loose;
    }

    // The arms test must come first: it gives 0 outside the region, which keeps the owner table
    // from being indexed there.
    int is_line_cell(int r, int c) const { return arms(r, c) && s_.owner[reg_.index(r, c)] < 0; }

    // Shortens the path as it climbs, so it writes to the parent table. Call it only for armed
    // cells and after join_networks, as other entries are not set.
    int root(int i) {
        while (s_.parent[i] != i) i = s_.parent[i] = s_.parent[s_.parent[i]];
        return i;
    }
    void join(int a, int b) {
        a = root(a);
        b = root(b);
        // The smaller index becomes the root: joining roots 12 and 7 makes 7 the parent of 12. A
        // network's root is therefore its first cell in reading order.
        if (a != b) s_.parent[std::max(a, b)] = std::min(a, b);
    }

    void join_networks() {
        s_.parent.resize(s_.arms.size());
        // All armed cells must be their own root before the first join, which can reach a cell
        // further on in the list.
        for (int i : s_.armed) s_.parent[static_cast<size_t>(i)] = i;
        for (int i : s_.armed) {
            int r = row_of(i), c = col_of(i);
            if (!is_line_cell(r, c)) continue;
            // Right and down are enough, as a meeting to the left or above was already seen from
            // the other cell.
            if (arms_meet(*this, r, c, DIR_RIGHT) && is_line_cell(r, c + 1)) join(i, reg_.index(r, c + 1));
            if (arms_meet(*this, r, c, DIR_DOWN) && is_line_cell(r + 1, c)) join(i, reg_.index(r + 1, c));
        }
    }

    // Every outward arm of a box border that an arm answers: the box, the
    // direction and the cell it meets.
    template <class Visit>
    void each_border_join(Visit visit) const {
        for (size_t id = 0; id < boxes_.size(); ++id) {
            const shape_box& b = boxes_[id];
            for (int r = b.top; r <= b.bottom; ++r)
                for (int c = b.left; c <= b.right; ++c) {
                    if (r != b.top && r != b.bottom && c != b.left && c != b.right) continue;
                    // A corner faces out in two directions, so it can be visited twice, once for
                    // each side.
                    for (int d = 0; d < 4; ++d)
                        if (faces_out(b, r, c, d) && arms_meet(*this, r, c, d)) visit(id, d, r + dir_row[d], c + dir_col[d]);
                }
        }
    }

    // Every network as the sorted list of the box sides it joins; boxes
    // joined border to border count as a network of two.
    std::vector<std::string> describe_networks() {
        std::vector<std::pair<int, std::string>> joins;  // network root, box side
        std::vector<std::string> direct;
        each_border_join([&](size_t id, int d, int nr, int nc) {
            // For a box with key 2x4|ab, a join on its right side reads 2x4|ab#r. Keys carry no
            // position, so the text survives moving the box.
            std::string side = keys_[id] + '#' + side_letter[d];
            int other = s_.owner[reg_.index(nr, nc)];
            if (other < 0)
                joins.emplace_back(root(reg_.index(nr, nc)), side);
            else if (d == 2 || d == 1)  // each border-to-border pair once
                direct.push_back(side + '+' + keys_[static_cast<size_t>(other)] + '#' + side_letter[reverse_dir(d)]);
        });
        // Sorting by root puts the sides of one network next to each other, where the binary
        // search below finds the first of them.
        std::sort(joins.begin(), joins.end());
        std::vector<std::string> networks = direct;
        for (int i : s_.armed) {
            int r = row_of(i), c = col_of(i);
            // The root cell alone speaks for its network, so each one is described once.
            if (!is_line_cell(r, c) || root(i) != i) continue;
            std::vector<std::string> sides;
            auto at = std::lower_bound(joins.begin(), joins.end(), std::make_pair(i, std::string()));
            for (; at != joins.end() && at->first == i; ++at) sides.push_back(at->second);
            std::sort(sides.begin(), sides.end());
            std::string text;
            for (const std::string& s : sides) text += s + ';';
            // A network that meets no box is added too, with no sides, so gaining or losing one
            // changes the list.
            networks.push_back(text);
        }
        std::sort(networks.begin(), networks.end());
        return networks;
    }

    // The block and the region are held by reference and must outlive the reader; the functions
    // below keep both in the caller's frame or their own.
    const cell_block& cells_;
    const region& reg_;
    shape_scratch& s_;
    std::array<uint32_t, 256> free_text_{};
    std::vector<shape_box> boxes_;
    std::vector<std::string> keys_;
};

}  // namespace

chart_shape read_shape_of(const cell_block& cells, shape_scratch& room) {
    region reg = used_region(cells);
    return shape_reader(cells, reg, room).read();
}

chart_shape read_chart_shape(const chart& doc, shape_scratch& room) { return read_shape_of(chart_cells(doc), room); }

chart_shape read_chart_shape(const chart& doc) {
    shape_scratch room;
    return read_chart_shape(doc, room);
}

chart_links read_chart_links(const chart& doc) {
    shape_scratch room;
    const cell_block cells = chart_cells(doc);
    region reg = used_region(cells);
    return shape_reader(cells, reg, room).links();
}

// Points into the chart's own cells without copying them, so the block is good only until that
// vector is resized or destroyed.
cell_block chart_cells(const chart& doc) { return {doc.cells.data(), doc.rows, doc.cols, doc.stride}; }

// A run of blanks between words becomes one space, and leading and trailing blanks are dropped, so
// re-centred text keeps its key. A box three rows down and six columns across from corner to
// corner, with "a  b" in its first inner row and nothing in its second, gives 3x6|a b|.
std::string box_key(const cell_block& cells, const shape_box& b) {
    std::string key = std::to_string(b.bottom - b.top) + "x" + std::to_string(b.right - b.left);
    for (int r = b.top + 1; r < b.bottom; ++r) {
        key += '|';
        int word = 0;
        for (int c = b.left + 1; c < b.right; ++c) {
            const uint8_t code = *cells.at(r, c);
            if (is_blank_code(code)) {
                word = 0;
                continue;
            }
            if (!word && key.back() != '|') key += ' ';
            key += static_cast<char>(code);
            word = 1;
        }
    }
    return key;
}

int shape_kept(const chart_shape& before, const chart_shape& after) {
    // Going from 3 loose ends to 2 passes, from 2 to 3 fails. The lists are already sorted, so
    // plain equality ignores where boxes and networks stand.
    return after.loose_ends <= before.loose_ends && after.boxes == before.boxes && after.networks == before.networks &&
           after.free_text == before.free_text;
}
