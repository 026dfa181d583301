// Save and get. Make Pretty and Print have families of their own
// (commands_layout.cpp, commands_print.cpp).
#include "shell/disk_ops.h"
#include "shell/dispatch.h"
#include "ui/messages.h"

void command_save_chart() { save_chart(); }
void command_get_chart() { get_chart(); }
