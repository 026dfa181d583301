// Waits, tones and the screen clear.
#pragma once
#include <cstdint>

#include "platform/devices.h"

enum { ERROR_TONE = 1, LONG_ERROR_TONE = 3 };

void clear_screen();
int tone(int frequency, int ticks);
void error_tone(int pattern);
void beeps(int count);
// The divisor the timer gets for a frequency (0 below 37 Hz).
uint16_t tone_divisor(int frequency);
