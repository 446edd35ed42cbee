/*
 * Handles the operator's notices around a transmission. path_warnings records the send, shows the
 * status text and warns about a path with ECHO or GATE in the wrong place; digipeat_check, called
 * later, reports when no digipeat of the station's own packet was noted. They are tied together by
 * the TNC state: the first sets sent_once and the time of the check, the second waits for that
 * time and then moves it on.
 */
#include "tnc/path_warnings.h"

#include "core/prompt.h"
#include "core/station.h"
#include "core/status_field.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kCheckDelay = 12;    // seconds after a transmission before the check
constexpr double kCheckHold = 900;    // and then again only after this long
constexpr double kDigipeatWindow = 18;

constexpr const char* kEchoLines[] = {
    " You have  ECHO  included in your HF path!  Every ",
    " single packet from your station will be REPEATED ",
    " by EVERY other station on frequency  Nationwide! ",
    " On a good day YOU ARE TOTALLY BLOCKING THE FREQ ",
    " FOR EVERYONE ELSE!  Is your EGO that BIG ?????? ",
};

constexpr const char* kGateLines[] = {
    " You have GATE included in your VHF path!  Every ",
    " BCN, POS, OBJ, MSG, ACK, etc, that your station ",
    " sends is being forced out onto HF via the local ",
    " GATEway.  HF is four times slower and a few VHF ",
    " stations with GATE set, will tie up the HF QEVA ",
    " net nationwide!  GATE was designed for HF boats ",
    " and mobiles to relay their  movements back home ",
    " onto VHF.  The net will choke if VHFers use it. ",
};

// The caller must match bottom_rows to the number of lines, as text starts at row 7: five lines
// end at row 11 and go with 11.5, eight end at row 14 and go with 14.5.
template <size_t N>
void warning_box(Station& st, Platform& pf, int right_x, double bottom_rows,
                 const char* const (&lines)[N]) {
    Screen& sc = pf.screen;
    const double h = sc.cell_height();
    beep(st, pf);
    sc.fill_box(120, static_cast<int>(5.5 * h), right_x, static_cast<int>(bottom_rows * h), 12);
    int row = 7;
    for (const char* line : lines) sc.print_at(row++, 17, line, st.settings.fg_colour);
    beep(st, pf);
}

}  // namespace

PathWarning path_warning_kind(const std::string& path, bool hf, bool kam) {
    const std::string p = ucase(path);
    const int e = instr(p, "ECHO");
    const int g = instr(p, "GATE");
    // Comes first, so an HF path with both ECHO and GATE gets the ECHO warning alone.
    if (e > 0 && hf) return PathWarning::EchoOnHf;
    // A path that starts with GATE has it at column 1 and passes; "QEVA VIA GATE" has it at column
    // 10 and is warned about.
    if (g > 4 && hf) return PathWarning::GateOnHf;
    // With kam set, GATE counts only from column 18 on, so that same path gives no warning on VHF.
    if (!hf && (kam ? g > 17 : g > 0)) return PathWarning::GateOnVhf;
    return PathWarning::None;
}

void path_warnings(Station& st, Platform& pf) {
    TncState& tnc = st.tnc;
    tnc.last_send_time = pf.clock.now();
    tnc.sent_once = true;
    // Measured in run time, because digipeat_check compares it with elapsed(). Each send sets it
    // anew, which also replaces the longer hold left by an earlier check.
    tnc.digipeat_check_after = pf.clock.elapsed() + kCheckDelay;
    show_in_status_field(st, pf, " Sending to TNC ", 14);
    if (st.settings.quiet == 0) pf.speaker.sound(3000, 1);
    plain_pause(st, pf, 0.2);

    switch (path_warning_kind(st.settings.unproto, st.settings.hf_on(), st.settings.kam != 0)) {
        case PathWarning::EchoOnHf:
            warning_box(st, pf, 532, 11.5, kEchoLines);
            break;
        case PathWarning::GateOnHf:
            beep(st, pf);
            input_prompt(st, pf);
            pf.screen.print_at(st.loop.screen_rows - 2, 2,
                               " Do you realy need to digipeat on HF?.  This cuts channel "
                               "capacity in HALF! ",
                               st.settings.fg_colour);
            break;
        case PathWarning::GateOnVhf:
            warning_box(st, pf, 526, 14.5, kGateLines);
            break;
        case PathWarning::None:
            break;
    }
}

void digipeat_check(Station& st, Platform& pf) {
    TncState& tnc = st.tnc;
    // Nothing sent yet in this run: nothing to miss.
    if (!tnc.sent_once) return;
    const double run_time = pf.clock.elapsed();
    if (!(run_time > tnc.digipeat_check_after)) return;
    const std::string path = ucase(st.settings.unproto);
    // These returns leave the check time alone, so the check runs on the first call after the
    // conditions allow it.
    if (!tnc_port_configured(st) || !st.settings.transmit || length(path) <= 3 ||
        left(path, 4) == "GATE")
        return;
    // Set before the digipeat test, so the next check is 912 seconds away whether or not a
    // digipeat was noted, unless another send resets it.
    tnc.digipeat_check_after = run_time + kCheckHold + kCheckDelay;
    // A check made on time comes just over 12 seconds after the send, so a window of 18 reaches
    // back past the send by nearly 6.
    if (!(seconds_since(pf.clock.now(), tnc.own_digipeat_time) > kDigipeatWindow)) return;
    const int r = st.loop.screen_rows;
    Screen& sc = pf.screen;
    sc.print_at(r, 1, " QEVA did not see a DIGIpeat of your last packet...  ",
                st.settings.fg_colour);
    sc.box(1, sc.row_top(r), 408, sc.row_bottom(r), 12);
}

}  // namespace qeva
