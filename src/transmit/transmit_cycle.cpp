/*
 * Decides on each pass which of the station's own packets are due and sends them, beacon first,
 * then position, objects and messages. Each kind keeps an interval and a next time in seconds of
 * the day; a timed send lengthens the interval up to a cap, so unchanged news is repeated less and
 * less often. The manual flag overrides the timers and leaves the next times alone. NETCON borrows
 * that flag to send other stations' entries through the same object sender.
 */
#include "transmit/transmit_cycle.h"

#include <algorithm>

#include "core/loop_state.h"
#include "core/station.h"
#include "core/store_hooks.h"
#include "platform/platform.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "transmit/outgoing_messages.h"
#include "transmit/own_packets.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr float kFirstDelay = 2;        // seconds from opening the ports to the first packets
constexpr float kChangedInterval = 8;   // position interval after a change
constexpr float kObjectPassSpan = 600;  // the object pass looks this far ahead at most
// In this mode no own position goes out and, outside AMTOR, no beacon either.
constexpr int kSlave = -1;

// The count serves as the highest index in use; clamping keeps loops over the entries inside the
// table.
int last_entry(const Station& st) {
    return std::clamp(static_cast<int>(st.tables.count), 0, kStationSlots - 1);
}

float time_unit(const Station& st) { return st.settings.hf_on() ? 2.0f : 1.0f; }

bool gps_feeds_position(const Station& st) {
    return st.settings.gps_on_sensor != 0 || st.settings.gps_via_tnc != 0;
}

// A moving station (GPS on either port) or one reporting sensor data keeps its own period.
bool sensor_period_applies(const Station& st) {
    const Settings& s = st.settings;
    return s.gps_on_sensor != 0 || s.weather_station != 0 || s.df_unit != 0 || s.gps_via_tnc != 0;
}

// The clock has started again from zero, so times set yesterday, near 86400, would hold everything
// back for most of the day. Each next time becomes its plain interval, counted from midnight.
void midnight_reset(Station& st) {
    TransmitState& tx = st.transmit;
    StationTables& t = st.tables;
    tx.next_beacon_time = tx.beacon_interval;
    tx.next_position_time = tx.position_interval;
    outgoing_midnight_reset(st);
    for (int i = 1; i <= last_entry(st); ++i) t.next_send[i] = t.resend_interval[i];
}

// The own record's time columns take the current own time stamp: a station that is not moving
// says its report is fresh.
void refresh_own_time(Station& st) {
    std::string& own = st.tables.stations[0];
    // A stamp ‘@211200/’ puts ‘211200’ into columns 11-16 and the whole stamp into columns 18-25.
    set_mid(own, 11, 6, mid(st.tables.own_stamp, 2, 6));
    set_mid(own, 18, 8, st.tables.own_stamp);
}

}  // namespace

void set_first_transmit_times(Station& st, Platform& pf) {
    const float now = static_cast<float>(pf.clock.now());
    st.transmit.next_beacon_time = now + kFirstDelay;
    st.transmit.next_position_time = now + kFirstDelay;
}

void run_transmit_scheduler(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    const double now = pf.clock.now();
    // A clock behind the last pass means midnight went by; the test must come before
    // last_cycle_time is overwritten.
    if (tx.last_cycle_time > now) midnight_reset(st);
    tx.last_cycle_time = now;
    // Without a TNC there is no one to hand a packet to, and a beacon would only wait out the
    // command-mode answer that cannot come.
    if (!tnc_port_configured(st)) {
        tx.manual = false;
        return;
    }
    if (st.settings.transmit || tx.manual) {
        send_beacon(st, pf);
        send_position(st, pf);
        send_all_objects(st, pf);
        message_pass(st, pf, "");
    }
    tx.manual = false;
}

void send_beacon(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    if (!tx.manual && !(pf.clock.now() > tx.next_beacon_time)) return;
    if (st.settings.amtor != 0) {
        amtor_beacon(st, pf);
    } else if (st.mode != kSlave) {
        command_mode_beacon(st, pf);
    }
    if (tx.manual) return;
    // From 8 the interval goes to 18, 38, 78 and so on, up to twice the longest period. It grows
    // even when the slave mode kept the beacon from being sent.
    tx.beacon_interval = std::min(2 + 2 * tx.beacon_interval, 2 * st.settings.max_period);
    tx.next_beacon_time = static_cast<float>(pf.clock.now()) + tx.beacon_interval;
}

void send_position(Station& st, Platform& pf) {
    if (st.mode == kSlave) return;
    TransmitState& tx = st.transmit;
    if (!tx.manual && !(pf.clock.now() > tx.next_position_time)) return;
    std::string& own = st.tables.stations[0];
    own = pad(own, kStationRecord);

    if (!gps_feeds_position(st) && !st.settings.grid_square) {
        // The stamp is renewed before the text is built below, so the packet carries the new time.
        // A moving station, or one with symbol ‘_’ or ‘W’, keeps the time already in its record
        // unless the record ends in ‘(auto)’.
        const char symbol = at(own, 44);
        if (right(rtrim(own), 6) == "(auto)" ||
            (own_speed(own) == 0 && symbol != '_' && symbol != 'W')) {
            refresh_own_time(st);
        } else if (st.screen_name == "MAP") {
            plot_draw_station(st, pf, 0);
        }
    }

    std::string text = position_text(own);
    path_warnings(st, pf);
    if (st.settings.grid_square) text = grid_position_text(own);
    // A latitude of 0000.00 counts as no position: nothing is sent, but the schedule below still
    // moves on.
    if (mid(own, 26, 7) != "0000.00") {
        if (st.settings.amtor != 0) {
            send_plain_text(st, pf, plain_text_position(own));
        } else {
            send_line(st, pf, text);
        }
    }

    // The time digits lie outside the compared columns, so a renewed stamp alone is no change and
    // the interval keeps growing.
    if (position_changed(text, tx.last_position_text)) {
        tx.position_interval = sensor_period_applies(st) ? st.settings.gps_tx_period
                                                         : kChangedInterval;
        // The text's first character gives way to the slash: ‘@211200/3900.00N...’ is queued as
        // ‘BT /211200/3900.00N...’.
        st.tnc.queued_command = "BT /" + rtrim(mid(text, 2));
    } else if (!tx.manual) {
        tx.position_interval = std::min(2 + 2 * tx.position_interval, st.settings.max_period);
    }
    tx.last_position_text = text;
    // A send the operator asked for leaves the schedule where it was.
    if (!tx.manual) tx.next_position_time = static_cast<float>(pf.clock.now()) + tx.position_interval;
}

void send_all_objects(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    // Starts at the far limit; send_object pulls it nearer for entries that fall due sooner.
    tx.next_object_time = static_cast<float>(pf.clock.now()) + kObjectPassSpan;
    tx.object_sent = false;
    for (int i = 1; i <= last_entry(st); ++i) send_object(st, pf, at(st.tables.stations[i], 18), i);
}

void send_object(Station& st, Platform& pf, char mark, int i) {
    if (mark != '+' && mark != '_') return;
    // Entry 0 is the own station, which send_position handles.
    if (!st.settings.uplinks || i < 1 || i >= kStationSlots) return;
    TransmitState& tx = st.transmit;
    StationTables& t = st.tables;
    tx.object_sent = true;
    const float now = static_cast<float>(pf.clock.now());
    if (t.next_send[i] > now && t.next_send[i] < tx.next_object_time)
        tx.next_object_time = t.next_send[i];
    // A manual request sends even with transmitting switched off, though not with uplinks off.
    const bool due = (now > t.next_send[i] && st.settings.transmit) || tx.manual;
    if (!due) return;

    if (st.screen_name == "MAP") plot_draw_station(st, pf, i);
    path_warnings(st, pf);
    plain_pause(st, pf, 0.4 * time_unit(st));
    send_line(st, pf, object_text(t.stations[i], mark));
    if (tx.manual) return;
    // The clock is read again because the pause and the send took time; the interval runs from the
    // end of the send. An interval of 20 grows to 32, then 50, then 77, up to the longest period.
    const float sent = static_cast<float>(pf.clock.now());
    t.resend_interval[i] = std::min(1.5f * t.resend_interval[i] + 2, st.settings.max_period);
    t.next_send[i] = sent + t.resend_interval[i];
    tx.next_object_time = sent + t.resend_interval[i];
}

void run_netcon_cycle(Station& st, Platform& pf) {
    UiState& ui = st.ui;
    if (ui.netcon_pointer == 0) return;
    const double now = pf.clock.now();
    if (!(seconds_since(now, ui.netcon_last) > ui.netcon_period)) return;
    const int last = last_entry(st);
    if (last < 1) return;
    ui.netcon_pointer += 1;
    // Zero means NETCON is off, so the pointer wraps to 1.
    if (ui.netcon_pointer > last) ui.netcon_pointer = 1;
    // The search stops at the last entry without wrapping. With ‘*’ at 2 and 4 of 5 entries,
    // successive cycles send 2, then 4, then nothing, then 2 again.
    for (int i = ui.netcon_pointer; i <= last; ++i) {
        if (at(st.tables.stations[i], 18) != '*') continue;
        ui.netcon_pointer = i;
        const bool manual = st.transmit.manual;
        // Manual makes send_object ignore the entry's timer and leave its schedule untouched; the
        // former value is put back so that a pending operator request survives. The ‘+’ passed in
        // sends the ‘*’ entry as a live object.
        st.transmit.manual = true;
        send_object(st, pf, '+', i);
        st.transmit.manual = manual;
        break;
    }
    ui.netcon_last = now;
}

}  // namespace qeva
