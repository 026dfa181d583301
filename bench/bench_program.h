// A started program for the benchmarks: drive C in a temporary folder of its
// own, headless devices, and every cell of the full grid filled.
#pragma once
#include <cstdint>

// The screen is rows x cols (the PC's 80 x 25 unless asked for more).
void bench_start_program(uint8_t (*cell)(int row, int col), int rows = 25, int cols = 80);
