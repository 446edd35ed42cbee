// Hearing the own packet repeated in the grid-square mode: the network has it, so both own
// schedules restart at their slowest.
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_hooks.h"

namespace qeva {

void own_packet_digipeated(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    const float longest = st.settings.max_period;
    const float next = static_cast<float>(pf.clock.now()) + longest;
    tx.position_interval = tx.beacon_interval = longest;
    tx.next_position_time = tx.next_beacon_time = next;
}

}  // namespace qeva
