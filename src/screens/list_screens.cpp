/*
 * Draws the station lists on a text page and keeps the cursor that picks a row from them. Each
 * list clears the page and sets its screen name, lets page_indicator correct the offset and store
 * the page's end, and then prints its rows from kListFirstRow down. The offsets, the page end and
 * the cursor position live in the station's screen state, so a later single-line update or cursor
 * move relies on what the last full drawing left there. The screen name decides whether such a
 * line update applies.
 */
#include "screens/list_screens.h"

#include <algorithm>
#include <cmath>

#include "core/received_text.h"
#include "core/station.h"
#include "core/store_hooks.h"
#include "maps/symbol_filter.h"
#include "platform/platform.h"
#include "screens/dx_screens.h"
#include "screens/text_page.h"
#include "util/text.h"

namespace qeva {

namespace {

// A page runs from offset to offset + 16 inclusive, so it holds 17 entries and fills rows 6 to 22.
// Moving by 16 repeats the last entry of one page as the first of the next.
constexpr int kPage = 16;
constexpr int kCursorColour = 14;
constexpr int kCursorRadius = 4;
constexpr int kCursorBottom = 330;
constexpr int kPositionsCursorX = 131;
constexpr int kHeardLogCursorX = 76;

const char* const kPositionsHeader =
    "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments ";
const char* const kPositionsRuler =
    "--------- ------ ------- ------------------$--- --- ----------------------------";
const char* const kHookHint = " Hook with cursr & Enter ";

int rows_of(const Platform& pf) { return pf.screen.text_rows(); }

// The stored count serves as the index of the last entry, which is why the loops run up to and
// including it. The clamp keeps it inside the table: with 100 slots, 250 gives 99 and -1 gives 0.
int clamp_count(float count, int slots) {
    return std::clamp(static_cast<int>(count), 0, slots - 1);
}

int station_last(const Station& st) { return clamp_count(st.tables.count, kStationSlots); }
int heard_last(const Station& st) { return clamp_count(st.tables.heard_count, kHeardSlots); }

void header_band(Platform& pf, int colour) {
    Screen& sc = pf.screen;
    const double h = sc.cell_height();
    // The band covers the two title rows and a little of the third: a cell height of 14 puts its
    // lower edge at pixel 32.
    sc.fill_box(0, 0, 639, static_cast<int>(2.3 * h), colour);
    if (rows_of(pf) == 43) sc.box(0, 0, 639, static_cast<int>(22.5 * h), colour);
}

// A list begins on a cleared text page under its screen name.
void start_list(Station& st, Platform& pf, const char* name, int band_colour) {
    // Clearing has to come first, because the band and everything the caller prints would
    // otherwise be wiped.
    clear_text_page(st, pf);
    st.screen_name = name;
    header_band(pf, band_colour);
}

// Prints a long text over as many rows as it needs from `row`, never at or below `stop`.
// Returns the next free row.
int wrapped(Platform& pf, int row, std::string_view text, int stop, int colour) {
    // Columns count from 1, and the test stands at the end so that an empty text still takes one
    // blank row. 80 characters use one row, 81 use two. Padding each piece to 80 overwrites
    // whatever stood on the row.
    int col = 1;
    do {
        if (row >= stop) return row;
        pf.screen.print_at(row, 1, pad(mid(text, col, 80), 80), colour);
        ++row;
        col += 80;
    } while (col <= length(text));
    return row;
}

void positions_header(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const bool fine = st.settings.fine_filter;
    start_list(st, pf, "POSITS", fine ? 1 : 3);
    sc.print_at(2, 3,
                fine ? " P-Filter=30 ft and all WX/DF data will be saved "
                     : " POSITIONS  (80 yard Pos filter is on)  ",
                fg);
    if (st.settings.grid_square) {
        // The two narrow bars enclose the 25-character title in columns 2 to 26: one lies in
        // column 1, the other in column 27, whose cell begins at pixel 8 * 26 = 208. They stay 3
        // pixels clear of the row's top and bottom.
        const int top = sc.row_top(2) + 3, bottom = sc.row_bottom(2) - 3;
        sc.fill_box(2, top, 6, bottom, 12);
        sc.print_at(2, 2, "  POSIT VIA GRIDSQUARE  (", fg);
        sc.fill_box(8 * 26 + 2, top, 8 * 26 + 6, bottom, 12);
    }
    sc.print_at(2, 54, kHookHint, fg);
    sc.print_at(4, 1, kPositionsHeader, fg);
    sc.print_at(5, 1, kPositionsRuler, fg);
}

void positions_footer(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    // The footer is placed from the bottom up and takes the last three rows, 23 to 25 on a 25-row
    // page, so it follows the screen's row count.
    const int r = rows_of(pf);
    // Half the track count, rounded down, is shown as the percentage: 150 gives 75.
    const long percent = static_cast<long>(std::floor(st.tables.track_count / 2));
    sc.print_at(r, 54, "Track Memory is" + number_text(static_cast<double>(percent)) + "% full.",
                fg);
    sc.box(416, sc.row_top(r), 639, sc.row_bottom(r), 4);
    sc.print_at(r - 2, 1,
                " ! fixed site,   @/z Local/Zulu time,    # Markd for spcl dsply  |  T Tracking ",
                fg);
    sc.print_at(r - 1, 1,
                " * objs(violet), +   Your UPLINKs(yel),  / TNC only    - Killed  |  A Alarm set",
                fg);
    sc.box(0, sc.row_top(r - 2), 639, sc.row_bottom(r - 1), 11);
}

// The result is two characters wide for any count from 0 up, which keeps the hourly columns
// aligned: 7 becomes " 7", and 123 keeps only its last two digits, "23".
std::string two_digits(int n) {
    std::string s = std::to_string(n);
    return length(s) >= 2 ? right(s, 2) : " " + s;
}

}  // namespace

// The offset is corrected in place, so the caller's list state changes too. A list that has shrunk
// below its old offset starts again from entry 0.
int page_indicator(Station& st, Platform& pf, int& offset, int last) {
    if (offset > last || offset < 0) offset = 0;
    const int end = std::min(offset + kPage, last);
    // The body functions and the single-line updates read this stored end, so it must be set
    // before they run.
    st.screens.page_end = end;
    if (last > kPage) {
        // With last = 40 there are 40 / 16 + 1 = 3 pages. Offset 16 gives (16 + 14) / 16 + 1 =
        // page 2, and offsets 0 and 1 both count as page 1.
        const int page = (offset + 14) / kPage + 1;
        const int pages = last / kPage + 1;
        pf.screen.print_at(5, 71,
                           "Pg " + std::to_string(page) + " of " + std::to_string(pages) + " ",
                           st.settings.fg_colour);
    }
    return end;
}

char positions_mark(const Station& st, int i) {
    const StationTables& t = st.tables;
    // Later tests overwrite earlier ones, so tracking wins over an alarm and an alarm over the
    // plain mark. A negative index means that no station is tracked or has the alarm.
    char mark = t.mark[i] != 0 ? '#' : ' ';
    if (t.alarm >= 0 && static_cast<int>(t.alarm) == i) mark = 'A';
    if (t.tracked >= 0 && static_cast<int>(t.tracked) == i) mark = 'T';
    return mark;
}

std::string positions_line(const Station& st, int i) {
    const std::string& rec = st.tables.stations[i];
    // The mark takes the place of the record's own column 10: 9 columns of call sign, 1 of mark
    // and 70 from column 11 on make the 80-column row. The stored record is not changed.
    return shown_text(st.tnc, pad_concat(80, {left(rec, 9), std::string(1, positions_mark(st, i)),
                                              mid(rec, 11, 70)}));
}

void positions_list_body(Station& st, Platform& pf, int from) {
    ScreensState& s = st.screens;
    const int last = station_last(st);
    const int fg = st.settings.fg_colour;
    // The table may have become shorter since the page end was stored, so the smaller of the two
    // is used.
    const int end = std::min(s.page_end, last);
    for (int i = std::max(from, s.positions_offset); i <= end; ++i)
        pf.screen.print_at(i - s.positions_offset + kListFirstRow, 1, positions_line(st, i), fg);
    // Blanking the row after the last entry removes a line left there when the table was one entry
    // longer. On a full page this is row 23, the lowest row allowed.
    if (end == last) {
        const int row = end - s.positions_offset + kListFirstRow + 1;
        if (row <= kListLastRow + 1) pf.screen.print_at(row, 1, space(80), fg);
    }
}

void show_positions_list(Station& st, Platform& pf) {
    positions_header(st, pf);
    ScreensState& s = st.screens;
    // The order matters. The header clears the page, so the indicator must follow it, and the body
    // needs the page end that the indicator stores. The footer comes after the body because, on a
    // 25-row screen, the body may blank row 23, which is the footer's first row.
    page_indicator(st, pf, s.positions_offset, station_last(st));
    positions_list_body(st, pf, s.positions_offset);
    positions_footer(st, pf);
    reset_list_cursor(st, pf, kPositionsCursorX);
}

void positions_list_line(Station& st, Platform& pf, int i) {
    const ScreensState& s = st.screens;
    if (st.screen_name != "POSITS") return;
    // Entries outside the visible page are skipped; their row number would fall on the header or
    // the footer.
    if (i < s.positions_offset || i > s.page_end || i > station_last(st)) return;
    pf.screen.print_at(i - s.positions_offset + kListFirstRow, 1, positions_line(st, i),
                       st.settings.fg_colour);
}

void show_filtered_positions_list(Station& st, Platform& pf) {
    positions_header(st, pf);
    // The header has just set "POSITS". The changed name keeps positions_list_line from writing
    // here, where filtered rows no longer stand at i - offset + 6.
    st.screen_name = "POSITS-J";
    positions_footer(st, pf);
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const int r = rows_of(pf);
    // A negative position means that there is no cursor: drawing and moving then do nothing, and
    // list_cursor_row returns 0.
    st.screens.cursor_y = -1;
    if (st.plot.symbol_filter == "DoL") {
        sc.print_at(r - 1, 1, space(80), fg);
        sc.print_at(r - 1, 1, "Feature not yet implemented", fg);
        sc.box(0, sc.row_top(r - 1), 639, sc.row_bottom(r - 1), 14);
        return;
    }
    int row = kListFirstRow;
    const int last = station_last(st);
    // The whole table is searched, not one page, and the matches are packed without gaps until the
    // footer's first row is reached: at most 17 of them on a 25-row screen.
    for (int i = 0; i <= last && row <= r - 3; ++i) {
        if (!symbol_filter_match(st.plot.symbol_filter, at(st.tables.stations[i], 44))) continue;
        sc.print_at(row++, 1, positions_line(st, i), fg);
    }
    sc.print_at(r - 1, 1, space(80), fg);
    sc.print_at(r - 1, 1, " Just the selected station or object types are shown...", fg);
    sc.box(0, sc.row_top(r - 1), 639, sc.row_bottom(r - 1), 14);
}

void latest_list_body(Station& st, Platform& pf, int from) {
    ScreensState& s = st.screens;
    const int fg = st.settings.fg_colour;
    const int last = heard_last(st);
    const int end = std::min(s.page_end, last);
    const int stop = rows_of(pf) - 2;
    int row = std::max(from, s.heard_offset) - s.heard_offset + kListFirstRow;
    for (int i = std::max(from, s.heard_offset); i <= end; ++i) {
        const std::string& rec = st.tables.heard[i];
        // A full-length entry may take several rows. Once the stop row is reached, wrapped returns
        // it unchanged, so the remaining entries of the page are passed over without printing.
        if (s.latest_full) {
            row = wrapped(pf, row, shown_text(st.tnc, rtrim(rec)), stop, fg);
        } else {
            pf.screen.print_at(row++, 1, shown_text(st.tnc, pad(rec, 80)), fg);
        }
    }
    if (end == last && row < stop) pf.screen.print_at(row, 1, space(80), fg);
}

void show_latest_list(Station& st, Platform& pf, bool full_lines) {
    ScreensState& s = st.screens;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    // The body reads this flag to choose between cut and wrapped lines, and show_heard_activity
    // reads it to leave wrapped pages alone, so it is set before anything is drawn.
    s.latest_full = full_lines;
    start_list(st, pf, "LSL", 2);
    sc.print_at(2, 5,
                st.settings.dx_cluster != 0 ? " LATEST  packet  from  each  station  "
                                            : " LATEST BCNS time of latest receipt ",
                fg);
    sc.print_at(2, 54, kHookHint, fg);
    sc.print_at(4, 1,
                "UNIT      RECVED BEACON  TEXT               (Use > key to see full length lines)",
                fg);
    sc.print_at(5, 1,
                "--------  ------ ---------------------------------------------------------------",
                fg);
    page_indicator(st, pf, s.heard_offset, heard_last(st));
    latest_list_body(st, pf, s.heard_offset);
    reset_list_cursor(st, pf, kPositionsCursorX);
}

void show_heard_list(Station& st, Platform& pf) {
    ScreensState& s = st.screens;
    Screen& sc = pf.screen;
    StationTables& t = st.tables;
    const int fg = st.settings.fg_colour;
    start_list(st, pf, "LSH", 4);
    sc.print_at(2, 5, " HEARD LOG (per hour for last 24 hrs) ", fg);
    sc.print_at(2, 60, " Use F1 for HELP ", fg);
    sc.print_at(5, 1,
                "--------- ----------------------------------------------------------------------",
                fg);
    const int end = page_indicator(st, pf, s.heard_offset, heard_last(st));
    const int top = std::clamp(t.hour_slot, 0, kHourSlots - 1);
    // At most 23 hours fit: 10 columns of call sign and 23 * 3 of counts make 79. With top = 23
    // the slots run from 23 down to 1; with top = 0 there are none to show.
    const int bottom = std::max(top - 22, 1);
    std::string hours = "Time(Hrs) ";
    // Index 0 of each hourly slot holds the hour label rather than a station's count. For this
    // reason the station rows below start at entry 1 and row 6 stays blank when the offset is 0.
    for (int slot = top; slot >= bottom; --slot) hours += two_digits(t.hourly[slot][0]) + " ";
    sc.print_at(4, 1, hours, fg);
    if (s.heard_offset == 0) sc.print_at(kListFirstRow, 1, space(80), fg);
    for (int i = std::max(s.heard_offset, 1); i <= end; ++i) {
        std::string line = left(pad(t.heard[i], 10), 10);
        for (int slot = top; slot >= bottom; --slot) {
            const int n = t.hourly[slot][i];
            // The dot for no packets is three characters wide, like a number with its space, so
            // later hours stay under their labels.
            line += n == 0 ? " . " : two_digits(n) + " ";
        }
        sc.print_at(i - s.heard_offset + kListFirstRow, 1, shown_text(st.tnc, pad(line, 80)), fg);
    }
    reset_list_cursor(st, pf, kHeardLogCursorX);
}

void show_all_list(Station& st, Platform& pf) {
    const int hooked = static_cast<int>(st.tables.hooked);
    if (hooked >= 0 && hooked < kStationSlots) {
        // The padded call sign is 9 characters long even for a blank record, so it is never taken
        // for the empty string that asks for all stations.
        show_all_list_of(st, pf, left(pad(st.tables.stations[hooked], 9), 9));
    } else {
        show_all_list_of(st, pf, "");
    }
}

void show_all_list_of(Station& st, Platform& pf, const std::string& call_sign) {
    ScreensState& s = st.screens;
    Screen& sc = pf.screen;
    StationTables& t = st.tables;
    const int fg = st.settings.fg_colour;
    st.loop.activity = "Inside AllList";
    start_list(st, pf, "ALL", 12);
    if (st.settings.dx_cluster != 0) {
        dx_header(st, pf);
    } else {
        sc.print_at(2, 4, " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT ", fg);
        sc.print_at(4, 1, "STATION   RECVED BEACON TEXT                      ", fg);
        sc.print_at(5, 1,
                    "--------  ------ ---------------------------------------------------------------",
                    fg);
    }
    if (st.settings.other_packets())
        sc.print_at(3, 30, "[*** While OTHERpkts is on, LOG is not updated ***]", fg);
    const int last = std::clamp(static_cast<int>(t.beacon_log_count), 0, kBeaconLogSlots - 1);
    const int end = page_indicator(st, pf, s.all_offset, last);
    const int stop = rows_of(pf) - 2;
    if (!call_sign.empty()) {
        const double f = sc.height() / 350.0;
        sc.fill_box(136, static_cast<int>(28 * f), 384, static_cast<int>(28 * f) + 4, 10);
        const std::string call = left(pad(call_sign, 9), 9);
        sc.print_at(2, 18, "ONLY FROM THE STATION " + call, fg);
        int row = kListFirstRow;
        // The filtered form searches the whole log from entry 1 and ignores the page offset,
        // wrapping long texts until the rows run out. The unfiltered form shows one page with each
        // text cut to 80 columns.
        for (int i = 1; i <= last && row < stop; ++i) {
            // Both sides are padded to 9 characters before comparing, so a short call sign matches
            // whatever blanks follow it, but not a longer one that merely begins the same.
            if (left(pad(t.beacon_log[i], 9), 9) != call) continue;
            row = wrapped(pf, row, shown_text(st.tnc, rtrim(t.beacon_log[i])), stop, fg);
        }
    } else {
        int row = kListFirstRow;
        for (int i = s.all_offset; i <= end; ++i)
            sc.print_at(row++, 1, shown_text(st.tnc, pad(t.beacon_log[i], 80)), fg);
        if (row < stop) sc.print_at(row, 1, space(80), fg);
    }
    st.loop.activity = "Finished AllList";
}

// ---------------------------------------------------------------- list cursor

void reset_list_cursor(Station& st, Platform& pf, int x) {
    ScreensState& s = st.screens;
    s.cursor_x = x;
    // This is the middle of row 5, the ruler, one row above the first entry. With a cell height of
    // 14 it is pixel 63.
    s.cursor_y = 4.5 * pf.screen.cell_height();
    s.cursor_direction = 1;
    draw_list_cursor(st, pf);
}

void draw_list_cursor(Station& st, Platform& pf) {
    const ScreensState& s = st.screens;
    if (s.cursor_y < 0) return;
    pf.screen.circle(s.cursor_x, static_cast<int>(std::lround(s.cursor_y)), kCursorRadius,
                     kCursorColour);
}

void move_list_cursor(Station& st, Platform& pf, int rows) {
    ScreensState& s = st.screens;
    if (s.cursor_y < 0) return;
    const double h = pf.screen.cell_height();
    // The old circle is painted over in colour 0 before the position changes; afterwards its place
    // would no longer be known.
    pf.screen.circle(s.cursor_x, static_cast<int>(std::lround(s.cursor_y)), kCursorRadius, 0);
    // The lower limit is pixel 330, or less on a low screen so that the circle stays inside it: a
    // height of 200 gives 195.
    const double bottom = std::min<double>(kCursorBottom, pf.screen.height() - kCursorRadius - 1);
    s.cursor_y = std::clamp(s.cursor_y + rows * h, 4.5 * h, bottom);
    draw_list_cursor(st, pf);
}

void place_list_cursor(Station& st, Platform& pf, int row) {
    ScreensState& s = st.screens;
    const double h = pf.screen.cell_height();
    // Unlike a move, this also works while there is no cursor, and makes it visible again; only
    // the erasing is skipped then.
    if (s.cursor_y >= 0)
        pf.screen.circle(s.cursor_x, static_cast<int>(std::lround(s.cursor_y)), kCursorRadius, 0);
    s.cursor_y = 4.5 * h + (row - 5) * h;
    draw_list_cursor(st, pf);
}

int list_cursor_row(const Station& st, const Platform& pf) {
    const ScreensState& s = st.screens;
    if (s.cursor_y < 0) return 0;
    const double h = pf.screen.cell_height();
    // The 2 added pixels absorb rounding, so a cursor slightly above a row's middle still counts
    // as on that row. With a cell height of 14, pixel 77 gives 16 / 14, rounded down to 1, hence
    // row 6; pixel 75 still gives row 6.
    return static_cast<int>(std::floor((s.cursor_y - 4.5 * h + 2) / h)) + 5;
}

}  // namespace qeva
