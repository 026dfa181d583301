// Today's date line: see date_line.h.
#include "date_line.h"

#include "chart/settings.h"
#include "platform/devices.h"

// Takes the current day from the platform clock and has date_text format it into buffer.
void today_text(char* buffer, int format) {
    int year, month, day;
    platform.clock->today(&year, &month, &day);
    date_text(buffer, format, year, month, day);
}
