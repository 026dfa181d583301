// Title lines.
#include "titles.h"

#include <cstring>

// Storage for title text, which a reset turns into empty strings.
char title_lines[TITLE_LINES][TITLE_LINE_LEN + 1];

void titles_reset() { std::memset(title_lines, 0, sizeof title_lines); }
