// The disk features menu (Ctrl-F10): the chosen item's command runs.
#include "shell/disk_ops.h"
#include "shell/dispatch.h"
#include "shell/import_command.h"
#include "shell/partial_chart.h"
#include "ui/editor.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/windows.h"

// The menu hands back a code that picks the command to run; 0 runs nothing and a code without a
// case only beeps. The status display goes back to 0 first, so the command starts from it.
void command_disk_menu() {
    show_status(3);
    int chosen = run_menu(disk_features_menu, &ed.menu_window, &ed.submenu_window);
    show_status(0);
    switch (chosen) {
        case 0: break;
        case 'G': get_partial_chart(); break;
        case 'S': save_partial_chart(); break;
        case 'E': erase_charts(); break;
        case 'I': import_ascii(); break;
        default: hint_beep(0); break;
    }
}
