// The stop key of long layout work: a key pressed while the layout runs
// ends it.
#pragma once

// The code of a key waiting (read and so taken away, the keyboard buffer
// emptied), or 0 at once when none is waiting.
int stop_requested();
