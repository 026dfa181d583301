// Find (Ctrl-S) and Find again (Ctrl-G): a text asked for in the status
// lines, and the cursor on the next box or piece of free text that holds it
// (chart/find_text.h), the view following; when nothing holds it, the error
// tone and a note in the status lines.
#pragma once

void find_command();
void find_again_command();
