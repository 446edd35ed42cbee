// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/serial_mouse.h"

#include "core/prompt_hooks.h"
#include "core/sensor_devices.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_ports.h"

namespace qeva {

void read_mouse(Station&, Platform&) {}

std::string mouse_key(Station& st, Platform& pf) {
    if (!mouse_configured(st.settings) || sensor_waiting(st) <= 2) return "";
    read_mouse(st, pf);
    std::string k = std::move(st.ui.injected_key);
    st.ui.injected_key.clear();
    return k;
}

}  // namespace qeva
