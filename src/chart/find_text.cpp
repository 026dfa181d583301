// Finding words: see find_text.h.
#include "find_text.h"

#include <algorithm>
#include <vector>

#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/text_block.h"

namespace {

struct holder {
    int top, left, bottom, right;
};

bool is_text(const chart& doc, int row, int col) { return (char_class[*doc.cell(row, col)] & CC_TEXT) != 0; }

char folded(int code) { return code >= 'A' && code <= 'Z' ? static_cast<char>(code - 'A' + 'a') : static_cast<char>(code); }

// The free text through a text cell: its run, and the rows above and below
// that hold text within the columns so far, each widening them by its run.
holder free_text_at(const chart& doc, int row, int col) {
    box_spec run = {};
    text_run(doc, row, col, &run);
    holder h = {row, run.left, row, run.right};
    auto widen = [&](int r) {
        const int first = first_text_col(doc, r, h.left, h.right);
        if (!first) return false;
        text_run(doc, r, first, &run);
        h.left = std::min<int>(h.left, run.left);
        h.right = std::max<int>(h.right, run.right);
        return true;
    };
    while (h.top > 1 && widen(h.top - 1)) --h.top;
    while (h.bottom < doc.rows && widen(h.bottom + 1)) ++h.bottom;
    return h;
}

// Every box with text inside it (its inside) and every piece of free text,
// in reading order of their first text cells.
std::vector<holder> text_holders(const chart& doc) {
    std::vector<holder> found;
    std::vector<char> taken(doc.cell_count(), 0);
    auto index = [&](int r, int c) { return static_cast<size_t>(r) * doc.stride + c; };
    for (int r = 1; r <= doc.rows; ++r)
        for (int c = 1; c <= doc.cols; ++c) {
            if (taken[index(r, c)] || !is_text(doc, r, c)) continue;
            box_spec box = {};
            holder h;
            if (find_box(doc, r, c, &box) && r > box.top && r < box.bottom && c > box.left && c < box.right)
                h = {box.top + 1, box.left + 1, box.bottom - 1, box.right - 1};
            else
                h = free_text_at(doc, r, c);
            for (int hr = h.top; hr <= h.bottom; ++hr)
                for (int hc = h.left; hc <= h.right; ++hc) taken[index(hr, hc)] = 1;
            taken[index(r, c)] = 1;
            found.push_back(h);
        }
    return found;
}

// The words of a holder, lower case, every run of blanks (and each line
// break) one space, with the cell of each character.
struct holder_text {
    std::string text;
    std::vector<std::pair<int, int>> cells;
};

holder_text text_of(const chart& doc, const holder& h) {
    holder_text t;
    auto put = [&](char ch, int r, int c) {
        if (ch == ' ' && (t.text.empty() || t.text.back() == ' ')) return;
        t.text.push_back(ch);
        t.cells.emplace_back(r, c);
    };
    for (int r = h.top; r <= h.bottom; ++r) {
        for (int c = h.left; c <= h.right; ++c) put(is_text(doc, r, c) ? folded(*doc.cell(r, c)) : ' ', r, c);
        put(' ', r, h.right);
    }
    return t;
}

// The wanted text as the holders' texts are written; empty for blanks alone.
std::string wanted_form(const std::string& wanted) {
    std::string out;
    for (char ch : wanted) {
        const bool space = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
        if (space) {
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(folded(static_cast<unsigned char>(ch)));
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

int find_text_after(const chart& doc, int row, int col, const std::string& wanted, text_found* found) {
    *found = text_found{};
    const std::string form = wanted_form(wanted);
    if (form.empty() || !doc.has_cells()) return 0;
    std::vector<text_found> places;
    for (const holder& h : text_holders(doc)) {
        const holder_text t = text_of(doc, h);
        const size_t at = t.text.find(form);
        if (at == std::string::npos) continue;
        text_found f;
        f.row = t.cells[at].first;
        f.col = t.cells[at].second;
        f.top = h.top;
        f.left = h.left;
        f.bottom = h.bottom;
        f.right = h.right;
        places.push_back(f);
    }
    if (places.empty()) return 0;
    std::sort(places.begin(), places.end(),
              [](const text_found& a, const text_found& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    auto after = std::find_if(places.begin(), places.end(),
                              [&](const text_found& f) { return f.row > row || (f.row == row && f.col > col); });
    *found = after == places.end() ? places.front() : *after;
    found->holders = static_cast<int>(places.size());
    return 1;
}
