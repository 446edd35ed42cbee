/*
 * Checks the steps of start-up one at a time, then start_up() as a whole. The single steps are
 * display detection, the cursor image, the choice of text rows and the status field; each takes a
 * station record and a platform and leaves its result in the record and on the simulated screen.
 * The last test needs map files on disk and an idle hook that answers every question, because
 * start_up() waits for the operator on its first run.
 */
#include "control/startup.h"
#include "core/status_field.h"

#include "control/display_detect.h"
#include "core/error_handler.h"
#include "control/loop_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// Adds nothing to the loop fixture; it gives these tests a suite name of their own.
class StartupTest : public LoopTest {};

// One kind of display and what detection must make of it. The tall_rows value is the most text
// rows the display can show, not the number in use.
struct DisplayCase {
    DisplayKind kind;
    std::string type;
    ScreenMode mode;
    bool two_colour;
    int tall_rows;
    int second_page;
};

TEST_F(StartupTest, DisplayDetectionEndsInEachType) {
    const DisplayCase cases[] = {
        {DisplayKind::Vga, "VGA", ScreenMode::Ega350x16, false, 43, 1},
        {DisplayKind::Ega, "EGA", ScreenMode::Cga200x16, false, 25, 1},
        {DisplayKind::Cga, "CGA", ScreenMode::Cga200x16, false, 25, 0},
        {DisplayKind::Cga2, "CGA", ScreenMode::Cga200x2, true, 25, 0},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.type);
        Station s;
        // A new station and platform for each kind, since detection changes the screen mode and
        // several fields that the next case must find untouched.
        LoopPlatform p;
        s.loop.display_kind = c.kind;
        detect_display(s, p.pf);
        EXPECT_EQ(s.loop.display_type, c.type);
        EXPECT_EQ(p.screen.mode(), c.mode);
        EXPECT_EQ(s.loop.two_colour, c.two_colour);
        EXPECT_EQ(s.loop.tall_rows, c.tall_rows);
        EXPECT_EQ(s.loop.second_page, c.second_page);
        // Detection ends in 25 rows even where 43 are possible. Going to the tall rows is left to
        // set_up_text_rows().
        EXPECT_EQ(p.screen.text_rows(), 25);
        EXPECT_EQ(p.screen.display_page(), 0);
        EXPECT_EQ(p.screen.draw_page(), 0);
        // The display traps handle their error 5 without counting it.
        EXPECT_EQ(s.loop.error_count, 0);
    }
}

TEST_F(StartupTest, CursorImageIsTheCircleAtTheCorner) {
    capture_cursor_image(st, pf);
    const Image& img = st.loop.cursor_image;
    ASSERT_EQ(img.width, 9);
    ASSERT_EQ(img.height, 7);
    int lit = 0;
    for (uint8_t px : img.pixels) {
        // Only background and colour 14 may occur, so nothing else from the screen has been
        // captured along with the circle.
        EXPECT_TRUE(px == 0 || px == 14);
        lit += px == 14;
    }
    EXPECT_GT(lit, 8);
    // The circle's east and west ends lie on the block's edges, its middle is empty.
    EXPECT_EQ(img.pixels[3 * 9 + 8], 14);
    // Pixels are stored row by row, so the index is row * width + column. Row 3 is the middle of
    // the 7 rows: 27 is its west end, 31 its centre and 35 its east end.
    EXPECT_EQ(img.pixels[3 * 9 + 0], 14);
    EXPECT_EQ(img.pixels[3 * 9 + 4], 0);
}

TEST_F(StartupTest, TextRowsBannerFollowsTheRows) {
    st.loop.tall_rows = 43;
    // The rows wanted may be fewer than the display can show: 25 out of a possible 43 is kept, not
    // raised.
    st.loop.screen_rows = 25;
    set_up_text_rows(st, pf);
    EXPECT_EQ(fake.screen.text_rows(), 25);
    EXPECT_EQ(mid(row(15), 10, 58), "LOW res 25 line mode.  Hit any QEVA command to continue...");

    // Both banners go to the same place in row 15, so the first one is removed before the second
    // is checked.
    fake.screen.clear();
    st.loop.screen_rows = 43;
    set_up_text_rows(st, pf);
    EXPECT_EQ(fake.screen.text_rows(), 43);
    EXPECT_EQ(rtrim(mid(row(15), 10)),
              "HIGH RESOLUTION 43 LINE MODE.  Hit any QEVA command to continue...");
}

TEST_F(StartupTest, TextRowsStayAt25WhereTallRowsCannotBeShown) {
    st.loop.tall_rows = 25;
    st.loop.screen_rows = 43;
    set_up_text_rows(st, pf);
    // The wish for 43 rows is itself corrected in the record, because other code works out screen
    // positions from screen_rows.
    EXPECT_EQ(st.loop.screen_rows, 25);
    EXPECT_EQ(fake.screen.text_rows(), 25);
}

// The field covers columns 60 to 80. Text is padded or cut to 20 characters and a blank follows,
// which also wipes out a longer text shown before. The last argument is the colour of the frame.
TEST_F(StartupTest, StatusFieldIsPaddedCutAndFramed) {
    show_in_status_field(st, pf, "Opening COM1", 10);
    EXPECT_EQ(mid(row(1), 60, 21), "Opening COM1         ");
    EXPECT_EQ(fake.screen.point(404, 0), 10);
    EXPECT_EQ(fake.screen.point(639, 13), 10);
    // One pixel to the left of the frame is still background, which fixes its left edge at 404.
    EXPECT_EQ(fake.screen.point(403, 0), 0);

    show_in_status_field(st, pf, "A text longer than twenty", 12);
    EXPECT_EQ(mid(row(1), 60, 21), "A text longer than t ");
    EXPECT_EQ(fake.screen.point(404, 0), 12);
}

TEST_F(StartupTest, StartUpReachesThePortsWithItsFacts) {
    st.loop.display_kind = DisplayKind::Ega;
    namespace fs = std::filesystem;
    const fs::path maps = fs::path(QEVA_TEST_DATA) / "maps";
    fs::copy_file(maps / "MAPLIST.TST", fake.dir / "MAPLIST.USA");
    fs::copy(maps / "MAPS", fake.dir / "MAPS", fs::copy_options::recursive);
    // No configuration file: every first-run question is answered with Enter.
    fake.clock.set_idle_hook([this](double max) {
        // Enter is added only when no key is waiting, so the answers do not pile up. The clock has
        // to move too, or a wait that ends by time would go on for ever.
        if (!fake.keyboard.pending()) fake.keyboard.push("\r");
        fake.clock.advance(max);
    });
    try {
        start_up(st, pf, {});
    } catch (const FatalError&) {
        // A fatal error leaves its explanation on the screen, so all 25 rows are put into the test
        // report before the error is passed on.
        for (int r = 1; r <= 25; ++r) ADD_FAILURE() << row(r);
        throw;
    }
    EXPECT_EQ(st.settings.version, "7.0");
    EXPECT_EQ(st.loop.display_type, "EGA");
    // Holds the name of what was being opened last, and so shows that start-up got as far as the
    // ports.
    EXPECT_EQ(st.loop.current_file, "COMM");
    EXPECT_EQ(st.tables.hooked, -1);
    EXPECT_EQ(st.loop.cursor_image.width, 9);
}

}  // namespace
}  // namespace qeva::test
