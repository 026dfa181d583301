// Print (F9).
#include "shell/dispatch.h"
#include "shell/print_command.h"

// Nothing is asked of the dispatcher, so no cursor step follows.
void command_print() { print_command(); }
