#include "control/main_loop.h"

#include "core/sensor_devices.h"

#include <algorithm>

#include "core/error_handler.h"
#include "control/key_dispatcher.h"
#include "control/periodic_tasks.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "maps/map_commands.h"
#include "screens/store_report.h"
#include "sensors/weather_station_reader.h"
#include "platform/platform.h"
#include "sensors/df_reader.h"
#include "sensors/gps_input.h"
#include "sensors/serial_mouse.h"
#include "sensors/street_export.h"
#include "tnc/tnc_control.h"
#include "control/tnc_receive.h"
#include "util/text.h"

namespace qeva {

namespace {

// Keeps a seconds-since-start count that survives midnight, and gives the keyboard the clock
// reading (seconds since midnight) that its last-key time is kept in.
void note_run_time(Station& st, Platform& pf, double now) {
    LoopState& lp = st.loop;
    if (lp.last_now >= 0) lp.run_seconds += seconds_since(now, lp.last_now);
    lp.last_now = now;
    pf.keyboard.note_time(now);
}

// The sensor-port device, first matching case only. Returns true when a reader ran.
bool device_service(Station& st, Platform& pf, const LoopSteps& s, double now) {
    const Settings& set = st.settings;
    const SensorStep step = sensor_service_step(set);
    if (step == SensorStep::GpsPoll) {
        guarded(st, pf, [&] { s.gps_poll(st, pf); });
        return false;
    }
    if (step == SensorStep::HspSwitching) {
        guarded(st, pf, [&] { s.hsp_switching(st, pf); });
        return false;
    }
    if (step != SensorStep::WeatherStation && step != SensorStep::DfUnit) return false;
    if (s.sensor_waiting(st) <= 1) return false;
    const double elapsed = seconds_since(now, st.loop.last_wx_read);
    if (elapsed <= set.refresh_period) return false;
    st.loop.last_wx_read = now;
    bool read = guarded(st, pf, [&] {
        if (step == SensorStep::WeatherStation)
            s.read_weather_station(st, pf);
        else
            s.read_df_bearing(st, pf, elapsed);
    });
    // The buffer is stored over the own station only when the reader left the own station's
    // record in it; a reader that produced nothing must not store whatever the buffer held.
    const std::string& buffer = st.tables.pending.record;
    if (read && left(buffer, 10) == left(st.tables.stations[0], 10) && trim(left(buffer, 10)) != "") {
        st.tables.current = 0;
        guarded(st, pf, [&] { s.store_buffer(st, pf); });
    }
    return true;
}

void store_pending_buffer(Station& st, Platform& pf) { store(st, pf, st.tables.pending.record); }

// The serial mouse: its click is left as the next key, its movement moves the map cursor.
void mouse_step(Station& st, Platform& pf) {
    read_mouse(st, pf);
    const SensorState& s = st.sensors;
    if (st.screen_name == "MAP" && (s.mouse_dx != 0 || s.mouse_dy != 0))
        move_cursor_pixels(st, pf, s.mouse_dx, s.mouse_dy);
}

void flush_pending_step(Station& st, Platform& pf) { flush_pending_report(st, pf, store); }
void gps_poll_step(Station& st, Platform& pf) { gps_poll(st, pf, store); }

}  // namespace

const LoopSteps& program_loop_steps() {
    static const LoopSteps steps{
        periodic_tasks,
        flush_pending_step,
        tnc_receive,
        mouse_step,
        key_dispatcher,
        gps_poll_step,
        hsp_switching,
        read_weather_station,
        read_df_bearing,
        store_pending_buffer,
        export_streets,
        tnc_waiting,
        sensor_waiting,
        keep_ports_open,
    };
    return steps;
}

bool main_loop_pass(Station& st, Platform& pf) {
    return main_loop_pass(st, pf, program_loop_steps());
}

bool main_loop_pass(Station& st, Platform& pf, const LoopSteps& s) {
    LoopState& lp = st.loop;
    bool busy = false;
    lp.last_error = 0;
    double now = pf.clock.now();
    note_run_time(st, pf, now);

    if (periodic_tasks_due(st, now)) {
        guarded(st, pf, [&] { s.periodic_tasks(st, pf); });
        busy = true;
    }

    guarded(st, pf, [&] { s.flush_pending_report(st, pf); });

    if (s.keep_ports_open) guarded(st, pf, [&] { s.keep_ports_open(st, pf); });

    if (st.tnc.tnc_port && st.settings.tnc_in_use != 0 && st.settings.interface_type == "TNC") {
        int before = s.tnc_waiting(st);
        // Packets held by a command exchange are received at once, however little waits.
        const size_t held = st.tnc.held_lines.size();
        if (before > 9 || held > 0) {
            guarded(st, pf, [&] { s.tnc_receive(st, pf); });
            // A receiver that took nothing must not keep the loop from idling.
            if (s.tnc_waiting(st) < before || st.tnc.held_lines.size() < held) busy = true;
        }
    }

    lp.key_line.clear();

    if (mouse_configured(st.settings) && s.sensor_waiting(st) > 2)
        guarded(st, pf, [&] { s.read_mouse(st, pf); });

    bool had_key = pf.keyboard.pending();
    guarded(st, pf, [&] { s.key_handling(st, pf); });
    if (had_key) {
        busy = true;
        lp.screen_saved = false;
    }

    now = pf.clock.now();
    if (device_service(st, pf, s, now)) busy = true;

    if (st.settings.klynas != 0 &&
        seconds_since(now, st.sensors.last_fix) > st.settings.refresh_period) {
        guarded(st, pf, [&] { s.export_streets(st, pf); });
        st.sensors.last_fix = now;
        busy = true;
    }
    keep_row1_error(st, pf);
    return busy;
}

double idle_budget(const Station& st, double now) {
    double until_periodic = 5.0 - seconds_since(now, st.loop.last_periodic);
    return std::clamp(until_periodic + 0.001, 0.001, 1.0);
}

void run_main_loop(Station& st, Platform& pf) { run_main_loop(st, pf, program_loop_steps()); }

void run_main_loop(Station& st, Platform& pf, const LoopSteps& steps) {
    // A pass that claims work for ever (a step that never takes its input) must still let the
    // clock run.
    constexpr int kMaxBusyPasses = 1000;
    int busy_passes = 0;
    while (!st.loop.quit && !pf.quit_requested) {
        bool busy = main_loop_pass(st, pf, steps);
        if (st.loop.quit || pf.quit_requested) break;
        if (busy && ++busy_passes < kMaxBusyPasses) continue;
        busy_passes = 0;
        pf.clock.idle(busy ? 0.01 : idle_budget(st, pf.clock.now()));
    }
}

}  // namespace qeva
