/*
 * Builds two rows of labels from the settings and the TNC state and draws them in one frame.
 * status_row_texts only reads the station and returns the texts; show_status_rows alone touches
 * the screen.
 */
#include "core/status_rows.h"

#include "core/sensor_devices.h"

#include <algorithm>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kFrameColour = 12;

std::string on_off(bool on, std::string_view label) {
    return on ? ucase(label) : lcase(label);
}

// The transmit setting alone is not enough: a TNC must also be in use on a port whose name starts
// with COM, in either case.
bool transmitting(const Station& st) {
    const bool tnc = st.settings.tnc_in_use != 0 && ucase(left(st.settings.tnc_port, 3)) == "COM";
    return st.settings.transmit && tnc;
}

// The first match wins, so a special event hides the DX mode. All four texts are seven characters
// wide, which keeps the labels after them in place.
std::string acceptance_label(const Station& st) {
    const Settings& s = st.settings;
    if (s.special_event) return "|*SPCL*";
    if (s.dx_cluster != 0) return "| *DX* ";
    return s.other_packets() ? "| othr " : "| BCNS ";
}

}  // namespace

std::string device_label(const Station& st) {
    const Settings& s = st.settings;
    if (s.no_gps) return "| OFF ";
    const std::string label(sensor_device_label(s));
    return ucase(label);
}

StatusRowTexts status_row_texts(const Station& st) {
    const Settings& s = st.settings;
    StatusRowTexts t;
    std::string& a = t.first;
    a = device_label(st);
    a += s.screen_saver != 0 ? "| SCRNSVR " : "| ScrnSvr ";
    a += "|" + number_text(s.morse_wpm);
    a += s.range_limit >= 8192 ? std::string("|gfl") : "|" + left(number_text(s.range_limit), 3);
    a += on_off(st.tnc.ctrl_filter, "| junk ");
    a += "|" + right(number_text(s.refresh_period), 7) + "/" + number_text(s.gps_tx_period);
    a += on_off(s.dgps != 0, "|dgps");
    a += "|MYA " + pad(s.alias, 11);
    a += "| " + pad(mid(s.map_list, 9, 4), 4);
    // The setting is the reverse of the label: nonzero quiet gives lower case.
    a += s.quiet != 0 ? "| beeps " : "| BEEPS ";

    std::string& b = t.second;
    b = on_off(transmitting(st), " xmt ");
    b += on_off(s.logging, "| log ");
    b += on_off(s.uplinks, "| up ");
    b += on_off(s.dead_reckoning, "| dr ");
    // The frequency announcement takes over the cw label, whose own state is then not shown.
    b += s.morse_freq_announce != 0 ? std::string("|FREQ") : on_off(s.morse_announce, "| cw ");
    b += on_off(s.fine_filter, "|pfl");
    b += acceptance_label(st);
    b += st.tnc.dual_port ? "| 2*" : "|   ";
    b += s.hf_on() ? "HF  " : "VHF ";
    b += on_off(s.fade, "|fade");
    b += "|VIA " + pad(s.unproto, 24);
    return t;
}

void show_status_rows(Station& st, Platform& pf) {
    // With fewer than 3 rows, r - 2 would fall above row 1.
    const int r = std::max(st.loop.screen_rows, 3);
    const StatusRowTexts t = status_row_texts(st);
    Screen& sc = pf.screen;
    const int colour = st.settings.fg_colour;
    // Padding to 80 columns wipes what a longer earlier text left behind.
    sc.print_at(r - 2, 1, pad(t.first, 80), colour);
    sc.print_at(r - 1, 1, pad(t.second, 80), colour);
    sc.box(0, sc.row_top(r - 2), Screen::kWidth - 1, sc.row_bottom(r - 1), kFrameColour);
}

}  // namespace qeva
