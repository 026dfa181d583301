// Charts picked by size: see sized_orgs.h.
#include "support/sized_orgs.h"

#include <utility>

std::vector<generated_chart> charts_of_size(int boxes, int count) {
    std::vector<generated_chart> charts;
    generator_options options;
    options.max_boxes = boxes;
    // Any max_boxes - 4 seeds in a row ask for each size once, so this
    // stops long before its bound unless the picture keeps cutting trees.
    for (unsigned seed = 1; static_cast<int>(charts.size()) < count && seed < 100000; ++seed) {
        if (generator_target_size(seed, options) != boxes) continue;
        generated_chart g = generate_org_chart(seed, options);
        if (static_cast<int>(g.boxes.size()) * 10 < boxes * 9) continue;
        charts.push_back(std::move(g));
    }
    return charts;
}
