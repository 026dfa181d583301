// Generated untidy charts picked by size, so that a test and a benchmark
// that compare sizes take the same charts for each.
#pragma once
#include <vector>

#include "support/org_chart_generator.h"

// The first `count` charts, by seed, of those that ask for `boxes` boxes
// when that is the largest size (generator_options::max_boxes = boxes) and
// keep nine tenths of them at least in the picture. The same every run.
std::vector<generated_chart> charts_of_size(int boxes, int count = 3);
