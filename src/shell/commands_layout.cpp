// Make Pretty (F7).
#include "chart/chart.h"
#include "shell/dispatch.h"
#include "shell/make_pretty_command.h"

void command_make_pretty() { make_pretty(*the_chart); }
