#include "sensors/street_export.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"

namespace qeva::test {
namespace {

TEST(StreetListOutput, StreetListOutputNotesTheFixTime) {
    CorePlatform fake;
    Station st;
    st.sensors.last_fix = 0;
    fake.clock.advance(3);
    street_list_output(st, fake.pf);
    // The main loop's own export waits a refresh period from this time.
    EXPECT_EQ(st.sensors.last_fix, fake.clock.now());
}

}  // namespace
}  // namespace qeva::test
