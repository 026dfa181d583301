// Chart pictures that several test files work on.
#pragma once

// A parent, a bus, children A (with a label on a side line and a grandchild
// A1) and B; meant to be put at row 3, column 1.
extern const char* const family_chart;
