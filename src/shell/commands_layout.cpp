// Make Pretty (F7) and Lay out afresh (Shift-F7): the whole chart redrawn.
#include "chart/chart.h"
#include "shell/afresh_command.h"
#include "shell/dispatch.h"
#include "shell/make_pretty_command.h"
#include "ui/editor.h"

void command_make_pretty() { make_pretty(ed.doc); }
void command_lay_out_afresh() { lay_out_afresh_command(ed.doc); }
