// The table of recognised boxes the layout stages share: slots 1 to 700,
// each the rows and columns of a box's border cells and the mark of the
// stage that has already handled it.
#pragma once
#include <cstdint>

enum { BOX_TABLE_SLOTS = 700 };

// One recognised box. A free slot has top 0.
struct box_slot {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
    int16_t done;
};
