// Justifying the text of every box, once before Make Pretty's cycles when
// the justify text setting asks for it: each box's words are placed as the
// run's justification says, inside the box text margin.
#pragma once

struct layout_work;

// Justifies the text of every box of the table with the run's
// justification, inside the box text margin. 1, or 0 when a key stopped it.
int justify_all_boxes(layout_work& w);
