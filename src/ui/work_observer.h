// How long work started from the editor is watched: a key waiting stops it,
// the chart window shows how far it got, the platform clock times it.
#pragma once

#include "layout/engine/stop_key.h"

// The code of a key waiting (read and so taken away), or 0 at once when
// none is waiting.
int waiting_key();
// The editor's observer for layout work.
layout_observer editor_observer();
