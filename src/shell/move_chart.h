// Move entire chart (Shift-F5): the chart goes to a temporary copy, the
// user points at the new top-left cell, and the copy is read back there.
#pragma once

// 1 moved (the view stays where the user pointed); 0 cancelled or failed,
// with the chart, the view and the cursor as they were.
int move_chart();
