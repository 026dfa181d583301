// Text pictures into a chart value: see picture_import.h.
#include "files/picture_import.h"

#include <algorithm>

#include "chart/grid.h"
#include "files/import_ascii.h"
#include "files/text_lines.h"
#include "platform/cp437.h"

namespace {

enum : uint8_t { END_MARK = 0x1A, TAB = 0x09, FF = 0x0C };
// The line pieces a picture's lines become.
constexpr int HORIZONTAL = 0xC4, VERTICAL = 0xB3, DOUBLE_HORIZONTAL = 0xCD, DASHED_HORIZONTAL = 0xFA,
              DASHED_VERTICAL = 0xF9;

// ---- UTF-8 ----------------------------------------------------------------

// The continuation bytes a lead byte asks for and the range the first of
// them must lie in (which rules out overlong forms, surrogates and code
// points past U+10FFFF). false for a byte that cannot lead.
bool lead_byte(uint8_t b, int* count, uint8_t* lowest, uint8_t* highest) {
    if (b < 0xC2 || b > 0xF4) return false;
    *count = b <= 0xDF ? 1 : b <= 0xEF ? 2 : 3;
    *lowest = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    *highest = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    return true;
}

const uint32_t NOT_UTF8 = 0xFFFFFFFF;

// The code point at p (n bytes left) and its length; NOT_UTF8 with length 1
// for a byte that does not start a whole, well-formed character.
size_t decode_utf8(const uint8_t* p, size_t n, uint32_t* cp) {
    *cp = NOT_UTF8;
    if (p[0] < 0x80) {
        *cp = p[0];
        return 1;
    }
    int count;
    uint8_t lowest, highest;
    if (!lead_byte(p[0], &count, &lowest, &highest) || n <= static_cast<size_t>(count)) return 1;
    uint32_t value = p[0] & (0x3F >> count);
    for (int k = 1; k <= count; ++k) {
        uint8_t next = p[k];
        if (next < (k == 1 ? lowest : 0x80) || next > (k == 1 ? highest : 0xBF)) return 1;
        value = (value << 6) | (next & 0x3F);
    }
    *cp = value;
    return static_cast<size_t>(count) + 1;
}

// ---- Unicode to code page 437 -----------------------------------------------

enum : int { UP = 1, RIGHT = 2, DOWN = 4, LEFT = 8 };

// The single-line character with arms in these directions.
int single_line(int directions) {
    int arms = 0;
    for (int d = 0; d < 4; ++d)
        if (directions & (1 << d)) arms |= arm_bit(d, LINE_SINGLE);
    return char_for_arms(arms);
}

// The arms of the light and heavy corners, T pieces and crosses
// U+250C-U+254B: each shape comes in all its light and heavy mixtures.
int light_heavy_arms(uint32_t cp) {
    static const struct {
        uint32_t last;
        int directions;
    } shapes[] = {
        {0x250F, DOWN | RIGHT},        {0x2513, DOWN | LEFT},       {0x2517, UP | RIGHT},
        {0x251B, UP | LEFT},           {0x2523, UP | DOWN | RIGHT}, {0x252B, UP | DOWN | LEFT},
        {0x2533, DOWN | LEFT | RIGHT}, {0x253B, UP | LEFT | RIGHT}, {0x254B, UP | RIGHT | DOWN | LEFT},
    };
    for (const auto& s : shapes)
        if (cp <= s.last) return s.directions;
    return 0;
}

// The nearest code page 437 character to a box character it lacks
// (U+2500-U+257F); the double and mixed ones it has all.
int nearest_box_code(uint32_t cp) {
    if (cp <= 0x2503) return (cp & 2) ? VERTICAL : HORIZONTAL;
    if (cp <= 0x250B) return ((cp - 0x2504) & 2) ? DASHED_VERTICAL : DASHED_HORIZONTAL;
    if (cp <= 0x254B) return single_line(light_heavy_arms(cp));
    if (cp <= 0x254F) return cp >= 0x254E ? DASHED_VERTICAL : DASHED_HORIZONTAL;
    switch (cp) {
        case 0x256D: return single_line(DOWN | RIGHT);
        case 0x256E: return single_line(DOWN | LEFT);
        case 0x256F: return single_line(UP | LEFT);
        case 0x2570: return single_line(UP | RIGHT);
        case 0x2571: return '/';
        case 0x2572: return '\\';
        case 0x2573: return 'X';
        default: break;
    }
    // Half lines U+2574-U+257F alternate left-right and up-down pieces.
    if (cp >= 0x2574 && cp <= 0x257F) return ((cp - 0x2574) & 1) ? VERTICAL : HORIZONTAL;
    return '?';
}

// The code of a character of a UTF-8 picture; -1 for a control character,
// which takes no cell.
int utf8_picture_code(uint32_t cp) {
    if (cp == NOT_UTF8) return '?';
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return -1;
    int code = unicode_to_cp437(cp);
    if (code >= 0) return code;
    if (cp >= 0x2500 && cp <= 0x257F) return nearest_box_code(cp);
    return '?';
}

// ---- Placement --------------------------------------------------------------

// The place of the next character: lines, tabs and pages move it, as in
// import_ascii.cpp but without its limits, so a picture can be measured.
struct text_position {
    int64_t row = 1, col = 1, page_left = 1, line_len = 0, page_width = 0;

    void new_line() {
        page_width = std::max(page_width, line_len);
        ++row;
        col = page_left;
        line_len = 0;
    }
    void new_page() {
        page_left += page_width;
        page_width = 0;
        row = 1;
        col = page_left;
    }
    void tab() {
        line_len = (line_len / 8 + 1) * 8;
        col = page_left + line_len;
    }
    void next_cell() {
        ++col;
        ++line_len;
    }
};

// Each character of the picture that takes a cell, with its code, to
// visit(row, col, code).
template <class Visit>
void walk_picture(std::string_view bytes, picture_kind kind, Visit&& visit) {
    text_position at;
    bool first_line = true;
    for_each_line(bytes, [&](std::string_view line) {
        if (!first_line) at.new_line();
        first_line = false;
        const auto* p = reinterpret_cast<const uint8_t*>(line.data());
        const size_t n = line.size();
        for (size_t i = 0; i < n;) {
            const uint8_t b = p[i];
            if (b == END_MARK) return false;
            if (b < 0x20) {
                if (b == FF) at.new_page();
                if (b == TAB && kind != picture_kind::cp437) at.tab();
                ++i;
                continue;
            }
            int code = b;
            if (kind == picture_kind::utf8) {
                uint32_t cp;
                i += decode_utf8(p + i, n - i, &cp);
                code = utf8_picture_code(cp);
                if (code < 0) continue;
            } else {
                ++i;
            }
            visit(at.row, at.col, code);
            at.next_cell();
        }
        return true;
    });
}

// The last row and column that hold a character that is not blank.
struct picture_extent {
    int64_t rows = 0, cols = 0;
};

picture_extent measure_picture(std::string_view bytes, picture_kind kind) {
    picture_extent e;
    walk_picture(bytes, kind, [&e](int64_t row, int64_t col, int code) {
        if (is_blank_code(code)) return;
        e.rows = std::max(e.rows, row);
        e.cols = std::max(e.cols, col);
    });
    return e;
}

std::string size_error(const picture_extent& e, const chart& c) {
    std::string wide = std::to_string(e.cols) + " columns wide, the chart holds " + std::to_string(c.cols);
    std::string high = std::to_string(e.rows) + " rows high, the chart holds " + std::to_string(c.rows);
    if (e.cols > c.cols && e.rows > c.rows) return wide + "; " + high;
    return e.cols > c.cols ? wide : high;
}

// ---- ASCII drawings ---------------------------------------------------------

// An ASCII drawing in a chart's cells and the line characters it makes; see
// picture_import.h for the rules.
class ascii_drawing {
public:
    explicit ascii_drawing(const chart& c);
    // Each line character into c.
    void draw(chart& c) const;

private:
    size_t index(int r, int c) const { return static_cast<size_t>(r) * width_ + static_cast<size_t>(c); }
    uint8_t at(int r, int c) const { return text_[index(r, c)]; }
    void find_double_runs();
    void find_junctions();
    bool is_junction(int r, int c) const { return junction_[index(r, c)] != 0; }
    bool is_double(int r, int c) const { return double_[index(r, c)] != 0; }
    int line_type_towards(int r, int c, int direction) const;
    int junction_code(int r, int c) const;
    int code_at(int r, int c) const;

    int rows_, cols_;
    size_t width_;
    // The cells with a blank border all round, so neighbours need no checks.
    std::vector<uint8_t> text_, double_, junction_;
};

ascii_drawing::ascii_drawing(const chart& c) : rows_(c.rows), cols_(c.cols), width_(static_cast<size_t>(c.cols) + 2) {
    size_t cells = width_ * (static_cast<size_t>(rows_) + 2);
    text_.assign(cells, ' ');
    double_.assign(cells, 0);
    junction_.assign(cells, 0);
    for (int r = 1; r <= rows_; ++r) std::copy(c.cell(r, 1), c.cell(r, 1) + cols_, text_.begin() + index(r, 1));
    find_double_runs();
    find_junctions();
}

void ascii_drawing::find_double_runs() {
    for (int r = 1; r <= rows_; ++r)
        for (int first = 1; first <= cols_; ++first) {
            if (at(r, first) != '=') continue;
            int last = first;
            while (at(r, last + 1) == '=') ++last;
            bool plus_before = at(r, first - 1) == '+', plus_after = at(r, last + 1) == '+';
            bool line = (last > first && (plus_before || plus_after)) || (plus_before && plus_after);
            if (line) std::fill(double_.begin() + index(r, first), double_.begin() + index(r, last) + 1, 1);
            first = last;
        }
}

const int ROW_STEP[4] = {-1, 0, 1, 0}, COL_STEP[4] = {0, 1, 0, -1};

// The line type a '+' gets an arm of towards a neighbour, -1 for none. Seen
// before junctions are known, a neighbouring '+' gives none.
int ascii_drawing::line_type_towards(int r, int c, int direction) const {
    int nr = r + ROW_STEP[direction], nc = c + COL_STEP[direction];
    uint8_t n = at(nr, nc);
    bool across = direction == DIR_LEFT || direction == DIR_RIGHT;
    if (across && n == '-') return LINE_SINGLE;
    if (across && n == '=' && is_double(nr, nc)) return LINE_DOUBLE;
    if (!across && n == '|') return LINE_SINGLE;
    if (n == '+' && is_junction(nr, nc)) return LINE_SINGLE;
    return -1;
}

// A '+' is a junction when a line is beside it, or another junction is.
void ascii_drawing::find_junctions() {
    std::vector<std::pair<int, int>> spread;
    for (int r = 1; r <= rows_; ++r)
        for (int c = 1; c <= cols_; ++c) {
            if (at(r, c) != '+') continue;
            for (int d = 0; d < 4; ++d)
                if (line_type_towards(r, c, d) >= 0) {
                    junction_[index(r, c)] = 1;
                    spread.emplace_back(r, c);
                    break;
                }
        }
    while (!spread.empty()) {
        auto [r, c] = spread.back();
        spread.pop_back();
        for (int d = 0; d < 4; ++d) {
            int nr = r + ROW_STEP[d], nc = c + COL_STEP[d];
            // The blank border holds no '+'.
            if (at(nr, nc) != '+' || is_junction(nr, nc)) continue;
            junction_[index(nr, nc)] = 1;
            spread.emplace_back(nr, nc);
        }
    }
}

int ascii_drawing::junction_code(int r, int c) const {
    int arms = 0, directions = 0, last = 0;
    for (int d = 0; d < 4; ++d) {
        int type = line_type_towards(r, c, d);
        if (type < 0) continue;
        arms |= arm_bit(d, type);
        ++directions;
        last = d;
    }
    // A line end runs straight on through its '+'.
    if (directions == 1) arms |= arm_bit((last + 2) % 4, (arms & ARMS_DOUBLE) ? LINE_DOUBLE : LINE_SINGLE);
    int code = char_for_arms(arms);
    if (code >= 0) return code;
    return char_for_arms((arms & ARMS_SINGLE) | ((arms & ARMS_DOUBLE) >> 4));
}

bool dash_or_bar_beside(uint8_t left, uint8_t right, bool bar_counts) {
    auto lines = [bar_counts](uint8_t n) { return n == '-' || n == '+' || (bar_counts && n == '|'); };
    return lines(left) || lines(right);
}

int ascii_drawing::code_at(int r, int c) const {
    uint8_t t = at(r, c);
    switch (t) {
        case '-': return dash_or_bar_beside(at(r, c - 1), at(r, c + 1), true) ? HORIZONTAL : t;
        case '|': {
            bool above_below = at(r - 1, c) == '|' || at(r - 1, c) == '+' || at(r + 1, c) == '|' || at(r + 1, c) == '+';
            return above_below || at(r, c - 1) == '-' || at(r, c + 1) == '-' ? VERTICAL : t;
        }
        case '=': return is_double(r, c) ? DOUBLE_HORIZONTAL : t;
        case '+': return is_junction(r, c) ? junction_code(r, c) : t;
        default: return t;
    }
}

void ascii_drawing::draw(chart& c) const {
    for (int r = 1; r <= rows_; ++r)
        for (int col = 1; col <= cols_; ++col) *c.cell(r, col) = static_cast<uint8_t>(code_at(r, col));
}

chart blank_like(const chart& c) {
    return chart::blank(std::clamp(c.rows, 1, static_cast<int>(GRID_MAX_ROWS)),
                        std::clamp(c.cols, 1, static_cast<int>(GRID_MAX_COLS)));
}

}  // namespace

// ---- The kind of a picture ----------------------------------------------------

void picture_kind_reader::feed(std::string_view bytes) {
    for (char ch : bytes) {
        if (settled()) return;
        lines_.put(static_cast<uint8_t>(ch), [this](int code) { take(code); });
    }
}

void picture_kind_reader::take(int code) {
    if (ended_) return;
    if (code == END_MARK) {
        ended_ = true;
        return;
    }
    const bool line_end = code == text_line_reader::LINE_END;
    const uint8_t b = line_end ? '\n' : static_cast<uint8_t>(code);
    check_utf8(b);
    if (beyond_ascii_ || drawing_) return;
    if (line_end)
        new_line(false);
    else
        look_for_drawing(b);
}

picture_kind picture_kind_reader::kind() const {
    if (beyond_ascii_) return broken_ || continuations_due_ ? picture_kind::cp437 : picture_kind::utf8;
    return drawing_ ? picture_kind::ascii : picture_kind::cp437;
}

void picture_kind_reader::check_utf8(uint8_t b) {
    if (b >= 0x80) beyond_ascii_ = true;
    if (continuations_due_ > 0) {
        if (b < lowest_next_ || b > highest_next_) broken_ = true;
        lowest_next_ = 0x80;
        highest_next_ = 0xBF;
        --continuations_due_;
        return;
    }
    if (b >= 0x80 && !lead_byte(b, &continuations_due_, &lowest_next_, &highest_next_)) broken_ = true;
}

void picture_kind_reader::new_line(bool new_page) {
    above_.swap(here_);
    here_.clear();
    if (new_page) above_.clear();
    above_next_ = 0;
    col_ = 0;
    last_ = before_last_ = ' ';
}

// The pairs and triples of characters that make a line (picture_import.h):
// side by side on a line, or one above the other.
void picture_kind_reader::look_for_drawing(uint8_t b) {
    if (b < 0x20) {
        if (b == FF) new_line(true);
        if (b == TAB) {
            col_ = (col_ / 8 + 1) * 8;
            last_ = before_last_ = ' ';
        }
        return;
    }
    bool pair = (last_ == '-' && (b == '-' || b == '+' || b == '|')) || (b == '-' && (last_ == '+' || last_ == '|'));
    bool triple =
        last_ == '=' && ((before_last_ == '=' && b == '+') || (before_last_ == '+' && (b == '=' || b == '+')));
    if (pair || triple) drawing_ = true;
    if (b == '|' || b == '+') {
        while (above_next_ < above_.size() && above_[above_next_].first < col_) ++above_next_;
        if (above_next_ < above_.size() && above_[above_next_].first == col_) {
            uint8_t up = above_[above_next_].second;
            if (up == '|' || b == '|') drawing_ = true;
        }
        here_.emplace_back(col_, b);
    }
    before_last_ = last_;
    last_ = b;
    ++col_;
}

picture_kind picture_kind_of(std::string_view bytes) {
    picture_kind_reader reader;
    reader.feed(bytes);
    return reader.kind();
}

// ---- Import -------------------------------------------------------------------

bool import_picture(std::string_view bytes, picture_kind kind, chart& c, std::string& error) {
    c = blank_like(c);
    error.clear();
    picture_extent e = measure_picture(bytes, kind);
    if (e.cols > c.cols || e.rows > c.rows) {
        error = size_error(e, c);
        return false;
    }
    if (kind == picture_kind::cp437) {
        import_text_bytes(bytes, c);
        return true;
    }
    walk_picture(bytes, kind, [&c](int64_t row, int64_t col, int code) {
        if (row <= c.rows && col <= c.cols)
            *c.cell(static_cast<int>(row), static_cast<int>(col)) = static_cast<uint8_t>(code);
    });
    if (kind == picture_kind::ascii) ascii_drawing(c).draw(c);
    return true;
}
