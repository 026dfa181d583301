// Lay out afresh (Shift-F7): the chart's trees drawn again by the tree
// layout (layout/tree/afresh.h) from where they stood, shown, and kept with Enter
// or taken back with Esc as after Make Pretty (keep_or_cancel.h). A chart
// with no tree to draw, or one the layout cannot draw (it does not fit), is
// left as it is, with a message saying why.
#pragma once

struct chart;

// c is the editor's chart.
void lay_out_afresh_command(chart& c);
