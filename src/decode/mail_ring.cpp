/*
 * Keeps messages between other stations in a ring of fixed-width lines and draws new ones while
 * the "MAIL" screen is up. A message passes the acknowledgement and repeat tests before the ring
 * index moves, so skipped traffic overwrites nothing.
 */
#include "decode/mail_ring.h"

#include <algorithm>

#include "core/received_text.h"
#include "core/station.h"
#include "core/status_field.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kHeader = 11;
constexpr int kText = 71;
constexpr int kCompared = 68;
constexpr int kMailRow = 24;
constexpr int kNoticeColour = 13;

}  // namespace

std::string mail_line(const std::string& line, int colon, const std::string& sender,
                      const std::string& addressee) {
    const std::string call = rtrim(sender);
    // A six-character sender and ">" leave four columns, so "QQ7GGG-9" shrinks to "GG-9". The max
    // keeps the count from going negative for a sender longer than ten.
    const std::string header =
        pad(call + ">" + right(addressee, std::max(0, 10 - length(call))), kHeader);
    return pad(header + mid(line, colon + 10, kText), kMailLine);
}

void store_mail(Station& st, Platform& pf, const std::string& line, int colon,
                const std::string& sender, const std::string& addressee) {
    if (ucase(mid(line, colon + 10, 4)) == ":ACK") return;
    // Mail lines are compared without their trailing blanks, so a repeat that carries some is
    // still a repeat.
    const std::string_view text = rtrim_view(mid_view(line, colon + 10, kCompared));
    MessagesState& m = st.messages;
    // Text starts at column 12, behind the header, so the same words from another sender also
    // count as a repeat. Empty slots are passed over, or a blank text would match them.
    for (int i = 1; i <= kMailSlots; ++i)
        if (!m.mail[i].empty() && mid_view(rtrim_view(m.mail[i]), 12, kCompared) == text) return;
    // Slots run from 1; an index of 0 or one at the end goes to 1, and mail_newest then names the
    // line just written.
    m.mail_newest = m.mail_newest >= kMailSlots || m.mail_newest < 1 ? 1 : m.mail_newest + 1;
    m.mail[m.mail_newest] = mail_line(line, colon, sender, addressee);
    if (st.screen_name == "MAIL") {
        pf.screen.print_at(kMailRow, 1, shown_text(st.tnc, m.mail[m.mail_newest]),
                           st.settings.fg_colour);
        show_mail_notice(st, pf);
    }
}

void show_mail_notice(Station& st, Platform& pf) {
    show_whole_in_status_field(
        st, pf, "          READING THE MAIL ...    (QEVA processing continues)", kNoticeColour);
    if (st.loop.screen_rows == 43) {
        Screen& s = pf.screen;
        s.box(0, 0, Screen::kWidth - 1, s.row_bottom(st.loop.screen_rows), kNoticeColour);
    }
}

}  // namespace qeva
