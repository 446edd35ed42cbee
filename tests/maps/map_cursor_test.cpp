/*
 * Checks when a cursor update writes the read-out at once and when it leaves it pending, which
 * depends on the time since the last key was read. A pending read-out is written by a separate
 * call that also clears the mark.
 */
#include "maps/map_cursor.h"

#include <gtest/gtest.h>

#include "maps/map_fixture.h"

namespace qeva::test {
namespace {

class MapCursorTest : public MapTest {
protected:
    void SetUp() override {
        st.maps.centre_lat = st.maps.cursor_lat = 38.98f;
        st.maps.centre_lon = st.maps.cursor_lon = 76.48f;
        st.maps.range = 32;
    }
    // A key read `ago` seconds before now on the clock, as the main loop notes it.
    void key_read(double ago) {
        // The time is noted before the key is read, in the order the main loop uses.
        fake.keyboard.note_time(fake.clock.now() - ago);
        fake.keyboard.push("x");
        fake.keyboard.inkey();
    }
};

TEST_F(MapCursorTest, ReadOutWaitsWhileKeysComeQuickly) {
    key_read(0.05);
    cursor_update(st, pf);
    EXPECT_TRUE(st.maps.readout_pending);
    // Stands for the later call that catches up once the keys pause.
    cursor_readout(st, pf);
    EXPECT_FALSE(st.maps.readout_pending);
}

TEST_F(MapCursorTest, ReadOutAtOnceAfterAPause) {
    key_read(5);
    cursor_update(st, pf);
    EXPECT_FALSE(st.maps.readout_pending);
    EXPECT_EQ(left(fake.screen.text_row(fake.screen.draw_page(), 1), 14), " Rng  32 Miles");
}

TEST_F(MapCursorTest, AKeyJustBeforeMidnightIsRecentJustAfterIt) {
    FakePlatform late("qeva-maps", {"MAPS"}, DateTime{2026, 12, 21, 23, 59, 59});
    late.keyboard.note_time(late.clock.now());
    late.keyboard.push("x");
    late.keyboard.inkey();
    late.clock.advance(1.05);  // 00:00:00.05 on the next day
    // Makes sure the clock has wrapped: 86399 + 1.05 seconds is now 0.05. A plain difference would
    // be negative and look like a very recent key.
    ASSERT_LT(late.clock.now(), 1);
    cursor_update(st, late.pf);
    EXPECT_FALSE(st.maps.readout_pending) << "a second after the key";

    // 0.05 + 86400 - 0.1 is 86399.95, a time on the day before.
    late.keyboard.note_time(late.clock.now() + 86400 - 0.1);  // 23:59:59.95
    late.keyboard.push("x");
    late.keyboard.inkey();
    cursor_update(st, late.pf);
    EXPECT_TRUE(st.maps.readout_pending) << "a tenth of a second after the key";
}

}  // namespace
}  // namespace qeva::test
