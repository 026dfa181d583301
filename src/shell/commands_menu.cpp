// The disk features menu (Ctrl-F10): the chosen item's command runs.
#include "shell/dispatch.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/windows.h"

void command_disk_menu() {
    show_status(3);
    int chosen = run_menu(disk_features_menu, &menu_window, &submenu_window);
    show_status(0);
    switch (chosen) {
        case 0: break;
        default:
            // Partial charts, erasing and import are not built yet.
            hint_beep(0);
            break;
    }
}
