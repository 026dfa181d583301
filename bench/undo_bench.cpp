// How fast and how small undo is: one undo and one redo of a Make Pretty on
// a chart filling the grid and of a typed letter; the check after a command
// that finds what it changed; and the memory 200 steps of each kind take.
#include <benchmark/benchmark.h>

#include "chart/grid.h"
#include "support/chart_maker.h"
#include "layout/engine/make_pretty.h"
#include "ui/undo_history.h"

namespace {

// An untidy forest over the whole grid and the same chart tidied.
struct chart_pair {
    chart untidy, tidy;
};

const chart_pair& full_charts() {
    static const chart_pair pair = [] {
        chart_pair p{chart::blank(), chart()};
        chart_maker maker(p.untidy, 7);
        maker.forest(p.untidy.rows - 2, 330, 3);
        p.tidy = p.untidy;
        make_pretty_chart(p.tidy);
        return p;
    }();
    return pair;
}

const view_state here = {1, 1, 9, 39, 9, 39};

// One undo and one redo of the step from `before` to `after`, over and over.
void undo_and_redo(benchmark::State& state, const chart& before, const chart& after) {
    undo_history history;
    chart now = before;
    history.reset(now);
    now = after;
    history.record(now, here, here);
    view_state at;
    for (auto _ : state) {
        history.undo(now, at);
        history.redo(now, at);
    }
    state.counters["step_bytes"] = static_cast<double>(history.bytes());
}

void BM_UndoRedoMakePretty(benchmark::State& state) {
    const chart_pair& p = full_charts();
    undo_and_redo(state, p.untidy, p.tidy);
}
BENCHMARK(BM_UndoRedoMakePretty);

void BM_UndoRedoTypedLetter(benchmark::State& state) {
    const chart& tidy = full_charts().tidy;
    chart typed = tidy;
    *typed.cell(148, 10) = 'x';
    undo_and_redo(state, tidy, typed);
}
BENCHMARK(BM_UndoRedoTypedLetter);

// What every command costs beside its own work: finding what it changed.
void BM_RecordATypedLetter(benchmark::State& state) {
    undo_history history;
    chart now = full_charts().tidy;
    history.reset(now);
    int i = 0;
    for (auto _ : state) {
        *now.cell(148, 1 + i % 400) = static_cast<uint8_t>('a' + i % 26);
        ++i;
        history.record(now, here, here);
    }
}
BENCHMARK(BM_RecordATypedLetter);

// The memory of 200 steps of one kind.
void BM_MemoryOf200Steps(benchmark::State& state) {
    const chart_pair& p = full_charts();
    const bool make_pretty = state.range(0) == 1;
    size_t bytes = 0;
    for (auto _ : state) {
        undo_history history;
        chart now = p.untidy;
        history.reset(now);
        for (int i = 0; i < 200; ++i) {
            if (make_pretty)
                now = i % 2 == 0 ? p.tidy : p.untidy;
            else
                *now.cell(148, 1 + i) = 'x';
            history.record(now, here, here);
        }
        bytes = history.bytes();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(make_pretty ? "Make Pretty steps" : "typed letters");
}
BENCHMARK(BM_MemoryOf200Steps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
