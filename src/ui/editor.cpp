// The editor: see editor.h.
#include "editor.h"

#include "ui/help_text.h"

editor ed;

void editor_reset() {
    help_text_reset();  // the files it holds are closed first
    ed = editor{};
}
