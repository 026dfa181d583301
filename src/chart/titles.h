// The five title lines kept with the chart; the fifth is the date line.
#pragma once

enum { TITLE_LINES = 5, TITLE_LINE_LEN = 60 };

void titles_reset();
