// The stage table: every kind of step the stages take is named there once,
// so that counts of steps taken back can be told by name.
#include "layout/engine/layout_stages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LayoutStages, EveryKindOfStepHasANameOfItsOwn) {
    std::set<std::string> names;
    for (int k = 0; k < STEP_KINDS; ++k) {
        const char* name = step_kind_name(static_cast<step_kind>(k));
        ASSERT_NE(name, nullptr) << "step kind " << k;
        names.insert(name);
    }
    EXPECT_EQ(static_cast<int>(names.size()), STEP_KINDS);
    EXPECT_STREQ(step_kind_name(step_kind::lower_connector), "lower connector");
}

}  // namespace
