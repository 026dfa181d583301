// The editor: see editor.h.
#include "editor.h"

#include "ui/help_text.h"
#include "ui/status.h"
#include "ui/windows.h"

editor ed;

void editor_reset() {
    help_text_reset();  // the files it holds are closed first
    ed = editor{};
    status_reset();
    define_windows();
}
