/*
 * Keeps outgoing lines in slots counted from 1, each with a retry time and interval, and decides
 * when a line is sent. Composing reserves the next slot before its prompts, then fills it and runs
 * a message pass, or gives it back. The pass reads its facts from the line itself: columns 1-9 are
 * the addressee, and "*ACK* " from column 10 marks it as done. Text, time and interval of a slot
 * belong together, so any move must cover all three arrays.
 */
#include "transmit/outgoing_messages.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/beacon_log_append.h"
#include "core/bulletin_list.h"
#include "core/prompt.h"
#include "core/station.h"
#include "core/status_field.h"
#include "platform/platform.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_control.h"
#include "transmit/message_hooks.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kAddressee = 9;
constexpr int kMaxText = 67;
constexpr int kShortText = 6;      // shorter texts get four blanks
constexpr float kFirstInterval = 8;
constexpr double kPassHorizon = 750;
constexpr int kComposeRoom = 21;   // incoming plus outgoing lines when composing
constexpr int kFrameColour = 13;

// Clamped because the result indexes the slot arrays.
int out_count(const Station& st) {
    return std::clamp(st.transmit.out_count, 0, TransmitState::kOutSlots);
}

bool acknowledged(const std::string& line) { return ucase(mid(line, 10, 6)) == "*ACK* "; }
bool bulletin(const std::string& line) { return left_view(line, 3) == "BLN"; }

int rows(const Station& st) { return std::max(st.loop.screen_rows, 3); }

// The compose prompts: the text on the prompt row, framed as the messages screen frames the
// outgoing lines; then the answer typed from the column. Nothing on Esc.
std::optional<std::string> compose_prompt(Station& st, Platform& pf, const std::string& text,
                                          int col) {
    const int r = rows(st) - 2;
    pf.screen.print_at(r, 1, pad(text, 80), st.settings.fg_colour);
    frame_row(st, pf, r, kFrameColour);
    if (st.settings.quiet == 0) pf.speaker.sound(1000, 3);
    return read_answer_at(st, pf, col);
}

// The addressee the "To:" prompt offers.
std::string default_addressee(Station& st) {
    StationTables& t = st.tables;
    const TransmitState& tx = st.transmit;
    const MessagesState& m = st.messages;
    std::string to;
    // A hooked station comes first and is used up here, so the next message does not offer it
    // again.
    if (t.hooked >= 0 && t.hooked < kStationSlots) {
        to = left(t.stations[static_cast<int>(t.hooked)], kAddressee);
        t.hooked = -1;
    } else if (out_count(st) > 1) {
        // The message being composed already counts as a line, so the one before it sits at
        // out_count - 1.
        to = left(tx.out_lines[out_count(st) - 1], kAddressee);
    } else if (m.in_count > 0 && m.in_count <= kIncomingSlots) {
        to = left(m.incoming[m.in_count], kAddressee);
    }
    // The next bulletin is offered: "BLN3" becomes "BLN4", and "BLN9" is followed by "BLN0".
    if (left(to, 3) == "BLN") {
        char c = static_cast<char>(at(to, 4) + 1);
        if (c > '9') c = '0';
        set_mid(to, 4, std::string(1, c));
    }
    return to;
}

void give_slot_up(Station& st) { st.transmit.out_count = std::max(out_count(st) - 1, 0); }

}  // namespace

void compose_message(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    bool room = true;
    // With the slots nearly full only an acknowledged line may make way; without one the message
    // is refused.
    if (out_count(st) >= TransmitState::kOutSlots - 1) room = erase_line(st, pf, true);
    if (!room || st.messages.in_count + out_count(st) > kComposeRoom) {
        beep(st, pf);
        show_whole_in_status_field(st, pf, " *** Outgoing MSG buffer full!   ", 12);
        return;
    }
    // Each branch below must fill this slot or call give_slot_up, or an empty line would stay in
    // the queue.
    const int slot = out_count(st) + 1;
    tx.out_count = slot;
    tx.out_lines[slot].clear();
    show_messages_screen(st, pf);

    const std::string offered = default_addressee(st);
    const std::optional<std::string> typed =
        compose_prompt(st, pf, "To:" + offered + space(68), 4);
    std::optional<std::string> text;
    std::string to = pad(offered, kAddressee);
    if (typed) {
        const std::string answer = left(*typed, 1) == " " ? mid(*typed, 2) : *typed;
        // Padded and cut to exactly nine columns, because the pass and the "LOG" test compare the
        // whole field: "qq2bbb" becomes "QQ2BBB   ". An empty answer keeps the offered addressee.
        if (!answer.empty()) to = left(pad(ucase(answer), kAddressee), kAddressee);
        text = compose_prompt(st, pf, "Entr MsgText:           ", 14);
    }
    clear_input_prompt(st, pf);

    if (!text || text->empty() || trim(to).empty()) {
        // Esc, no text or no one to send it to: nothing is queued.
        give_slot_up(st);
    } else if (to == "LOG      ") {
        append_beacon_log(st, ">" + to + ":" + *text);
        give_slot_up(st);
    } else if (st.mode == -1 && left(to, 3) != "BLN") {
        give_slot_up(st);
    } else {
        std::string body = *text;
        if (length(body) < kShortText) body += space(4);
        // The number runs from 1 to 9 and starts over, so it stays one digit and the longest line
        // has 9 + 1 + 67 + 1 + 1 = 79 characters.
        tx.line_number = tx.line_number >= 9 || tx.line_number < 1 ? 1 : tx.line_number + 1;
        tx.out_lines[slot] = to + ":" + left(body, kMaxText) + "{" + std::to_string(tx.line_number);
        // One second in the past makes the line due in the pass below; it still waits behind an
        // earlier unacknowledged line to the same addressee.
        tx.retry_time[slot] = static_cast<float>(pf.clock.now() - 1);
        tx.retry_interval[slot] = kFirstInterval;
        message_pass(st, pf, "");
        if (st.settings.dx_cluster == 0) append_beacon_log(st, ">" + tx.out_lines[slot]);
    }
    show_messages_screen(st, pf);
}

void message_pass(Station& st, Platform& pf, const std::string& selection) {
    TransmitState& tx = st.transmit;
    if (!st.settings.transmit && !tx.manual) return;
    const double now = pf.clock.now();
    // Both values are worked out afresh from the lines; with none waiting, the next time stays 750
    // seconds ahead.
    tx.next_message_time = static_cast<float>(now + kPassHorizon);
    tx.messages_pending = false;
    std::vector<std::string> handled;
    const int count = out_count(st);
    for (int q = 1; q <= count; ++q) {
        const std::string line = tx.out_lines[q];
        if (acknowledged(line)) continue;
        const std::string to = left(line, kAddressee);
        if (std::find(handled.begin(), handled.end(), to) != handled.end()) continue;
        tx.messages_pending = true;
        if (tx.retry_time[q] > now && tx.retry_time[q] < tx.next_message_time)
            tx.next_message_time = tx.retry_time[q];
        bool due = tx.retry_time[q] <= now || tx.manual;
        // The selection narrows a manual pass too, which otherwise treats every line it considers
        // as due.
        if (selection == "M" && bulletin(line)) due = false;
        if (selection == "U" && !bulletin(line)) due = false;
        if (due) {
            send_line(st, pf, line);
            path_warnings(st, pf);
            if (!tx.manual) {
                // The interval grows from 8 to 14, 23 and 36.5 seconds until max_period caps it; a
                // manual send leaves the schedule alone.
                tx.retry_interval[q] =
                    std::min(1.5f * tx.retry_interval[q] + 2, st.settings.max_period);
                tx.retry_time[q] = static_cast<float>(now + tx.retry_interval[q]);
                tx.next_message_time = static_cast<float>(now + tx.retry_interval[q]);
            }
        }
        if (bulletin(line)) store_bulletin(st, line, 0, left(st.tables.stations[0], 10), left(line, 4));
        // Noted even when the line was not due, so a later line to the same addressee cannot
        // overtake it.
        handled.push_back(to);
    }
}

void outgoing_midnight_reset(Station& st) {
    TransmitState& tx = st.transmit;
    // The clock starts again from 0, so the old times would lie up to a day ahead. Setting unused
    // slots does no harm, since composing sets both values anew.
    for (int q = 1; q <= TransmitState::kOutSlots; ++q) tx.retry_time[q] = tx.retry_interval[q];
}

void outgoing_bring_forward(Station& st, double after, double time_unit) {
    TransmitState& tx = st.transmit;
    const int count = out_count(st);
    for (int q = 1; q <= count; ++q)
        if (tx.retry_time[q] > after) tx.retry_time[q] = static_cast<float>(after + 2 * q * time_unit);
}

void erase_message_line(Station& st, Platform& pf) {
    if (st.screen_name != "MSGS" && st.loop.display_type != "CGA") return;
    erase_line(st, pf, false);
}

bool erase_line(Station& st, Platform& pf, bool compose_only) {
    TransmitState& tx = st.transmit;
    const int count = out_count(st);
    int gone = 0;
    for (int q = 1; q <= count && gone == 0; ++q)
        if (acknowledged(tx.out_lines[q])) gone = q;
    if (gone > 0) {
        delete_outgoing_line(st, pf, gone);
    } else if (!compose_only && count > 0) {
        for (int q = 1; q <= count && gone == 0; ++q)
            if (!bulletin(tx.out_lines[q])) gone = q;
        if (gone > 0) {
            delete_outgoing_line(st, pf, gone);
        } else {
            // Only bulletins are left: the first goes and the next one starts its schedule anew.
            gone = 1;
            delete_outgoing_line(st, pf, 1);
            // The following bulletin has moved into slot 1; if there was none, the count is 0 and
            // the pass finds nothing.
            tx.retry_time[1] = static_cast<float>(pf.clock.now());
            tx.retry_interval[1] = kFirstInterval;
            message_pass(st, pf, "");
        }
    }
    if (!compose_only) show_messages_screen(st, pf);
    return gone > 0;
}

void delete_outgoing_line(Station& st, Platform& pf, int n) {
    TransmitState& tx = st.transmit;
    const int count = out_count(st);
    if (n < 1 || n > count) return;
    // The row the block of lines no longer reaches on the messages screen.
    const int freed = rows(st) - 1 - st.messages.in_count - count;
    for (int q = n; q < count; ++q) {
        tx.out_lines[q] = tx.out_lines[q + 1];
        tx.retry_time[q] = tx.retry_time[q + 1];
        tx.retry_interval[q] = tx.retry_interval[q + 1];
    }
    tx.out_lines[count].clear();
    tx.out_count = count - 1;
    // The row was worked out from the old count: 25 rows with 3 incoming and 2 outgoing lines free
    // row 19. Rows 1 and 2 are left alone.
    if ((st.screen_name == "MSGS" || st.loop.display_type == "CGA") && freed >= 3)
        pf.screen.print_at(freed, 1, space(80), st.settings.fg_colour);
}

}  // namespace qeva
