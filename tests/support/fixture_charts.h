// Chart pictures that several test files work on.
#pragma once

// A parent, a bus, children A (with a label on a side line and a grandchild
// A1) and B; meant to be put at row 3, column 1.
extern const char* const family_chart;

// A boss off the middle of the bus, the children A and B five columns
// apart, from column 1: what the command line's tidy is tried on.
extern const char* const boss_off_centre;

// A parent with connectors of 4, 1 and 2 cells, children A, B and C 6 and
// 7 columns apart, A's grandchild A1, boxes wider than their text and every
// line off the centre of its border: what Make Pretty and laying out afresh
// are tried on in the editor.
extern const char* const messy_family;
