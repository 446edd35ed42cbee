/*
 * Shows the operator's messages, the bulletins and the mail, and removes old message lines and
 * bulletins. Messages are stacked upwards from the bottom of the screen, outgoing above incoming,
 * with row numbers worked out from both counts each time. The removing functions change the stored
 * lines or count first and then redraw the screen. On a CGA display the message page is not
 * cleared, so lines are drawn over the current screen.
 */
#include "screens/message_screens.h"

#include <algorithm>

#include "core/prompt.h"
#include "core/received_text.h"
#include "core/station.h"
#include "decode/mail_ring.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kFrameColour = 13;
constexpr int kTitleColour = 14;
constexpr int kFirstLineRow = 3;  // rows above belong to the title
constexpr int kBulletinRows = 22;

// At least 3 rows are assumed, so the layout sums do not start from a zero or negative row count.
int rows(const Station& st) { return std::max(st.loop.screen_rows, 3); }
bool cga(const Station& st) { return st.loop.display_type == "CGA"; }

// A message line without the "{" and number at its end.
std::string without_number(const std::string& line) {
    // Only a single character after the brace is recognised: "Hello{7" becomes "Hello", while
    // "Hello{12" stays whole.
    const int n = length(line);
    return n >= 2 && at(line, n - 1) == '{' ? left(line, n - 2) : line;
}

void title_box(Platform& pf, int row, int first_col, int last_col, int colour) {
    Screen& s = pf.screen;
    // Text columns count from 1 and are 8 pixels wide: columns 52 to 73 span pixels 408 to 583.
    s.box(8 * (first_col - 1), s.row_top(row) , 8 * last_col - 1, s.row_bottom(row), colour);
}

void messages_page(Station& st, Platform& pf) {
    Screen& s = pf.screen;
    const int fg = st.settings.fg_colour;
    s.clear();
    st.screen_name = "MSGS";
    s.box(0, 0, Screen::kWidth - 1, s.row_bottom(2) + 2, kTitleColour);
    s.print_at(2, 4, " ALL MESSAGES TO/FROM YOU ", fg);
    s.print_at(4, 1, " You may have a max of 10 outgoing  or 23 incoming lines until the screen fills.",
               fg);
    s.print_at(5, 1, " Then msgs will be REJected.   Use E to erase your lines or  K to kill old msgs.",
               fg);
    s.print_at(6, 1, " For minimum QRM,  please choose the minimum  UNPROTO  path for real time chats.",
               fg);
}

}  // namespace

void show_messages_screen(Station& st, Platform& pf) {
    Screen& s = pf.screen;
    const int fg = st.settings.fg_colour;
    // The whole page is drawn afresh, so that no frame or line of an earlier state stays behind.
    if (!cga(st)) messages_page(st, pf);
    const TransmitState& tx = st.transmit;
    const MessagesState& m = st.messages;
    const int outs = std::clamp(tx.out_count, 0, TransmitState::kOutSlots);
    const int ins = std::clamp(m.in_count, 0, kIncomingSlots);
    const int r = rows(st);

    // The last incoming line stands on row r - 2. With 25 rows, 3 incoming and 2 outgoing lines,
    // the outgoing ones take rows 19 and 20 and the incoming ones 21 to 23.
    const int out_top = r - 1 - ins - outs;
    for (int q = 1; q <= outs; ++q) {
        const int row = out_top + q - 1;
        // When the stack is too tall, its top lines are left out, which keeps the title rows free.
        if (row >= kFirstLineRow)
            s.print_at(row, 1, shown_text(st.tnc, "To " + pad(without_number(tx.out_lines[q]), 77)),
                       fg);
    }
    // This name can remain only on a CGA display, since messages_page sets "MSGS" otherwise. Just
    // the outgoing lines and a frame are drawn then, without incoming lines or sound.
    if (st.screen_name == "VIEW") {
        frame_row(st, pf, r - 2, kFrameColour);
        return;
    }
    const int in_top = r - 1 - ins;
    if (in_top - 1 >= kFirstLineRow - 1 && ins > 0) {
        const int y = s.row_top(std::max(in_top, kFirstLineRow)) - 1;
        s.line(0, y, Screen::kWidth - 1, y, kFrameColour);
    }
    for (int i = 1; i <= ins; ++i) {
        const int row = in_top + i - 1;
        if (row >= kFirstLineRow)
            s.print_at(row, 1, shown_text(st.tnc, "Fm " + pad(without_number(m.incoming[i]), 77)),
                       fg);
    }
    if (outs > 0) {
        const int top = std::max(out_top, kFirstLineRow);
        const int bottom = out_top + outs - 1;
        // The box encloses only the visible part of the outgoing block; if all of it lies above
        // row 3, no box is drawn.
        if (bottom >= top) s.box(0, s.row_top(top), Screen::kWidth - 1, s.row_bottom(bottom), kFrameColour);
    }
    if (st.settings.quiet == 0) pf.speaker.sound(1000, 3);
}

void kill_oldest_message_line(Station& st, Platform& pf) {
    // On a CGA display the messages share the current screen, so its name is not checked there.
    if (st.screen_name != "MSGS" && !cga(st)) return;
    MessagesState& m = st.messages;
    const int old = std::clamp(m.in_count, 0, kIncomingSlots);
    if (old == 0) return;
    // This is the top row of the stack, taken before the count drops. The shorter stack starts one
    // row lower, and without a page clear the old top line would remain: 25 rows with 3 incoming
    // and 2 outgoing lines free row 19.
    const int freed = rows(st) - 1 - old - std::clamp(st.transmit.out_count, 0, TransmitState::kOutSlots);
    for (int i = 1; i < old; ++i) {
        m.incoming[i] = m.incoming[i + 1];
        m.duplicates[i] = m.duplicates[i + 1];
    }
    m.incoming[old].clear();
    m.duplicates[old] = 0;
    m.in_count = old - 1;
    if (freed >= kFirstLineRow) pf.screen.print_at(freed, 1, space(80), st.settings.fg_colour);
    show_messages_screen(st, pf);
}

void show_bulletins_screen(Station& st, Platform& pf) {
    Screen& s = pf.screen;
    const int fg = st.settings.fg_colour;
    const MessagesState& m = st.messages;
    s.clear();
    st.screen_name = "BLTNS";
    s.box(0, 0, Screen::kWidth - 1, s.row_bottom(2) + 2, kTitleColour);
    s.print_at(2, 3, " BULLETINS OF GENERAL INTEREST  ", fg);
    s.print_at(2, 52, " alt-E to ERASE Bltns ", fg);
    title_box(pf, 2, 52, 52 + 21, kFrameColour);
    const int count = std::clamp(m.bulletin_count, 0, kBulletinSlots);
    const int r = rows(st);
    int row = 4;
    int blanks = 0;
    for (int i = 1; i <= count; ++i) {
        // A blank row between senders, while the list still fits its 22 rows.
        if (i > 1 && left_view(m.bulletins[i], 4) != left_view(m.bulletins[i - 1], 4) &&
            (r >= 43 || count + blanks + 1 <= kBulletinRows)) {
            ++blanks;
            ++row;
        }
        if (row <= r) s.print_at(row, 1, shown_text(st.tnc, left(m.bulletins[i], 80)), fg);
        ++row;
    }
    st.ui.new_bulletin = false;
}

void erase_bulletins(Station& st, Platform& pf) {
    if (st.screen_name != "BLTNS") return;
    // Only the count is reset; the old texts stay in their slots but are no longer listed.
    st.messages.bulletin_count = 0;
    show_bulletins_screen(st, pf);
}

void show_mail_screen(Station& st, Platform& pf) {
    Screen& s = pf.screen;
    const int fg = st.settings.fg_colour;
    const MessagesState& m = st.messages;
    s.clear();
    st.screen_name = "MAIL";
    const int newest = std::clamp(m.mail_newest, 0, kMailSlots);
    for (int n = 1; n <= kMailSlots; ++n) {
        // The slots form a ring, and the one after the newest comes first, so the newest ends up
        // on the bottom row. If there were 10 slots and the newest were 4, the order would be 5 to
        // 10, then 1 to 4.
        const int slot = (newest + n - 1) % kMailSlots + 1;
        s.print_at(n, 1, shown_text(st.tnc, left(rtrim(m.mail[slot]), 80)), fg);
    }
    // The notice follows the lines because clearing the screen or printing a mail row could
    // otherwise remove it.
    show_mail_notice(st, pf);
}

}  // namespace qeva
