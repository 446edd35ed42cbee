/*
 * Turns a raised error into a row 1 message and a verdict for guarded, and puts up the report that
 * ends the program. handle_error counts the error, prints through say and returns Retry, Next or
 * Fatal; on Fatal, guarded calls fatal_error, which throws FatalError after its wait. say records
 * the time, text and column of a row 1 message in the loop state, and row1_error_shown and
 * keep_row1_error work from that record. The line for a fatal end goes into fatal_pending before
 * the waiting starts.
 */
#include "core/error_handler.h"

#include <algorithm>
#include <string>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

std::string activity_label(const LoopState& lp) {
    if (lp.activity != kSymbolActivity) return lp.activity;
    return lp.activity + std::string(1, lp.activity_symbol) + "  CSE,SPD=" +
           number_text(lp.activity_course) + number_text(lp.activity_speed);
}

namespace {

// Prints at the cursor; a message too long for the rest of the row starts further left so
// that it is seen whole. A message that names what is wrong (a file) is kept readable on row 1
// for a while; the notices of a step that is retried are not.
void say(Station& st, Platform& pf, const std::string& text, bool keep = false) {
    Screen& s = pf.screen;
    // The status line holds its countdowns back while this shows (see the status line).
    const bool row1 = s.cursor_row() == 1;
    // Counts the cursor's own column: from column 52 there is room for 29 characters, so the 37 of
    // the subdirectories message start at column 44 and end at 80.
    int room = 81 - s.cursor_col();
    if (length(text) > room) s.locate(s.cursor_row(), std::max(1, 81 - length(text)));
    if (row1) {
        st.loop.row1_error_time = pf.clock.now();
        // A message not to be kept stores an empty text, which also stops keep_row1_error from
        // putting an older one back.
        st.loop.row1_error_text = keep ? left(text, 80) : std::string();
        // Read after any move and before printing, so it is the column where the text starts.
        st.loop.row1_error_col = s.cursor_col();
    }
    s.print(text, st.settings.fg_colour);
}

// Keys and labels may hold control characters (extended keys start with NUL).
std::string printable(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = '.';
    return out;
}

void wait_for_enter(Station& st, Platform& pf) {
    const double start = pf.clock.now();
    const double limit = st.loop.fatal_wait_limit;
    while (!pf.quit_requested) {
        if (pf.keyboard.inkey() == "\r") return;
        double waited = seconds_since(pf.clock.now(), start);
        if (limit > 0 && waited >= limit) return;
        // Sleeps half a second at most so that Enter and a stop request are noticed, and less near
        // the limit: with 0.2 seconds left it idles 0.2.
        pf.clock.idle(limit > 0 ? std::min(0.5, limit - waited) : 0.5);
    }
}

}  // namespace

void report_on_top_row(Station& st, Platform& pf, const std::string& text) {
    // Left of the status field, where the port and TNC progress messages keep arriving.
    constexpr int kStatusField = 60;
    // A 20-character text starts at column 40 and ends at 59; one of 5 characters would start at
    // 55 and is held at 52.
    pf.screen.locate(1, std::clamp(kStatusField - length(text), 1, 52));
    say(st, pf, text);
}

bool row1_error_shown(const LoopState& lp, double now) {
    return lp.row1_error_time >= 0 && seconds_since(now, lp.row1_error_time) < kRow1ErrorReadTime;
}

// Reprints the whole message at the first character that differs on the draw page. The recorded
// time is left alone, so restoring a message does not lengthen its 15 seconds.
void keep_row1_error(Station& st, Platform& pf) {
    const LoopState& lp = st.loop;
    if (lp.row1_error_text.empty() || !row1_error_shown(lp, pf.clock.now())) return;
    Screen& s = pf.screen;
    const int page = s.draw_page();
    for (int i = 1; i <= length(lp.row1_error_text); ++i) {
        if (s.text_at(page, 1, lp.row1_error_col + i - 1) != at(lp.row1_error_text, i)) {
            s.print_at(1, lp.row1_error_col, lp.row1_error_text, st.settings.fg_colour);
            return;
        }
    }
}

Resume handle_error(Station& st, Platform& pf, const QevaError& e) {
    const ErrorCode code = e.code();
    st.loop.last_error = e.number();
    ++st.loop.error_count;
    pf.screen.locate(1, 52);

    // These two cases return before the tones below, so a step that is retried makes no sound.
    switch (code) {
        case ErrorCode::DeviceIO:
            say(st, pf, "  I/O-glitch-");
            return Resume::Retry;
        case ErrorCode::CommBufferOverflow:
            if (st.settings.gps_on_sensor == 0) say(st, pf, " Comm-buffer-overflow");
            if (st.loop.activity == "TNCcomms") {
                // With the label cleared, a further overflow is retried unless the label has been
                // set again.
                st.loop.activity.clear();
                return Resume::Next;
            }
            return Resume::Retry;
        default:
            break;
    }

    if (st.settings.quiet == 0) {
        pf.speaker.sound(800, 3);
        pf.speaker.sound(400, 3);
    }
    // Files are opened and closed within each operation, so there is nothing left open to close.
    switch (code) {
        case ErrorCode::FileNotFound:
            say(st, pf, st.loop.current_file + "-NotFound", true);
            return Resume::Next;
        case ErrorCode::BadFileNumber:
            say(st, pf, st.loop.current_file + "-Bad#", true);
            return Resume::Next;
        case ErrorCode::BadFileName:
            say(st, pf, st.loop.current_file + "-BadName", true);
            return Resume::Next;
        case ErrorCode::InputPastEnd:
            // Skipped without a message, though the tones have sounded.
            return Resume::Next;
        case ErrorCode::PathNotFound:
            say(st, pf, "ERROR! Check your QEVA SUBDIRECTORIES", true);
            return Resume::Next;
        case ErrorCode::SyntaxInData:
            say(st, pf, "SYNTAX-error");
            return Resume::Fatal;
        default:
            return Resume::Fatal;
    }
}

void fatal_error(Station& st, Platform& pf, int code) {
    Screen& s = pf.screen;
    const int colour = st.settings.fg_colour;
    // Taken before the prints below move the cursor.
    const std::string where = number_text(s.pen_x()) + number_text(s.pen_y()) +
                              number_text(s.cursor_row()) + number_text(s.cursor_col());
    say(st, pf, "***");
    if (code == static_cast<int>(ErrorCode::OutOfMemory)) {
        s.print_at(3, 1, "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...", colour);
    } else {
        const StationTables& t = st.tables;
        s.print_at(3, 1, "LM,PM:" + number_text(t.heard_count) + number_text(t.count), colour);
        s.print_at(4, 1,
                   "a,I,J,K,fdx,LDx:" + number_text(t.current) + number_text(t.heard_current) +
                       number_text(t.hooked) + number_text(t.alarm) + number_text(t.tracked) +
                       number_text(t.pending_own),
                   colour);
        s.print_at(5, 1, "X,Y,X1,Y1" + where, colour);
        s.print_at(6, 1, "A$ " + printable(st.loop.key_line), colour);
        s.print_at(7, 1, "c$ " + printable(st.ui.last_command), colour);
        s.print_at(8, 1, "ES$ " + printable(activity_label(st.loop)), colour);
    }
    s.print_at(10, 1,
               "OOOPS! ERR number " + std::to_string(code) + "  Hit ENTER to return to DOS",
               colour);
    const FatalError end(code, "OOOPS! ERR number " + std::to_string(code) + " in " +
                                   (st.loop.activity.empty() ? "QEVA" : st.loop.activity),
                         st.loop.current_file);
    // Set before the wait, because the throw comes only after it.
    st.loop.fatal_pending = fatal_report(end);
    wait_for_enter(st, pf);
    throw end;
}

// Returns without throwing, so raising `end` is left to the caller. The keyboard is not read here,
// so Enter does not shorten the wait.
void hold_on_screen(Station& st, Platform& pf, double seconds, const FatalError& end) {
    st.loop.fatal_pending = fatal_report(end);
    const double start = pf.clock.now();
    while (!pf.quit_requested) {
        const double waited = seconds_since(pf.clock.now(), start);
        if (waited >= seconds) return;
        pf.clock.idle(std::min(0.5, seconds - waited));
    }
}

// Code 7 with neither message nor file gives "qeva: fatal error 7".
std::string fatal_report(const FatalError& e) {
    std::string line = "qeva: ";
    line += e.message().empty() ? "fatal error " + std::to_string(e.code()) : e.message();
    if (!e.file().empty()) line += " (file: " + e.file() + ")";
    return line;
}

}  // namespace qeva
