/*
 * Time-shares the line by DTR: when the last fix is older than the refresh period DTR drops, and
 * 2.2 seconds later, if still low, it rises again with RTS.
 */
#include "tnc/hsp_switch.h"

#include "core/status_field.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_ports.h"

namespace qeva {

void hsp_switching(Station& st, Platform& pf) {
    if (!st.tnc.tnc_port) return;
    const int m = tnc_modem_control(st);
    const double now = pf.clock.now();
    if (m & kModemDtr) {
        if (seconds_since(now, st.sensors.last_fix) > st.settings.refresh_period) {
            show_in_status_field(st, pf, " Toggling for NMEA...", 10);
            set_tnc_modem_control(st, pf, m & ~kModemDtr);
            st.tnc.hsp_toggle_time = now;
        }
    } else if (seconds_since(now, st.tnc.hsp_toggle_time) > 2.2) {
        show_in_status_field(st, pf, " HSP PORT TIME OUT...", 10);
        set_tnc_modem_control(st, pf, m | kModemDtr | kModemRts);
        // Set although no fix came; with the old time left in place the next pass would drop DTR
        // again at once.
        st.sensors.last_fix = now;
    }
}

}  // namespace qeva
