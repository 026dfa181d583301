// Save and get; Make Pretty and Print come with their own families and sound
// the error tone until they are built.
#include "files/disk_ops.h"
#include "shell/dispatch.h"
#include "ui/messages.h"

void command_save_chart() { save_chart(); }
void command_get_chart() { get_chart(); }
