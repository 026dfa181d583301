// Print (F9).
#include "print/print_command.h"
#include "shell/dispatch.h"

void command_print() { print_command(); }
