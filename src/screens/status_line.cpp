/*
 * Paints the status area on the top two rows and, on a busy channel, a load figure on the bottom
 * row. refresh_status_line first decides whether an error message holds row 1, then draws or
 * leaves the clock and countdown box, and last prints the notices, where a later one covers an
 * earlier one. sample_channel_load works apart from it: its state between calls is the time of the
 * last sample and the packet counter, and it restarts both together.
 */
#include "screens/status_line.h"

#include "core/status_hooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_ports.h"
#include "transmit/queries.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kXmtOnFrame = 12;
constexpr int kXmtOffFrame = 13;
constexpr int kNoticeFrame = 14;
constexpr double kLoadWindow = 600;  // an older sample says nothing about the channel now

// A row count below 3 is raised to 3, which keeps the bottom row clear of the two status rows.
int text_rows(const Station& st) { return std::max(st.loop.screen_rows, 3); }

// Rounds down, not towards zero: 100 seen at 100.5 gives -1, so a time just missed already counts
// as overdue.
long seconds_to(float when, double now) {
    return static_cast<long>(std::floor(static_cast<double>(when) - now));
}

// The later entry of the list wins.
std::string mode_text(const Station& st) {
    // Each label is eight characters wide, so a short one printed over a longer one leaves no old
    // letters behind.
    const Settings& s = st.settings;
    std::string m;
    if (s.dx_cluster != 0) m = "DXclustr";
    if (s.amtor != 0) m = "AMTOR   ";
    if (s.grid_square) m = "GridSQ  ";
    if (s.special_event) m = "IGNORE  ";
    if (st.mode == -1) m = "SLAVE   ";
    if (st.mode == 1) m = "MASTER  ";
    if (st.sensors.nmea_log_open) m = "NMEA LOG";
    return m;
}

void show_countdowns(Station& st, Platform& pf, double now, int& frame) {
    const TransmitState& tx = st.transmit;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    frame = st.settings.transmit ? kXmtOnFrame : kXmtOffFrame;
    // The label fills columns 60 to 65 and the 15 blanks wipe 66 to 80. The countdowns need up to
    // 15 characters there, as in "B45 P3m O>9 M12", but are often shorter.
    sc.print_at(1, 60, std::string(st.settings.transmit ? " ToGo:" : " OFF! ") + space(15), fg);
    std::string line = "B" + countdown_text(seconds_to(tx.next_beacon_time, now));
    line += " P" + countdown_text(seconds_to(tx.next_position_time, now));
    line += tx.object_sent ? " O" + countdown_text(seconds_to(tx.next_object_time, now)) : space(4);
    line += tx.out_count > 0 && tx.messages_pending
                ? " M" + countdown_text(seconds_to(tx.next_message_time, now))
                : space(4);
    sc.print_at(1, 66, line, fg);
    send_pending_query(st, pf);
}

}  // namespace

std::string countdown_text(long s) {
    if (s < 60) return left(std::to_string(std::labs(s)), 2);
    if (s < 600) return left(std::to_string(s / 60), 1) + "m";
    return ">9";
}

void refresh_status_line(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const double now = pf.clock.now();
    const int fg = st.settings.fg_colour;
    const int h = sc.cell_height();

    // An error message on row 1 reaches into the clock and countdown box: for a while the box
    // is not drawn over it, so that the operator can read it.
    const bool error_shown = row1_error_shown(st.loop, now);
    int frame = 0;  // the background: no TNC, nothing to count down
    if (error_shown) {
        // When the box is drawn with a TNC port, show_countdowns makes this call; here it keeps
        // the query from waiting until the error message has gone.
        send_pending_query(st, pf);
    } else {
        if (tnc_port_configured(st)) show_countdowns(st, pf, now, frame);
        const std::string zone = st.settings.pc_zulu != 0 ? "z" : " ";
        sc.print_at(1, 52, "At " + mid(st.tables.receipt_time, 3, 4) + zone, fg);
        sc.box(404, 0, 639, h, frame);
    }

    // The order decides what stays readable: these blanks come first, and the GPS notice in
    // columns 17 to 46 covers the tracking text in 23 to 45.
    if (st.settings.klynas != 0) sc.print_at(1, 18, space(31), fg);
    if (st.tables.tracked >= 0) {
        sc.print_at(1, 23, " AUTO-TRACK MODE IS ON ", fg);
        sc.box(180, 0, 354, h, kNoticeFrame);
    }
    if (st.sensors.timesync) sc.print_at(1, 17, " WAITING FOR NEXT GPS TIME... ", fg);

    digipeat_check(st, pf);

    const std::string mode = mode_text(st);
    if (!mode.empty()) {
        sc.print_at(2, 54, " Mode is set to  " + mode, fg);
        sc.box(424, h, 622, 2 * h, kNoticeFrame);
    }
}

void sample_channel_load(Station& st, Platform& pf) {
    const double now = pf.clock.now();
    // Across midnight the clock goes back; the time between the samples is still what counts.
    const double elapsed = seconds_since(now, st.util.last_load_sample);
    // No elapsed time would mean a division by zero.
    if (elapsed > 0 && elapsed < kLoadWindow) {
        // Two seconds per line, as a percentage, make the factor 200: 9 lines in 60 seconds give
        // 30 and are not shown, 10 give 33 and are.
        const int load = static_cast<int>(std::floor(st.tnc.packet_counter * 200.0 / elapsed));
        int colour = 10;
        if (load > 60) colour = 14;
        if (load > 90) colour = 12;
        if (load > 30) {
            Screen& sc = pf.screen;
            const int r = text_rows(st);
            const int h = sc.cell_height();
            sc.print_at(r, 53, " Channel Load is at " + std::to_string(load) + " % ",
                        st.settings.fg_colour);
            sc.box(416, h * (r - 1), 639, h * r - 1, colour);
        }
    }
    st.util.last_load_sample = now;
    st.tnc.packet_counter = 0;
}

void redraw_status_line(Station& st, Platform& pf) { refresh_status_line(st, pf); }

}  // namespace qeva
