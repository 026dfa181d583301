// The chart's shape (chart/chart_shape.h) kept from one layout step to the
// next, so that a step is checked by reading again only what it can have
// changed: the boxes whose finding looked at a changed cell, the text and
// loose ends around the change, and the line networks near it or joining
// those boxes. Everything else reads the same before and after, so the
// shape is kept exactly when the parts read again are the same: the
// verdict is that of two whole readings.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_shape.h"
#include "layout/engine/cell_changes.h"

// A region of the chart moved as a whole by one step (a group slid, the
// rest of rows shifted sideways): the region's cells in each row before the
// move, from row `top` on, and how far it went. Whatever else the step
// wrote is read as a change; inside the region only its edges are read
// again, as what lies wholly inside moved with it.
struct region_move {
    int top = 0;
    std::vector<std::pair<int16_t, int16_t>> spans;  // first and last column per row; first > last: none
    int rows_down = 0, cols_right = 0;
};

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
    // With the rows written since the model last followed the chart, only
    // they are compared (every other cell is the model's); without, all.
    int step_kept(const chart& doc, const written_rows* written = nullptr);
    // The same for a step that moved one region whole, with the rows it
    // wrote: what wholly inside the region moved with it is not read again.
    int moved_step_kept(const chart& doc, const written_rows& written, const region_move& move);
    // The same for a change whose shape must stay exactly, loose ends
    // included: 1 and the model follows the chart, or 0 and it stays.
    int follow_same_shape(const chart& doc, const written_rows* written = nullptr);
    // The chart's rows and columns (from 1) back as the model holds them:
    // only the rows written, when they are given.
    void put_back(chart& doc, const written_rows* written = nullptr) const;

private:
    class state;
    std::unique_ptr<state> s_;
};
