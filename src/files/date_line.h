// Today's date as the date line of the title lines, from the platform clock.
#pragma once

// Writes today's date in a date format (see date_text) into buffer.
void today_text(char* buffer, int format);
