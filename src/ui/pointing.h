// Letting the user point at a place in the chart: cursor and paging keys
// are handled here until a key comes that is not one of them.
#pragma once

// Reads keys, moving the cursor for the arrows (one cell), Tab (five cells
// in the last arrow's direction, right at first), PgUp, PgDn, Ctrl-Left,
// Ctrl-Right and Home. Returns the first other key.
int navigate_key();
// navigate_key until Enter or Esc, with the error tone for any other key.
// Returns Enter (0x0D) or Esc (0x1B).
int await_enter();
