// A started program for the benchmarks: drive C in a temporary folder of its
// own, headless devices, and every cell of the full grid filled.
#pragma once
#include <cstdint>

void bench_start_program(uint8_t (*cell)(int row, int col));
