// Print to disk: see print_to_disk.h.
#include "print_to_disk.h"

#include <cstring>
#include <string>

#include "chart/grid.h"
#include "files/chart_file.h"
#include "print/print_file.h"
#include "files/safe_write.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "print/page_layout.h"
#include "print/print_settings.h"
#include "print/printer_defs.h"
#include "shell/disk_ops.h"
#include "shell/page_in_editor.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/file_dialog.h"
#include "ui/status.h"

// Starts from Esc and turns to F9 only once the print file is committed, so every failure below
// returns Esc. Either key ends the loop in print_command.
int print_to_file() {
    int result = KEY_ESC, code = FILE_DONE;
    const char type = current_printer(ed.doc)->printer_type;
    const char* extension = print_file_extension(type);
    for (;;) {
        // Esc leaves here before the temporary copy is made, so there is nothing to put back. An
        // empty name is reported and the dialog opens again.
        if (file_dialog(&ed.disk.chart_ref, extension, MSG_PRINT_FILE_LAYOUT, OP_PRINT) == KEY_ESC) return KEY_ESC;
        if (ed.disk.chart_ref.name[0]) break;
        file_error(FILE_NO_NAME);
    }
    please_wait(1);
    // Must come before composing, which reads the chart from this copy.
    code = save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1);
    if (code == FILE_DONE) {
        // The print file is composed and written from an image of its own,
        // which the chart window shows while it is the editor's chart.
        chart image = page_image_for(ed.doc);
        {
            // Lives only to the end of the inner block, so that ed.doc is the user's chart again
            // when the page changes are kept and the copy restored.
            page_in_editor on_image(image);
            int text_width = 1;
            code = compose_print_image(ed.doc, ed.temp_copy, &text_width, &latest_chart_read());
            refresh_view();
            const int right_margin = text_width < WP_MARGIN_MAX ? text_width : WP_MARGIN_MAX;
            // A picture is drawn whole first: its size is the room it needs.
            const bool picture = type == 'U' || type == 'S' || type == 'P';
            std::string drawn, why;
            // From here each step runs only while code is still FILE_DONE, so the first failure is
            // the one reported.
            if (code == FILE_DONE && picture && !picture_print(ed.doc, type, drawn, why)) code = FILE_WRITE_FAILED;
            // For a picture this is the exact byte count: 5000 bytes drawn need 5000 free. Text
            // types rely on an estimate.
            const long long estimate =
                picture ? static_cast<long long>(drawn.size()) : print_file_estimate(ed.doc, type == 'W' ? 3 : 1);
            if (code == FILE_DONE && platform.free_space(ed.disk.chart_ref.drive) < estimate) code = FILE_NO_ROOM;
            replacement_file out;
            if (code == FILE_DONE) code = replacement_open(&out, &ed.disk.chart_ref, extension);
            if (code == FILE_DONE) {
                int written;
                if (picture)
                    written = std::fwrite(drawn.data(), 1, drawn.size(), out.file) == drawn.size() ? FILE_DONE
                                                                                                  : FILE_WRITE_FAILED;
                else
                    written = type == 'W' ? write_wp_print(ed.doc, out.file, right_margin)
                                          : write_plain_print(ed.doc, out.file);
                // Once opened, the replacement is committed even after a failed write; the flag
                // passes the failure on.
                code = replacement_commit(&out, written != FILE_DONE);
                if (code == FILE_DONE) result = -SC_F9;
            }
            file_error(code);
        }
        keep_page_changes(&ed.doc, image);
        // The chart comes back as from the copy: at row 3, column 3.
        file_error(restore_temp_copy(&ed.disk.scratch_ref));
    } else {
        // Without a copy nothing was composed, and the chart is still in place.
        file_error(code);
    }
    please_wait(0);
    return result;
}
