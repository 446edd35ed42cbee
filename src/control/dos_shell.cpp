#include "control/dos_shell.h"

#include "core/prompt.h"
#include "control/startup.h"
#include "core/status_field.h"
#include "core/station.h"
#include "platform/platform.h"
#include "platform/shell.h"
#include "screens/status_line.h"

namespace qeva {

namespace {

constexpr const char* kNotice =
    "To return to QEVA, be sure you are in QEVA directory and type EXIT...";

void restore_graphics(Station& st, Platform& pf) {
    const LoopState& lp = st.loop;
    // The display as start-up found it: 350 lines on a VGA, otherwise the 200-line mode (in
    // two colours when sixteen failed).
    if (lp.display_type == "VGA") pf.screen.set_mode(ScreenMode::Ega350x16);
    else pf.screen.set_mode(lp.two_colour ? ScreenMode::Cga200x2 : ScreenMode::Cga200x16);
}

}  // namespace

void dos_shell(Station& st, Platform& pf) {
    if (!pf.shell_allowed) {
        show_message(st, pf, " No terminal to run a shell on.", 12);
        return;
    }
    const ShellRun run = run_user_shell(kNotice);
    if (!run.ran) {
        show_message(st, pf, " DOS shell: " + run.why + ".", 12);
        return;
    }
    restore_graphics(st, pf);
    set_up_text_rows(st, pf);
    refresh_status_line(st, pf);
    st.maps.map_valid = false;
}

}  // namespace qeva
