// Import ASCII chart: see import_command.h.
#include "import_command.h"

#include <cstdio>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/file_names.h"
#include "files/import_ascii.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "ui/cursor.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"
#include "ui/status.h"

int import_ascii() {
    if (novice_mode() > 0 && message_box(topic_of(MSG_IMPORT), 0) == KEY_ESC) return 0;
    if (file_dialog(&disk.chart_ref, EXT_PRINT, MSG_DISK_LAYOUT, OP_IMPORT) == KEY_ESC) return 0;
    please_wait(1);
    int code = FILE_DONE, result = 0;
    char name[FULL_NAME_MAX];
    FILE* file = nullptr;
    if (!build_file_name(name, &disk.chart_ref, EXT_PRINT))
        code = FILE_NO_NAME;
    else if (!(file = dos_open_regular(name)))
        code = FILE_NOT_OPENED;
    if (file) {
        clear_rect(1, 1, the_chart->rows, the_chart->cols);
        import_text(file);
        std::fclose(file);
        result = 1;
        refresh_view();
    }
    please_wait(0);
    file_error(code);
    return result;
}
