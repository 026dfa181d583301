// Random orgs: see random_org.h. Managers are drawn mostly from the people
// added lately, so that departments grow deep and uneven as real ones do,
// and wide enough that a 2,000-person org cannot fit one chart.
#include "support/random_org.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

org random_org(unsigned seed, int people, int max_depth) {
    static const char* const names[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Flo", "Gus", "Hal", "Ivy", "Jo"};
    static const char* const titles[] = {"Director", "Manager", "Engineer", "Analyst", "Clerk"};
    std::mt19937 random(seed);
    org o;
    std::vector<int> depth;
    for (int i = 0; i < people; ++i) {
        org_person p;
        p.label = {std::string(names[random() % 10]) + " " + std::to_string(i), titles[random() % 5]};
        p.where = "person " + std::to_string(i);
        int manager = -1;
        while (i > 0 && manager < 0) {
            const int back = static_cast<int>(random() % static_cast<unsigned>(std::min(i, 40)));
            const int pick = random() % 4 == 0 ? static_cast<int>(random() % static_cast<unsigned>(i)) : i - 1 - back;
            if (depth[static_cast<size_t>(pick)] < max_depth) manager = pick;
        }
        depth.push_back(manager < 0 ? 0 : depth[static_cast<size_t>(manager)] + 1);
        if (manager < 0)
            o.roots.push_back(i);
        else
            o.people[static_cast<size_t>(manager)].reports.push_back(i);
        o.people.push_back(std::move(p));
    }
    return o;
}
