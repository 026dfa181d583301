// One run of the layout, in one object handed to every stage: the chart it
// works on, the Make Pretty settings read from the chart once, the observer,
// the table of recognised boxes the stages share, the change flag that asks
// for another cycle, what the run did, and what its readers keep from one
// step to the next. Nothing of it outlives the run; every user rebuilds the
// box table before it relies on it.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "layout/engine/box_table.h"
#include "layout/engine/cell_changes.h"
#include "layout/engine/chart_hash.h"
#include "layout/engine/failed_moves.h"
#include "layout/engine/row_ends.h"
#include "layout/engine/step_guard.h"
#include "layout/engine/stop_key.h"
#include "layout/engine/structure.h"

// How a layout run ended: a cycle changed nothing; the cycles came round to
// a chart they had made before (the layout ends on the least of those, so a
// second run ends there too); the time limit; stopped by its observer.
enum class layout_end { settled, repeating, time_limit, stopped };

// The Make Pretty entries of the settings, and the box text margin, each
// held inside its entry's range, so that no value can make a stage erase
// the lines it measures.
struct make_pretty_settings {
    int spacing = 0;
    int box_gap = 0;
    int gap_reach = 0;
    int line_length = 0;
    int justify_text = 0;
    int justification = 0;
    int center_lines = 0;
    int center_children = 0;
    int branch_position = 0;
    int box_margin = 0;
};
make_pretty_settings read_make_pretty_settings(const chart& doc);

// The ways a run checks itself as they first were, for the tests that hold
// the quicker ways to them.
struct layout_checks {
    // The box table built by walking it for every cell.
    bool reference_scan = false;
    // Every step checked by reading the whole chart's shape before and after.
    bool reference_guard = false;
    // When set, every guarded step's verdict in turn: 1 kept, 0 taken back.
    std::vector<uint8_t>* verdicts = nullptr;
};

struct layout_work {
    explicit layout_work(chart& c, const layout_observer& observer = {}, const layout_checks& how = {})
        : doc(c), settings(read_make_pretty_settings(c)), watch{observer, {}}, checks(how) {}
    layout_work(const layout_work&) = delete;
    layout_work& operator=(const layout_work&) = delete;

    chart& doc;
    // Read when the run starts: nothing in a run changes them.
    make_pretty_settings settings;
    layout_watch watch;
    layout_checks checks;

    // Slots 1 to 700; slot 0 is never used.
    box_slot boxes[BOX_TABLE_SLOTS + 1] = {};
    // The last slot a scan of the run has filled: those after it are free.
    int box_slots_filled = 0;
    // Set by the layout primitives when they move something; a cycle that
    // ends with it set is followed by another.
    int16_t changed = 0;
    // The cycles the run started, and how it ended.
    int cycles = 0;
    layout_end last_end = layout_end::settled;
    // Steps taken back since the counts were last cleared, in all and by kind.
    int steps_undone = 0;
    int steps_undone_by_kind[STEP_KINDS] = {};

    // The cells written since each reader last looked.
    cell_changes changes;
    // What the readers keep from one step to the next.
    step_guard_state guard;
    box_scan_memo scan;
    chart_hash_cache hashes;
    row_ends ends;
    failed_moves failed;
};
