// Quitting hands the TNC back to the operator's own settings before the loop ends.
#include "storage/quit.h"

#include "core/error_handler.h"
#include "core/station.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"

namespace qeva {

void quit_command(Station& st, Platform& pf) {
    // A failing restore must not keep the program from ending.
    if (tnc_port_configured(st)) guarded(st, pf, [&] { restore_tnc(st, pf); });
    st.loop.quit = true;
}

}  // namespace qeva
