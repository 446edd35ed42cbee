/*
 * Joins the keyboard and screen directly to a serial port until the operator leaves. Both
 * terminals poll in a loop of their own: keys go out as typed, received bytes go through a
 * TerminalPrinter, and the clock idles when there is nothing to do. The TNC terminal also takes
 * over the activity name, the modem lines and, on a colour display, the palette, so its loop is
 * left by break, never by return: the steps after it must run however the session ends.
 */
#include "tnc/tnc_terminal.h"

#include "core/sensor_devices.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/hsp_switch.h"
#include "tnc/terminal_text.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_reply.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr const char* kEsc = "\x1b";
constexpr double kIdleStep = 0.05;

bool colour_display(const Station& st) { return st.loop.display_type != "CGA"; }

// Alt-X arrives as two characters, a NUL and then scan code 45. A typed "-" is also 45 but is a
// single character, so it is sent on as usual.
bool alt_x(const std::string& key) {
    return key.size() == 2 && key[0] == '\0' && static_cast<unsigned char>(key[1]) == 45;
}

void connection_set_up(Station& st, Platform& pf, const std::string& line) {
    Screen& scr = pf.screen;
    // Command mode has to come first: in converse mode the TNC would transmit the settings below
    // as text.
    enter_command_mode(st, pf);
    pause(st, pf, 0.1);
    scr.clear();
    scr.print_at(1, 1, line, st.settings.fg_colour);
    scr.locate(3, 1);
    for (const char* cmd : {"FLOW on", "BK off", "Echo ON"}) {
        send_command(st, pf, cmd);
        pause(st, pf, 0.02);
    }
    // Only a connection goes on to "K", the TAPR command for converse mode, so that typed lines
    // reach the other station. After "Entering" the TNC is left in command mode.
    if (left(line, 8) == "*** CONN") {
        pause(st, pf, 0.2);
        send_command(st, pf, "K");
    }
    const int rows = st.loop.screen_rows;
    scr.print_at(rows, 1,
                 "****** QEVA monitoring is disabled.      To return to QEVA, hit ESCAPE  ******",
                 st.settings.fg_colour);
}

}  // namespace

std::string sent_counts_text(const TncState& t) {
    return "Lines sent: TNC " + std::to_string(t.tnc_sent.lines) + ", sensor port " +
           std::to_string(t.sensor_sent.lines) + ".  Bytes dropped: TNC " +
           std::to_string(t.tnc_sent.dropped) + ", sensor port " +
           std::to_string(t.sensor_sent.dropped);
}

double terminal_inactivity_limit(const Station& st) {
    const int factor = st.settings.hf_on() ? 2 : 1;
    return 120.0 * (1 + factor);
}

bool tnc_terminal(Station& st, Platform& pf, const std::string& mode, const std::string& line) {
    // The refusal comes before anything is changed, so a false return leaves the page, the modem
    // lines and the activity as they were.
    if (!tnc_port_configured(st) || !st.tnc.tnc_port) return false;
    Screen& scr = pf.screen;
    const std::string saved_activity = st.loop.activity;
    st.loop.activity = "TNCcomms";
    st.tnc.stay_connected = false;

    const int m = tnc_modem_control(st);
    // Mode "G" lowers DTR alone and keeps the other bits as they are; any other mode raises both
    // DTR and RTS.
    set_tnc_modem_control(st, pf, mode == "G" ? (m & ~kModemDtr) : (m | kModemDtr | kModemRts));

    if (left(line, 8) == "*** CONN") {
        for (int i = 0; i < 3; ++i)
            for (double hz : {200.0, 700.0, 1500.0}) pf.speaker.sound(hz, 3);
        connection_set_up(st, pf, line);
    } else if (left(line, 8) == "Entering") {
        connection_set_up(st, pf, line);
    }
    const bool banner = left(line, 8) == "*** CONN" || left(line, 8) == "Entering";

    pause(st, pf, 0.01);
    set_aside_tnc_input(st, 64, 0);
    int colour = st.settings.fg_colour;
    if (colour_display(st)) {
        scr.palette(0, 1);  // white on blue
        colour = 15;
    }
    const double limit = terminal_inactivity_limit(st);
    // The row above the bottom one keeps what the station has sent and what it kept out of
    // its lines (bytes of received text that no TNC should see); the TNC's output scrolls above.
    const int counts_row = st.loop.screen_rows - 1;
    scr.print_at(counts_row, 1, pad(left(sent_counts_text(st.tnc), 80), 80), colour);
    // Under the banner the set-up shows, the session starts on its own row.
    scr.locate(banner ? 3 : 1, 1);
    // On a 25-row screen the counts stand in row 24, the output ends at row 23, and row 25 is left
    // to the banner of the set-up.
    TerminalPrinter printer(scr, counts_row - 1, colour);
    double last_key = pf.clock.now();
    bool after_backspace = false;
    std::string monitored;  // the line being printed, for the packets among what the TNC prints

    while (!pf.quit_requested) {
        bool busy = false;
        if (const int n = tnc_waiting(st); n > 0) {
            const std::string chunk = tnc_read(st, n);
            hold_monitored_lines(st.tnc, monitored, chunk);
            // The TNC echoes a typed backspace as "\".
            if (!(after_backspace && chunk == "\\")) printer.write(chunk);
            // The mark lasts for one chunk, so a backslash received later is printed.
            after_backspace = false;
            busy = true;
        }
        const std::string key = pf.keyboard.inkey();
        if (key.empty()) {
            // Only keys restart this time; received text does not, so a busy channel cannot keep
            // an abandoned terminal open.
            if (seconds_since(pf.clock.now(), last_key) >= limit) break;
            // Idling is skipped after a read, so a burst of input is drained without a pause of
            // 0.05 s between chunks.
            if (!busy) pf.clock.idle(kIdleStep);
            continue;
        }
        last_key = pf.clock.now();
        after_backspace = false;
        // ESC and Alt-X are tested before the send below, so neither reaches the TNC.
        if (key == kEsc) break;
        if (alt_x(key)) {
            st.tnc.stay_connected = true;
            break;
        }
        tnc_send(st, pf, key, SendAs::Bytes);  // the operator's keys, as typed
        if (key == "\b") {
            const int row = scr.cursor_row(), col = scr.cursor_col();
            // Printing moves the cursor on, hence the second locate: from column 10 the mark goes
            // into column 9 and the cursor ends there. In column 1 there is nothing to rub out,
            // though the key has still been sent.
            if (col > 1) {
                scr.locate(row, col - 1);
                scr.print(std::string(1, '\x16'), colour);
                scr.locate(row, col - 1);
            }
            after_backspace = true;
        }
    }

    if (colour_display(st)) scr.palette(0, st.settings.bg_colour);
    // After Alt-X none of this is sent, which keeps the link and the terminal's TNC settings.
    // Otherwise "CONV" must be last, because whatever follows it is taken as text to transmit.
    if (!st.tnc.stay_connected) {
        enter_command_mode(st, pf);
        pause(st, pf, 0.02);
        for (const char* cmd : {"Echo OFF", "FLOW off", "MCON off"}) {
            send_command(st, pf, cmd);
            pause(st, pf, 0.02);
        }
        send_command(st, pf, "D");
        send_command(st, pf, "CONV");
    }
    scr.clear();
    scr.print_at(st.loop.screen_rows, 1,
                 "QEVA HAS RESUMED PROCESSING... Enter next QEVA command...",
                 st.settings.fg_colour);
    if (mode == "G") set_tnc_modem_control(st, pf, tnc_modem_control(st) | kModemDtr | kModemRts);
    // A saved "TNCcomms" is cleared instead of restored, so the terminal's own label cannot
    // outlast it.
    st.loop.activity = saved_activity == "TNCcomms" ? "" : saved_activity;
    return true;
}

bool sensor_terminal(Station& st, Platform& pf) {
    const Settings& s = st.settings;
    Screen& scr = pf.screen;
    const int rows = st.loop.screen_rows;
    const int fg = s.fg_colour;
    if (!sensor_terminal_device(s) ||
        !st.tnc.sensor_port) {
        scr.print_at(rows - 1, 1, "COMM port not activated for that device...", fg);
        return false;
    }
    scr.clear();
    scr.print_at(rows, 41, "[ ***  Hit ESC to return to QEVA *** ]", fg);
    TerminalPrinter printer(scr, rows - 1, fg);
    scr.locate(1, 1);
    bool typing = false;
    int column = 1;
    while (!pf.quit_requested) {
        const std::string key = pf.keyboard.inkey();
        if (key == kEsc) break;
        if (!key.empty()) {
            // The first key of a line wipes the bottom row, including the ESC hint or the line
            // typed before.
            if (!typing) {
                scr.clear_row(rows);
                column = 1;
                typing = true;
            }
            if (key == "\r") {
                sensor_send(st, pf, "\r\n", SendAs::Bytes);
                typing = false;
                scr.locate(rows - 1, 1);
            } else {
                sensor_send(st, pf, key, SendAs::Bytes);
                // Keys past column 80 are still sent but no longer shown.
                if (column <= 80) scr.print_at(rows, column++, left(key, 1), fg);
            }
            continue;
        }
        // While a line is being typed, received bytes are left unread; they are printed once Enter
        // ends the line.
        if (!typing) {
            if (const int n = sensor_waiting(st); n > 0) {
                printer.write(sensor_read(st, n));
                continue;
            }
        }
        // No inactivity limit applies here: only ESC or a quit request ends the loop.
        pf.clock.idle(kIdleStep);
    }
    scr.clear();
    scr.print_at(rows, 1, "Enter next QEVA command...", fg);
    return true;
}

}  // namespace qeva
