// The on-screen help (a topic per key, a key pressed twice runs its command)
// and the paged viewer of the tutorial and the printer information.
#pragma once

void help_viewer(int first_topic);
// which: 0 tutorial, 1 printer information. Returns the key that ended it.
int page_viewer(int which, int page_selection);
