// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/street_export.h"

#include "core/store_hooks.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void export_streets(Station&, Platform&) {}

void street_list_output(Station& st, Platform& pf) {
    export_streets(st, pf);
    st.sensors.last_fix = pf.clock.now();
}

}  // namespace qeva
