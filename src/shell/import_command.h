// Import ASCII chart: the file named in the dialog replaces the chart.
#pragma once

enum { MSG_IMPORT = 0x9E };

// 1 when a file was read, 0 otherwise.
int import_ascii();
