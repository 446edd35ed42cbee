/*
 * Sorts each message by its addressee: bulletins and other stations' mail go to their own stores,
 * while lines for this station are split into queries, acknowledgements, rejections and text. Text
 * is matched against the incoming list, stored if new and if there is room, then answered. An
 * acknowledgement works on the outgoing list instead, marking one line and bringing forward the
 * next to that station. The two lists share one limit, so queued outgoing lines reduce what can be
 * received. Both rely on calls filling nine columns, with the text starting at column 10.
 */
#include "decode/messages.h"

#include <algorithm>
#include <utility>

#include "core/beacon_log_append.h"
#include "core/bulletin_list.h"
#include "core/prompt.h"
#include "core/station.h"
#include "decode/mail_ring.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "tnc/traffic_line.h"
#include "tnc/view_ring.h"
#include "transmit/message_hooks.h"
#include "transmit/morse.h"
#include "transmit/outgoing_messages.h"
#include "transmit/queries.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kAddressee = 9;
constexpr int kStoredText = 67;  // characters of the information field from its column 10
constexpr int kDupeShown = 70;
constexpr int kDupeWarning = 3;  // duplicates beyond this point at the digipeater path

bool quiet(const Station& st) { return st.settings.quiet != 0; }

// The line number the sender asks to have acknowledged: the last character after a "{". Only a
// printable one is echoed: a control character sent back would reach the TNC as a command.
std::string line_number(const std::string& line) {
    // "Hello{3" yields "3". In "Hello{12" the character before the last is "1", so the result is
    // empty, as for a line without a number.
    const int n = length(line);
    if (n < 2 || at(line, n - 1) != '{') return "";
    const unsigned char c = static_cast<unsigned char>(at(line, n));
    if (c <= ' ' || c >= 127) return "";
    return right(line, 1);
}

void routing_warning(Station& st, Platform& pf, const std::string& sender) {
    if (!quiet(st)) pf.speaker.sound(500, 2);
    // The max keeps the row at 1 or more however small screen_rows is; 25 rows give row 23.
    const int row = std::max(st.loop.screen_rows, 3) - 2;
    pf.screen.print_at(row, 1, space(80), st.settings.fg_colour);
    pf.screen.print_at(row, 1,
                       left(" Your ACKS to " + rtrim(sender) +
                                "may not be routed correctly.  Check your digipeater path",
                            80),
                       st.settings.fg_colour);
    frame_row(st, pf, row, 12);
    if (!quiet(st)) pf.speaker.sound(500, 2);
}

// The beacon-log copy of a stored line: sender, a blank, the text without its "{" and number.
std::string log_copy(const std::string& stored) {
    // "QQ2BBB   :Hello{3" becomes "QQ2BBB    :Hello": the text keeps its leading colon and moves
    // to column 11, leaving ten columns for the call.
    std::string text = mid(stored, 10);
    const int n = length(text);
    if (n >= 2 && at(text, n - 1) == '{') text = left(text, n - 2);
    return left(stored, kAddressee) + " " + text;
}

}  // namespace

std::string received_addressee(const std::string& line, int colon) {
    // The search starts at the third character, so a blank in the first two does not end the name.
    // For "QQ0OWN   :" the blank is the seventh character and n is 6; a blank found later, in the
    // text, is capped at nine.
    const int blank = instr(colon + 3, line, " ");
    const int n = blank > 0 ? std::min(blank - colon - 1, kAddressee) : kAddressee;
    return ucase(mid(line, colon + 1, n));
}

std::string decode_message(Station& st, Platform& pf, PacketLine& p) {
    const std::string addressee = received_addressee(p.line, p.colon);
    if (addressee != rtrim_view(left_view(std::as_const(st.tables).stations[0], kAddressee))) {
        // This reads the line as received, not the upper-cased addressee, so only capitals select
        // the bulletin list.
        if (mid_view(p.line, p.colon + 1, 3) == "BLN") {
            store_bulletin(st, p.line, p.colon, p.call_key, addressee);
        } else {
            store_mail(st, pf, p.line, p.colon, p.call_key, addressee);
        }
        view_activity_box(st, pf);
        return "Msg:";
    }
    // Column 10 is the colon, so the keyword starts at column 11 and an acknowledgement's number
    // stands at column 14.
    const std::string kind = ucase(mid(p.line, p.colon + 11, 3));
    if (kind == "?QE") {
        respond_to_query(st, pf, p.line, p.colon, 0);
    } else if (kind == "ACK") {
        acknowledgement_received(st, pf, p.call_key, mid(p.line, p.colon + 14, 1));
    } else if (kind == "REJ") {
        // The own line stays queued; its retries go on.
        if (!quiet(st)) {
            pf.speaker.sound(800, 2);
            pf.speaker.sound(1900, 2);
            pf.speaker.sound(500, 2);
        }
    } else {
        return message_received(st, pf, p);
    }
    return "Msg:";
}

std::string message_received(Station& st, Platform& pf, const PacketLine& p) {
    std::string disposition = "Msg:";
    MessagesState& m = st.messages;
    const std::string sender = left(p.call_key, kAddressee);
    // The sender is part of the stored text, so equal words from two stations are separate
    // messages. A "{" number within the 67 characters is compared too: "Hello{4" after "Hello{3"
    // is new.
    const std::string text = sender + left(mid(p.line, p.colon + 10), kStoredText);
    const int count = std::clamp(m.in_count, 0, kIncomingSlots);
    int same = 0;
    for (int i = 1; i <= count && same == 0; ++i)
        if (m.incoming[i] == text) same = i;
    // Taken from the whole line, so the number survives even when the stored text is cut before
    // it.
    const std::string number = line_number(p.line);
    std::string answer = ":ack" + number;

    if (same > 0) {
        m.duplicates[same] += 1;
        disposition =
            "DUPE[" + number_text(m.duplicates[same]) + "] " + left(p.line, kDupeShown);
        // Three repeats pass quietly; the fourth, which is the fifth copy received, brings the
        // warning.
        if (m.duplicates[same] > kDupeWarning) routing_warning(st, pf, p.call_key);
    } else {
        // With three lines in out_count, the incoming list may grow only to kIncomingSlots - 3.
        // Beyond that nothing is stored and the sender gets ":rej".
        if (count + 1 > kIncomingSlots - st.transmit.out_count) {
            answer = ":rej" + number;
        } else {
            m.in_count = count + 1;
            m.incoming[m.in_count] = text;
            // The slot may still hold the count of an earlier message, so it has to start again at
            // zero.
            m.duplicates[m.in_count] = 0;
            show_messages_screen(st, pf);
            if (st.settings.dx_cluster == 0) {
                append_beacon_log(st, log_copy(text));
                if (st.settings.morse_announce) {
                    const StationTables& t = st.tables;
                    const std::string& newest =
                        t.beacon_log[std::clamp(static_cast<int>(t.beacon_log_count), 0,
                                                kBeaconLogSlots - 1)];
                    show_traffic_line(st, pf, 6, newest);
                    send_morse(st, pf, newest);
                }
            }
        }
        // Sounds for a rejected line as well as a stored one, but not for a duplicate.
        if (!quiet(st)) pf.speaker.sound(1000, 3);
    }
    // Duplicates are answered again, since a sender that missed the first answer would keep
    // repeating. A line without a number gets a bare ":ack".
    if (st.mode != -1) send_line(st, pf, sender + answer);
    return disposition;
}

void acknowledgement_received(Station& st, Platform& pf, const std::string& sender,
                              const std::string& number) {
    TransmitState& tx = st.transmit;
    const int count = std::clamp(tx.out_count, 0, TransmitState::kOutSlots);
    const std::string_view who = left_view(sender, kAddressee);
    int acked = 0;
    for (int q = 1; q <= count && acked == 0; ++q) {
        const std::string& line = tx.out_lines[q];
        // The mark "*ACK* " written at column 10 leaves "* " in columns 14-15, which is how a
        // finished line is recognised here. A repeated acknowledgement therefore does not match
        // the same line twice. An empty number matches nothing.
        if (left_view(line, kAddressee) == who && !number.empty() && right_view(line, 1) == number &&
            mid_view(line, 14, 2) != "* ")
            acked = q;
    }
    if (acked == 0) return;
    set_mid(tx.out_lines[acked], 10, "*ACK* ");
    show_messages_screen(st, pf);
    if (!quiet(st)) pf.speaker.sound(500, 2);
    // Only the first later line to the same station is brought forward. Its retry time is put one
    // second into the past and its interval set to 8 before message_pass runs, so both must be
    // written first.
    for (int q = acked + 1; q <= count; ++q) {
        if (left_view(tx.out_lines[q], kAddressee) != who) continue;
        tx.retry_time[q] = static_cast<float>(pf.clock.now() - 1);
        tx.retry_interval[q] = 8;
        message_pass(st, pf, "");
        break;
    }
}

}  // namespace qeva
