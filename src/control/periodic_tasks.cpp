/*
 * Runs the station's recurring work as one pass in a fixed order, gated by a check of the clock
 * against the time the last pass stamped. A single clock reading taken at the start serves the
 * stamp, the random seed and the interval tests in the pass. Work is requested through flags and
 * times in the shared Station: append_beacon_log, for one, raises the flush flag that the pass
 * clears and acts on.
 */
#include "control/periodic_tasks.h"

#include "core/error_handler.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "decode/dx_mail_list.h"
#include "decode/message_list.h"
#include "platform/platform.h"
#include "screens/hooked_station.h"
#include "sensors/df_reader.h"
#include "sensors/gps_input.h"
#include "storage/beacon_log.h"
#include "transmit/transmit_cycle.h"
#include "screens/status_line.h"

namespace qeva {

namespace {

constexpr double kPeriod = 5;
constexpr double kNoTncData = 9;
constexpr double kScreenSaverDelay = 300;
constexpr double kLoadSamplePeriod = 15;
constexpr double kFadeOffLimit = 9999;

void hourly_tick(Station& st, Platform& pf) {
    if (hour_slot_current(st.tables)) return;
    advance_hour_slots(st);
    guarded(st, pf, [&] { expire_beam_heading(st, pf); });
    guarded(st, pf, [&] { message_list_hour_tick(st, pf); });
}

void sound_alarm(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    // While the flag stays up the beeps repeat on every pass, but the station is shown only once,
    // until alarm_shown is cleared. Quiet mutes the beeps, not the display.
    if (!t.alarm_flag) return;
    if (st.settings.quiet == 0) {
        for (int i = 0; i < 8; ++i) {
            pf.speaker.sound(2000, 1);
            pf.speaker.rest(0.1 * Speaker::kTicksPerSecond);
        }
    }
    if (!t.alarm_shown) {
        t.alarm_shown = true;
        t.current = t.alarm;
        guarded(st, pf, [&] { show_alarm_station(st, pf); });
    }
}

void screen_saver(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
    if (st.settings.screen_saver == 0 || lp.screen_saved) return;
    // The last-key time is a clock reading; before the first key the start of the run counts.
    if (lp.run_seconds <= kScreenSaverDelay) return;
    if (seconds_since(pf.clock.now(), pf.keyboard.last_key_time()) <= kScreenSaverDelay) return;
    pf.screen.clear();
    pf.screen.print_at(1, 1, "ScrnSaved...", st.settings.fg_colour);
    lp.screen_saved = true;
}

}  // namespace

bool periodic_tasks_due(const Station& st, double now) {
    return seconds_since(now, st.loop.last_periodic) > kPeriod;
}

void periodic_tasks(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
    const double now = pf.clock.now();
    // Stamped before the work, so the time the tasks take counts towards the next 5 seconds.
    lp.last_periodic = now;
    guarded(st, pf, [&] { rebuild_time_texts(st, pf); });
    lp.rng.seed(static_cast<unsigned>(now * 100));

    if (seconds_since(now, lp.last_tnc_data) > kNoTncData) {
        guarded(st, pf, [&] { clear_fix_taken(st); });
        if (st.settings.dx_cluster != 0) guarded(st, pf, [&] { sort_mail_list(st); });
    }

    guarded(st, pf, [&] { run_netcon_cycle(st, pf); });
    guarded(st, pf, [&] { hourly_tick(st, pf); });
    sound_alarm(st, pf);
    screen_saver(st, pf);

    guarded(st, pf, [&] { run_transmit_scheduler(st, pf); });
    guarded(st, pf, [&] { refresh_status_line(st, pf); });

    lp.path_factor = st.settings.hf_on() ? 2 : 1;

    if (st.tables.beacon_log_flush) {
        // Lowered before the flush, so a request raised while it runs is kept for the next pass.
        st.tables.beacon_log_flush = false;
        guarded(st, pf, [&] { flush_beacon_log(st, pf); });
    }

    // The sample itself keeps its time, the gate reads the same one.
    if (seconds_since(now, st.util.last_load_sample) > kLoadSamplePeriod) {
        guarded(st, pf, [&] { sample_channel_load(st, pf); });
        st.util.last_load_sample = now;
    }

    // Fade-to-gray comes back on by itself a while after a backup load (or the key) switched
    // it off.
    if (lp.fade_off_time >= 0 && seconds_since(now, lp.fade_off_time) > kFadeOffLimit) {
        st.settings.fade = true;
        lp.fade_off_time = -1;
    }
}

}  // namespace qeva
