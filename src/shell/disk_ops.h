// The disk commands' shared pieces: the file error message, deleting a named
// file, the temporary copies of the chart ("M!TEMP1", "M!TEMP2" with ".$$$",
// held in memory as well) that commands using the grid as a work area make,
// and Save chart, Get chart and Erase a chart.
#pragma once
#include "files/chart_copy.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "ui/editor.h"

enum { MSG_DISK_LAYOUT = 0x9D };

extern const char TEMP_COPY_1[];  // "M!TEMP1"
extern const char TEMP_COPY_2[];  // "M!TEMP2"

void remember_view(view_state* state);
// Put the view back and redraw it with the position display.
void restore_view(const view_state& state);

// The report of the editor's latest chart read (a chart file or a temporary
// copy): what the damaged-file message tells of. Every read of the editor
// leaves its report here.
chart_read_report& latest_chart_read();
// Codes below 1 do nothing; others sound the long error tone and show the
// code's topic until Esc. FILE_DAMAGED shows instead which file the latest
// chart read was, what was read of it and what is wrong with it.
void file_error(int code);
// A message of its own text: the title centred, then the lines, with the long
// error tone. With any_key it is a question, which the first key pressed once
// it is shown answers (keys typed before it are dropped); otherwise only Esc
// closes it. The key is returned.
int text_lines_box(const char* title, const char* const lines[], int count, int any_key);
// After Get chart read a damaged file: the same message, asking whether the
// part that could be read is to replace the chart on the screen. 1 for Y.
int ask_damaged_load();
// 1 deleted; 0 when the record names no file or DOS refused.
int delete_file(const file_ref* ref, const char* extension);

// save_temp_copy keeps the chart it wrote to disk in memory as well, in the
// editor's temp_copy. The commands put the chart back from there, never by
// reading the file; the file is the record a failure to put the chart back,
// or a crash, leaves the user.

// The whole chart into ref (drive of chart_ref, the given name) + ".$$$" and
// into temp_copy. The writer's status code; on a failure nothing is held.
int save_temp_copy(file_ref* ref, const char* name);
// The copy done with: the file deleted, temp_copy released.
void drop_temp_copy(const file_ref* ref);
// Clear the chart and put temp_copy back, at row 3, column 3 when it fits
// there; on success the copy is dropped and saved_view put back. A damaged
// copy is placed as far as it goes and stays, on disk too (code FILE_DAMAGED).
int restore_temp_copy(file_ref* ref);
// A chart file into the emptied grid at row 3, column 3, or at row 1, column
// 1 when it does not fit there. The reader's status code; with FILE_DAMAGED
// the part before the fault is in the grid.
int load_whole_chart(const file_ref* ref, const char* extension, int take_settings);
// temp_copy into the emptied grid the same way; the copy stays held.
int load_temp_copy();

// The commands; 1 done, 0 cancelled or failed.
int save_chart();
int get_chart();
int erase_charts();
