// Partial charts: a group saved to a chart file of its own, and a group of
// another chart file copied into the current chart at a place the user picks.
#pragma once

// Save partial chart: the group at the cursor (its top box or its stem line)
// into a chart file named in the dialog. 1 saved, 0 cancelled or failed.
int save_partial_chart();
// Get partial chart: the user opens a chart, points at a group in it, and
// then at the blank place in the current chart where the group goes. 1 placed;
// 0 cancelled or failed, the current chart back as it was, at row 3, column 3.
int get_partial_chart();
