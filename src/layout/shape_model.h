// The chart's shape (chart_integrity.h) kept from one layout step to the
// next, so that a step is checked by reading again only what it can have
// changed: the boxes whose finding looked at a changed cell, the text and
// loose ends around the change, and the line networks near it or joining
// those boxes. Everything else reads the same before and after, so the
// shape is kept exactly when the parts read again are the same: the
// verdict is that of two whole readings.
#pragma once

#include "layout/chart_integrity.h"

// Reads the whole shape of the active chart's cells as they are now.
void shape_model_build();
// 1 when the model was read from cells equal to the active chart's (rows
// and columns from 1; row 0 and column 0 are scratch) and can check steps.
int shape_model_current();
// The whole shape of the cells the model follows.
chart_shape shape_model_shape();
// The active chart's cells are the model's changed by one step: 1 when the
// shape is kept (the same boxes, networks and text outside boxes, no more
// loose ends), and the model then follows the chart; 0 and it stays.
int shape_model_step_kept();
// The same for a change whose shape must stay exactly, loose ends included:
// 1 and the model follows the chart, or 0 and it stays.
int shape_model_follow_same_shape();
// The chart's rows and columns (from 1) back as the model holds them.
void shape_model_put_back();
