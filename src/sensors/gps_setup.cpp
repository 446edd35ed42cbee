/*
 * Asks for two periods on the prompt row, turns each non-blank answer into a setting and keeps the
 * result above a minimum. The refresh question is skipped when the GPS comes in through the TNC
 * and HSP is off. A typed transmit period also restarts the position timer.
 */
#include "sensors/gps_setup.h"

#include <algorithm>
#include <cmath>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

void ask_gps_periods(Station& st, Platform& pf) {
    Settings& s = st.settings;
    const bool spm = s.gps_via_tnc != 0 && s.hsp == 0;
    // The answers are read one blank after the ")": at columns 68 and 65.
    if (!spm) {
        const std::string a = ask(st, pf, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" +
                                              number_text(s.refresh_period) + ")");
        if (!trim(a).empty()) s.refresh_period = static_cast<float>(val(a));
        // Each device needs a little time between reads.
        if (s.df_unit != 0) s.refresh_period = std::max(s.refresh_period, 1.0f);
        if (s.weather_station != 0) s.refresh_period = std::max(s.refresh_period, 5.0f);
        // The minimums are applied to the kept value too, not only to a typed one; an answer of 2
        // with a GPS on the sensor port becomes 5.
        if (s.gps_on_sensor != 0 || s.klynas != 0) s.refresh_period = std::max(s.refresh_period, 5.0f);
    }
    const std::string a = ask(st, pf, "Enter transmit period for your GPS/WX/DF packet in secs (" +
                                          number_text(s.gps_tx_period) + ")");
    if (!trim(a).empty()) {
        s.gps_tx_period = static_cast<float>(val(a));
        TransmitState& tx = st.transmit;
        // Half the period in whole seconds: 25 gives 12, and the next position falls due 12
        // seconds from now.
        tx.position_interval = std::floor(s.gps_tx_period / 2);
        tx.next_position_time = static_cast<float>(pf.clock.now()) + tx.position_interval;
    }
    if (s.gps_tx_period < 10) s.gps_tx_period = 10;
    clear_input_prompt(st, pf);
}

}  // namespace qeva
