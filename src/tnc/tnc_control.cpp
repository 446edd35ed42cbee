/*
 * Drives the TNC through its whole session: set-up, beacons, and the settings put back at the end.
 * Commands go out as text lines with a short pause after most of them, scaled to the baud rate so
 * that a slow link has time to carry them. Set-up ends in converse mode, so anything that must be
 * read as a command later has to send the attention character first and "conv" afterwards. Call,
 * alias and beacon text come from the shared station state, which set-up also changes.
 */
#include "tnc/tnc_control.h"

#include <cmath>
#include <vector>

#include "core/bounded_read.h"
#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/status_field.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_reply.h"
#include "util/text.h"

namespace qeva {

namespace {

std::string own_call(const Station& st) { return rtrim(mid(st.tables.stations[0], 1, 9)); }

bool is_aea(const Station& st) { return st.settings.aea != 0; }
bool is_kam(const Station& st) { return st.settings.kam != 0; }

// Reads a command file of the SYSTEM folder under the central handler (a missing file shows
// its name with "-NotFound"); lines starting with "*" are comments.
std::vector<std::string> command_file(Station& st, Platform& pf, const std::string& name) {
    std::vector<std::string> lines;
    // current_file tells the error handler which file is being read, so it is set before the
    // guarded read and put back to "COMM" afterwards.
    st.loop.current_file = name;
    guarded(st, pf, [&] { lines = read_bounded_lines(st, pf, name, kTncCommandLimits); });
    st.loop.current_file = "COMM";
    return lines;
}

// A line of the operator's own TNC command files goes as the operator wrote it.
void send_file_command(Station& st, Platform& pf, const std::string& line) {
    tnc_send(st, pf, line + "\r", SendAs::Bytes);
}

// The own station must not claim to be a wide-area digipeater under a RELAY or ECHO alias.
void unclaim_wide(Station& st) {
    const std::string alias = ucase(st.settings.alias);
    if (alias != "RELAY" && alias != "ECHO") return;
    std::string& own = st.tables.stations[0];
    // The four dots replace four characters, so the columns after them keep their places.
    for (int col : {45, 53})
        if (ucase(mid(own, col, 4)) == "WIDE") set_mid(own, col, "....");
}

}  // namespace

int pause_factor(const std::string& baud_text) {
    if (baud_text == "4800") return 2;
    if (baud_text == "2400") return 4;
    // In text order an empty setting sorts before "1200" and gets 8, while "9600" and "19200" sort
    // after it and get 1.
    if (baud_text <= std::string("1200")) return 8;  // compared as text, as the driver did
    return 1;
}

double pause(Station& st, Platform& pf, double seconds) {
    // Only waits under 0.1 seconds are scaled: 0.02 becomes 0.16 at 1200 baud, 0.08 at 2400 and
    // 0.04 at 4800, while 0.1 stays as it is. The return value is the time after scaling.
    if (seconds < 0.1) seconds *= pause_factor(st.settings.tnc_baud);
    plain_pause(st, pf, seconds);
    return seconds;
}

void plain_pause(Station&, Platform& pf, double seconds) {
    // Written as a negated comparison so that a NaN also returns at once; the loop below would
    // never end on one.
    if (!(seconds > 0)) return;
    double start = pf.clock.now();
    for (;;) {
        if (pf.cut_waits()) return;  // a stop request: the program is ending
        const double t = pf.clock.now();
        if (t < start) start = t;  // midnight: the wait starts again from the new clock
        const double left_s = start + seconds - t;
        if (left_s < 1e-6) return;  // below any clock's resolution
        // A sleep that returns early does no harm, since the loop works out the rest from the
        // clock and sleeps again.
        pf.clock.sleep(left_s);
    }
}

void send_command(Station& st, Platform& pf, std::string_view text) {
    std::string bytes(text);
    bytes += '\r';
    tnc_send(st, pf, bytes);
}

void send_line(Station& st, Platform& pf, std::string_view text) {
    keep_ports_open(st, pf);
    send_command(st, pf, text);
    pause(st, pf, 0.02);
    // With a dual-port TNC the same text goes out twice: on the current port, then on the other
    // one, after which the first is selected again. On HF that is "|a", the text, then "~a", which
    // matches the port initialise_tnc selects for a KAM.
    if (!st.tnc.dual_port) return;
    const bool hf = st.settings.hf_on();
    tnc_send(st, pf, hf ? "|a" : "~a");
    send_command(st, pf, text);
    pause(st, pf, 0.02);
    tnc_send(st, pf, hf ? "~a" : "|a");
}

void enter_command_mode(Station& st, Platform& pf) {
    tnc_send(st, pf, std::string(1, kAttention), SendAs::Bytes);
}

void send_plain_text(Station& st, Platform& pf, std::string_view line) {
    tnc_send(st, pf, "\r");
    tnc_send(st, pf, std::string(line) + "\r");
    // A character array rather than a string literal, so sizeof gives exactly the four bytes to
    // send, with no terminating zero.
    const char ends[] = {kAttention, 'T', kAttention, 'E'};
    tnc_send(st, pf, std::string_view(ends, sizeof ends), SendAs::Bytes);
}

void initialise_tnc(Station& st, Platform& pf) {
    Settings& s = st.settings;
    show_in_status_field(st, pf, " * Initializing TNC *", 14);
    // The TNC must be in command mode before the set-up file is sent. The 1.2 second pause is long
    // enough to escape the baud scaling.
    tnc_send(st, pf, std::string(3, kAttention), SendAs::Bytes);
    pause(st, pf, 1.2);

    const std::string file = is_aea(st) ? "SYSTEM\\initAEA.tnc" : "SYSTEM\\initTAPR.tnc";
    for (const std::string& line : command_file(st, pf, file)) {
        if (pf.cut_waits()) break;  // the program is ending: the rest of the set-up is moot
        if (left(line, 1) == "*") continue;
        send_file_command(st, pf, line);
        pause(st, pf, 0.02);
    }

    // Path and call follow the file, so the station's own settings replace whatever the file set
    // for them.
    send_command(st, pf, std::string(s.special_event ? "UN SPCL VIA " : "UN QEVA VIA ") +
                             s.unproto);
    pause(st, pf, 0.02);
    send_command(st, pf, "MYCALL " + own_call(st));
    pause(st, pf, 0.02);

    if (s.hf_on()) {
        if (is_kam(st)) {
            send_command(st, pf, "~a");
        } else if (is_aea(st)) {
            send_command(st, pf, "HBAUD 300");
            pause(st, pf, 0.02);
            send_command(st, pf, "VHF off");
        }
        for (const char* cmd : {"MAX 1", "AX25 off", "TXD 50"}) {
            pause(st, pf, 0.02);
            send_command(st, pf, cmd);
        }
        pause(st, pf, 0.02);
        // On HF any alias but WIDE becomes ECHO. This has to happen before MYA sends the alias and
        // before unclaim_wide tests it below.
        if (ucase(s.alias) != "WIDE") s.alias = "ECHO";
    } else if (is_kam(st)) {
        send_command(st, pf, "|a");
    } else if (is_aea(st)) {
        send_command(st, pf, "HBAUD 1200");
        pause(st, pf, 0.02);
        send_command(st, pf, "VHF on");
    }

    send_command(st, pf, "MYA " + s.alias);
    pause(st, pf, 0.02);
    // Converse mode comes last, because every line after it is taken as text to transmit and no
    // longer as a command.
    send_command(st, pf, "conv");
    pause(st, pf, 0.02);
    show_in_status_field(st, pf, "", st.settings.bg_colour);
    unclaim_wide(st);
}

void command_mode_beacon(Station& st, Platform& pf) {
    enter_command_mode(st, pf);
    pause(st, pf, 0.02);
    path_warnings(st, pf);

    TncExchange exchange(st, pf);
    std::string reply = exchange.reply(1);
    // Silence gets one more try with a bare carriage return, which draws a fresh prompt from a TNC
    // in command mode.
    if (reply.empty()) {
        tnc_send(st, pf, "\r");
        pause(st, pf, 0.02);
        reply = exchange.reply(1);
    }
    // The prompt ends a reply, so only the last four characters are compared. A mismatch just
    // shows the notice; the beacon is still sent.
    if (right(reply, 4) != "cmd:") show_in_status_field(st, pf, " TNC not responding ", 12);

    send_command(st, pf, "MYCALL " + own_call(st));
    exchange.reply(1);
    send_command(st, pf, "D");
    pause(st, pf, 0.02);
    exchange.reply(1);
    // A queued command goes out once, while the TNC is still in command mode, and is then cleared
    // so the next beacon does not repeat it.
    if (!st.tnc.queued_command.empty()) {
        send_command(st, pf, st.tnc.queued_command);
        st.tnc.queued_command.clear();
        exchange.reply(1);
    }
    send_command(st, pf, "conv");
    pause(st, pf, 0.1);
    // The beacon text starts at column 18 of the own heard entry; the columns before it are not
    // sent.
    send_line(st, pf, rtrim(mid(st.tables.heard[0], 18)));
}

void amtor_beacon(Station& st, Platform& pf) {
    const std::string& own = st.tables.heard[0];
    // Fixed columns of the own heard entry are picked out: 1 to 6, then 8, a slash, 19 to 24, a
    // blank, and the rest from 26 without trailing blanks.
    send_plain_text(st, pf, "QEVA DE " + mid(own, 1, 6) + mid(own, 8, 1) + "/" + mid(own, 19, 6) +
                                " " + rtrim(mid(own, 26)));
}

bool restore_tnc(Station& st, Platform& pf, std::string every) {
    every = trim(every);
    // The default is filled in before the KAM test, so an empty interval becomes 120 and then 20
    // on a KAM. Any interval other than 120 goes out as given.
    if (every.empty()) every = "120";
    if (is_kam(st) && every == "120") every = "20";  // the KAM counts in minutes
    send_command(st, pf, "B E " + every);
    pause(st, pf, 0.02);
    if (instr(st.settings.unproto, "GATE") > 0) send_command(st, pf, "UN QEVA VIA RELAY");

    const std::string file = "SYSTEM\\RESTORE.TNC";
    // The file is optional: testing for it first keeps a missing one from reaching the error
    // handler. The result says whether it exists, not how many commands were sent.
    bool found = pf.files.exists(file);
    if (found) {
        std::vector<std::string> lines = command_file(st, pf, file);
        // The first line is the file's heading; "*" lines are comments as in the other files.
        for (size_t i = 1; i < lines.size(); ++i) {
            if (left(lines[i], 1) == "*") continue;
            send_file_command(st, pf, lines[i]);
            pause(st, pf, 0.02);
        }
    }
    tnc_send(st, pf, is_aea(st) ? "ALFD ON\r\n" : "AUTOLF ON\r\n");

    if (st.tnc.tnc_com == 3 || st.tnc.sensor_com == 3) st.tnc.bios_com1_low = 0xF8;
    if (st.tnc.tnc_com == 4 || st.tnc.sensor_com == 4) st.tnc.bios_com2_low = 0xF8;
    return found;
}

void flush_tnc_input(Station& st, Platform& pf) {
    if (!tnc_port_configured(st)) return;
    // The pause lets bytes still on their way arrive, so that they are set aside with the rest.
    pause(st, pf, 0.02);
    // Bounded, so that a port that never stops talking cannot hold the loop.
    set_aside_tnc_input(st, 64, 0);
}

}  // namespace qeva
