// The chart's shape (chart/chart_shape.h) kept from one layout step to the
// next, so that a step is checked by reading again only what it can have
// changed: the boxes whose finding looked at a changed cell, the text and
// loose ends around the change, and the line networks near it or joining
// those boxes. Everything else reads the same before and after, so the
// shape is kept exactly when the parts read again are the same: the
// verdict is that of two whole readings.
#pragma once

#include <memory>

#include "chart/chart.h"
#include "chart/chart_shape.h"

// One run's model; the chart it follows is given to each call.
class shape_model {
public:
    shape_model();
    ~shape_model();
    shape_model(const shape_model&) = delete;
    shape_model& operator=(const shape_model&) = delete;

    // Reads the whole shape of the chart's cells as they are now.
    void build(const chart& doc);
    // 1 when the model was read from cells equal to the chart's (rows and
    // columns from 1; row 0 and column 0 are scratch) and can check steps.
    int current(const chart& doc);
    // The whole shape of the cells the model follows.
    chart_shape shape();
    // The chart's cells are the model's changed by one step: 1 when the
    // shape is kept (the same boxes, networks and text outside boxes, no
    // more loose ends), and the model then follows the chart; 0 and it stays.
    int step_kept(const chart& doc);
    // The same for a change whose shape must stay exactly, loose ends
    // included: 1 and the model follows the chart, or 0 and it stays.
    int follow_same_shape(const chart& doc);
    // The chart's rows and columns (from 1) back as the model holds them.
    void put_back(chart& doc) const;

private:
    class state;
    std::unique_ptr<state> s_;
};
