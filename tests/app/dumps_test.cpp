/*
 * Checks the text dumps of tables, port traffic, screen, tones and state. The tests fill a
 * Station, a Screen or a plain value by hand, pass it to the dump functions and compare the
 * returned text. Dumps with many rows go through lines_of first, so that row counts and widths can
 * be checked one by one.
 */
#include "app/dumps.h"

#include <gmock/gmock.h>

#include "core/station.h"
#include "platform/screen.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;

// The part up to each newline becomes one entry, so a closing newline adds no empty entry:
// "a\nb\n" gives two.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        out.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return out;
}

TEST(Dumps, TablesFromEntryZeroToTheCountIndex) {
    Station st;
    st.tables.stations[0] = "QQ0OWN";  // short records are padded
    st.tables.stations[1] = pad("QQ2BBB", 80);
    st.tables.stations[2] = pad("NOT LIVE", 80);
    // The count is the index of the last live entry: 1 gives two lines, entries 0 and 1, and entry
    // 2 is filled only to show that it stays out.
    st.tables.count = 1;
    st.tables.heard[1] = pad("QQ2BBB    211200 NEW", 120);
    st.tables.paths[1] = pad("*QQ2BBB>QEVA:", 80);
    st.tables.heard_count = 1;

    auto s = lines_of(dump_stations(st));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], pad("QQ0OWN", 80));
    EXPECT_EQ(s[1].size(), 80u);
    auto h = lines_of(dump_heard(st));
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].size(), 120u);
    auto p = lines_of(dump_paths(st));
    ASSERT_EQ(p.size(), 1u);  // paths start at entry 1
    EXPECT_EQ(p[0], pad("*QQ2BBB>QEVA:", 80));
}

TEST(Dumps, PortTranscriptShowsEveryByte) {
    // The length 18 keeps the closing NUL. A carriage return shows as \r and then breaks the line,
    // a line feed becomes \x0A, and a backslash in the data is not doubled.
    EXPECT_EQ(dump_port_transcript(std::string("\x03\x03MYCALL QQ0\r\n\x7f\\a\0", 18)),
              "\\x03\\x03MYCALL QQ0\\r\n\\x0A\\x7F\\a\\x00");
    EXPECT_EQ(dump_port_transcript(""), "");
}

TEST(Dumps, ScreenIsTheDisplayPageAsUtf8) {
    Screen screen;
    screen.print_at(2, 3, "Hi \xB0", 15);  // code page 437 light shade
    auto rows = lines_of(dump_screen(screen));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], std::string(80, ' '));
    // Eight bytes cover six columns, because the shade takes three bytes in UTF-8.
    EXPECT_EQ(rows[1].substr(0, 8), "  Hi \u2591");
    screen.set_pages(1, 1);
    EXPECT_EQ(lines_of(dump_screen(screen))[1], std::string(80, ' '));
}

TEST(Dumps, TonesOneLineEach) {
    std::vector<Tone> tones{{0, 800, 3}, {0.1648, 400, 3}, {12.5, 2000, 0.5}};
    EXPECT_EQ(dump_tones(tones), "0.000 800 3\n0.165 400 3\n12.500 2000 0.5\n");
}

TEST(Dumps, StateNamesTheDisplayFacts) {
    Station st;
    Screen screen(ScreenMode::Cga200x2);
    st.loop.display_type = "CGA";
    st.loop.two_colour = true;
    std::string s = dump_state(st, screen);
    EXPECT_THAT(s, HasSubstr("display_type=CGA\n"));
    EXPECT_THAT(s, HasSubstr("screen_mode=640x200x2\n"));
    EXPECT_THAT(s, HasSubstr("two_colour=1\n"));
}

}  // namespace
}  // namespace qeva::test
