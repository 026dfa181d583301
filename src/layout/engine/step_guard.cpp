// Guarded layout steps: see step_guard.h.
#include "layout/engine/step_guard.h"

#include <algorithm>
#include <cstring>

#include "layout/engine/layout_work.h"

void clear_step_counts(layout_work& w) {
    w.steps_undone = 0;
    for (int& n : w.steps_undone_by_kind) n = 0;
}

void count_step_undone(layout_work& w, step_kind kind) {
    ++w.steps_undone;
    ++w.steps_undone_by_kind[static_cast<int>(kind)];
}

namespace {

size_t grid_bytes(const chart& doc) { return doc.cell_count(); }

// With the quick check the known shape, while none is held, is the one of
// the cells the shape model follows.
int quick_check(const layout_work& w) { return !w.checks.reference_guard; }

// The rows written since the model (or the chart it is to be read from)
// last was the chart, when the run's notes tell them; null: compare all.
const written_rows* written_since_model(const layout_work& w) {
    if (w.changes.everything(change_reader::step_check)) return nullptr;
    return &w.changes.since(change_reader::step_check);
}

// The model holds the chart's cells now.
void model_follows(layout_work& w) { w.changes.looked(change_reader::step_check); }

// Every row of the chart written, for the other readers: the whole grid put back.
void note_all_rows(layout_work& w) {
    for (int r = 1; r <= w.doc.rows; ++r) w.changes.note(r, 1, w.doc.cols);
}

// The model read from the chart the session found, when that is still to do.
void read_model_source(step_guard_state& g) {
    if (!g.model_source) return;
    g.model.build(*g.model_source);
    g.model_source.reset();
}

// The known shape before a step, and the model following the chart.
void know_shape_before_step(layout_work& w) {
    step_guard_state& g = w.guard;
    if (!quick_check(w)) {
        if (!g.known_shape) g.known_shape = read_chart_shape(w.doc, g.room);
        return;
    }
    read_model_source(g);
    if (g.known_shape) return;
    const written_rows* written = written_since_model(w);
    if (written ? written->none() : g.model.current(w.doc)) {
        model_follows(w);
        return;
    }
    // The chart changed since the model last followed it: by work outside a
    // step (the known shape stays that of the cells the model holds), or
    // outside a session, where each step starts from the chart as it is.
    if (g.sessions) {
        if (g.model.follow_same_shape(w.doc, written)) {
            model_follows(w);
            return;
        }
        g.known_shape = g.model.shape();
    }
    g.model.build(w.doc);
    model_follows(w);
}

int step_kept(layout_work& w) {
    step_guard_state& g = w.guard;
    chart_shape after = read_chart_shape(w.doc, g.room);
    const int kept = shape_kept(*g.known_shape, after);
    if (kept && quick_check(w)) {
        g.known_shape.reset();
        g.model.build(w.doc);
        model_follows(w);
    } else if (kept) {
        g.known_shape = std::move(after);
    }
    return kept;
}

void save_scratch_cells(step_guard_state& g, const chart& doc) {
    g.grid.assign(doc.cell(0, 0), doc.cell(0, 0) + doc.stride);
    for (int r = 1; r <= doc.rows; ++r) g.grid.push_back(*doc.cell(r, 0));
}

void put_back_cells(layout_work& w) {
    step_guard_state& g = w.guard;
    chart& doc = w.doc;
    if (!g.in_model) {
        std::memcpy(doc.cells.data(), g.grid.data(), grid_bytes(doc));
        note_all_rows(w);
        return;
    }
    // The rows the step wrote go back; the other readers read them again.
    const written_rows* written = written_since_model(w);
    g.model.put_back(doc, written);
    if (written)
        for (int i = 0; i < written->count(); ++i) {
            const int r = written->row(i);
            w.changes.note(r, written->first(r), written->last(r));
        }
    else
        note_all_rows(w);
    model_follows(w);
    std::copy(g.grid.begin(), g.grid.begin() + doc.stride, doc.cell(0, 0));
    for (int r = 1; r <= doc.rows; ++r) *doc.cell(r, 0) = g.grid[static_cast<size_t>(doc.stride + r - 1)];
}

}  // namespace

step_guard_session::step_guard_session(layout_work& w) : w_(w) {
    step_guard_state& g = w.guard;
    if (g.sessions++ > 0) return;
    g.known_shape.reset();
    g.model_source.reset();
    if (!quick_check(w))
        g.known_shape = read_chart_shape(w.doc, g.room);
    else if (!g.model.current(w.doc))
        g.model_source = w.doc;  // read when the first step needs it
    // From here the rows written are those changed since the model's cells.
    model_follows(w);
}

step_guard_session::~step_guard_session() {
    if (--w_.guard.sessions > 0) return;
    w_.guard.known_shape.reset();
    w_.guard.model_source.reset();
}

void guard_begin_step(layout_work& w) {
    step_guard_state& g = w.guard;
    chart& doc = w.doc;
    // A step inside a step is checked as part of the outer one.
    if (g.depth++ > 0) return;
    know_shape_before_step(w);
    g.in_model = quick_check(w) && !g.known_shape;
    if (g.in_model)
        save_scratch_cells(g, doc);
    else
        g.grid.assign(doc.cells.data(), doc.cells.data() + grid_bytes(doc));
    std::memcpy(g.spans, doc.spans, sizeof doc.spans);
    std::memcpy(g.boxes, w.boxes, sizeof w.boxes);
    g.changed = w.changed;
    g.discard = 0;
    g.region_moves = 0;
}

void guard_discard_step(layout_work& w) { w.guard.discard = 1; }

void guard_region_moved(layout_work& w, region_move move) {
    step_guard_state& g = w.guard;
    if (g.depth == 0 || g.region_moves++ > 0) return;
    g.moved = std::move(move);
}

void guard_region_moved(layout_work& w, int k, int direction) {
    step_guard_state& g = w.guard;
    if (g.depth == 0 || g.region_moves++ > 0) return;
    static const int step_row[4] = {-1, 0, 1, 0}, step_col[4] = {0, 1, 0, -1};
    const chart& doc = w.doc;
    region_move& m = g.moved;
    m.rows_down = step_row[direction] * k;
    m.cols_right = step_col[direction] * k;
    m.spans.clear();
    int r = 1;
    while (r <= doc.rows && doc.spans[r].first == 0) ++r;
    m.top = r;
    for (; r <= doc.rows && doc.spans[r].first != 0; ++r) m.spans.emplace_back(doc.spans[r].first, doc.spans[r].last);
}

int guard_end_step(layout_work& w, step_kind kind) {
    step_guard_state& g = w.guard;
    chart& doc = w.doc;
    if (--g.depth > 0) return 1;
    int kept = 1;
    if (g.discard)
        kept = 0;
    else if (quick_check(w) && !g.known_shape) {
        // A step that left the chart's rows as they were is kept.
        const written_rows* written = written_since_model(w);
        kept = written && g.region_moves == 1 ? g.model.moved_step_kept(doc, *written, g.moved)
                                              : g.model.step_kept(doc, written);
        if (kept) model_follows(w);
    } else if (std::memcmp(g.grid.data(), doc.cells.data(), grid_bytes(doc)) != 0)
        kept = step_kept(w);
    if (!kept) {
        put_back_cells(w);
        std::memcpy(doc.spans, g.spans, sizeof doc.spans);
        std::memcpy(w.boxes, g.boxes, sizeof w.boxes);
        w.changed = g.changed;
        if (!g.discard) count_step_undone(w, kind);
    }
    if (w.checks.verdicts) w.checks.verdicts->push_back(static_cast<uint8_t>(kept));
    if (!g.sessions) g.known_shape.reset();
    return kept;
}
