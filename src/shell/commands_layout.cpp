// Make Pretty (F7).
#include "layout/make_pretty.h"
#include "shell/dispatch.h"

void command_make_pretty() { make_pretty(); }
