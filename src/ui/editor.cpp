// The editor: see editor.h.
#include "editor.h"

#include "chart/settings.h"
#include "chart/titles.h"
#include "ui/status.h"
#include "ui/windows.h"

editor ed;

editor::editor() {
    settings_reset(doc);
    titles_reset(doc);
    status_fill(*this);
    lay_out_windows(*this);
}

void editor_reset() {
    ed = editor{};
    // Comes second, because the assignment replaces every window record in ed with a fresh one.
    define_windows();
}
