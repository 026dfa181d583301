// The editor: see editor.h.
#include "editor.h"

editor ed;

void editor_reset() {
    ed = editor{};
    the_chart = &ed.doc;
}
