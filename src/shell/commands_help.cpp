// The help, tutorial and printer-information viewers.
#include "shell/dispatch.h"
#include "ui/help_viewer.h"
#include "ui/messages.h"

void command_help() { help_viewer(topic_of(0)); }
void command_tutorial() { page_viewer(0, 0); }
void command_printer_info() { page_viewer(1, 1); }
