// The working state of the layout, in one struct: the table of recognised
// boxes the stages share, the change flag that asks for another cycle, and
// what the last run did. Nothing here survives between commands; every user
// rebuilds the box table before it relies on it.
#pragma once
#include <cstdint>
#include <vector>

enum { BOX_TABLE_SLOTS = 700 };

// One recognised box: the rows and columns of its border cells, and the mark
// of the stage that has already handled the slot. A free slot has top 0.
struct box_slot {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    int16_t done;
};

// The kinds of layout step, for counting which ones had to be taken back.
enum class step_kind {
    justify,
    upper_connector,
    lower_connector,
    box_gap,
    top_line,
    bottom_line,
    side_line,
    under_parent
};
enum { STEP_KINDS = 8 };

// How a layout run ended: a cycle changed nothing; the cycles came round to
// a chart they had made before (the layout ends on the least of those, so a
// second run ends there too); the time limit; stopped by its observer.
enum class layout_end { settled, repeating, time_limit, stopped };

struct layout_work {
    // Slots 1 to 700; slot 0 is never used.
    box_slot boxes[BOX_TABLE_SLOTS + 1] = {};
    // Set by the layout primitives when they move something; a cycle that
    // ends with it set is followed by another.
    int16_t changed = 0;
    // The cycles the last run started, and how it ended.
    int cycles = 0;
    layout_end last_end = layout_end::settled;
    // Steps taken back since the counts were last cleared, in all and by kind.
    int steps_undone = 0;
    int steps_undone_by_kind[STEP_KINDS] = {};
    // The box table built by walking it for every cell, as it first was:
    // the reference the tests hold the quicker ways to.
    bool reference_scan = false;
    // Every step checked by reading the whole chart's shape before and
    // after, as it first was: the reference of the quicker check.
    bool reference_guard = false;
    // When set, every guarded step's verdict in turn: 1 kept, 0 taken back.
    std::vector<uint8_t>* verdicts = nullptr;
};

extern layout_work the_layout;
