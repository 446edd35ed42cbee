/*
 * Runs the operator's transmit dialogues and turns the answers into work for the senders. The XMT
 * menu sends at once: it raises the manual flag, which makes the senders skip their timers, and
 * lowers it before returning. A new beacon text goes into heard entry 0 with its timer pulled
 * forward, and a query is queued, so both leave on a later periodic pass.
 */
#include "transmit/transmit_commands.h"

#include <string>

#include "core/beacon_log_append.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "transmit/outgoing_messages.h"
#include "transmit/queries.h"
#include "transmit/transmit_cycle.h"
#include "transmit/transmit_hooks.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kXmtGuard = 8;  // seconds between two transmit commands at least
constexpr float kNewBeaconInterval = 8;

void prompt_line(Station& st, Platform& pf, const std::string& text) {
    input_prompt(st, pf);
    pf.screen.print_at(st.loop.screen_rows - 2, 2, left(text, 79), st.settings.fg_colour);
}

void show_beacon_text(Station& st, Platform& pf) {
    const int r = st.loop.screen_rows;
    const std::string& h = st.tables.heard[0];
    const int fg = st.settings.fg_colour;
    pf.screen.print_at(r - 1, 1, pad(" Beacon Text is: " + mid(h, 18, 63), 80), fg);
    pf.screen.print_at(r, 1, pad(mid(h, 81, 40), 80), fg);
}

}  // namespace

void transmit_command(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    const std::string key = menu_prompt(
        st, pf, "XMT WHICH PACKET:  All,  Beacon, bUlletin,  Messages,  Posit,  Objects");
    // The run's own clock: a command just before midnight still guards the one just after.
    if (tx.xmt_used && pf.clock.elapsed() - tx.last_xmt_elapsed < kXmtGuard) {
        // A refused command leaves last_xmt_elapsed alone, so trying again does not lengthen the
        // wait: after a command that ended at 100 s, 107 is refused and 108 goes through.
        prompt_line(st, pf, "XMT aborted.  You are transmitting too rapidly.  (Wait 8 secs)...");
        return;
    }
    tx.manual = true;
    if (key == "A") {
        if (!st.settings.grid_square) run_transmit_scheduler(st, pf);
    } else if (key == "B") {
        send_beacon(st, pf);
    } else if (key == "M" || key == "U") {
        message_pass(st, pf, key);
    } else if (key == "P") {
        send_position(st, pf);
    } else if (key == "O") {
        send_all_objects(st, pf);
    }
    // The request covers this command only; the next periodic cycle runs on the timers.
    tx.manual = false;
    if (!key.empty()) {
        prompt_line(st, pf, "Transmitting...");
        plain_pause(st, pf, 1);
        clear_input_prompt(st, pf);
    }
    tx.xmt_used = true;
    tx.last_xmt_elapsed = pf.clock.elapsed();
}

void enter_beacon_text(Station& st, Platform& pf) {
    std::string text;
    // Esc leaves the rows as they were before the beacon text was shown.
    if (!run_dialogue(st, pf, [&] {
            show_beacon_text(st, pf);
            text = ask(st, pf, "Enter new Beacon Text... ");
        }))
        return;
    clear_input_prompt(st, pf);
    if (text.empty()) return;

    StationTables& t = st.tables;
    std::string& h = t.heard[0];
    // set_mid never lengthens a text, so the record needs its full width before the columns are
    // written.
    h = pad(h, kHeardRecord);
    set_mid(h, 1, 17, pad(left(t.stations[0], 9), 10) + t.receipt_time);
    // A ‘]’ in column 25 closes a bracketed locator in columns 18-25, which is kept; otherwise the
    // own time stamp takes those eight columns.
    if (at(h, 25) != ']') set_mid(h, 18, 8, t.own_stamp);
    set_mid(h, 26, 95, pad(text, 95));
    if (st.settings.grid_square) {
        // The grid-square report takes its text from column 45 of the own record, so the start of
        // the beacon text is copied there too.
        std::string& own = t.stations[0];
        own = pad(own, kStationRecord);
        set_mid(own, 45, 36, pad(text, 36));
    }

    show_beacon_text(st, pf);
    // The text is due on the next cycle; that send then stretches the interval to 2 + 2 * 8 = 18
    // seconds, unless the cap is lower.
    st.transmit.beacon_interval = kNewBeaconInterval;
    st.transmit.next_beacon_time = static_cast<float>(pf.clock.now());
    show_heard_activity(st, pf, 0);
    if (st.settings.dx_cluster == 0) append_beacon_log(st, h);
}

void query_command(Station& st, Platform& pf) {
    const int fallback = st.settings.hf_on() ? 4096 : 64;
    const std::string answer =
        trim(ask(st, pf, "Enter Query radius in miles (" + std::to_string(fallback) +
                             ") or Callsign"));
    clear_input_prompt(st, pf);
    // A radius must be at least ten times its length less ten: ‘64’ passes with 10 <= 64, while
    // ‘QQ5EEE’ fails with 50 <= 0 and is taken as a call sign.
    const bool radius = answer.empty() || length(answer) * 10 - 10 <= val(answer);
    if (radius) {
        const double r = answer.empty() ? fallback : val(answer);
        queue_query(st, radius_query_text(st.maps.cursor_lat, st.maps.cursor_lon, r));
    } else {
        queue_query(st, call_query_text(answer));
    }
}

}  // namespace qeva
