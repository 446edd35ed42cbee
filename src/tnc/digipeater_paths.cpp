/*
 * Lets the operator read, change, save and pick the digipeater path the TNC puts on unproto
 * packets, and pages through the headers heard. The path in use is kept in st.settings.unproto,
 * filled either from the TNC's answer to "UN" or straight from a saved entry. Path changes go to
 * the TNC in command mode, so those dialogues enter it first and finish with "conv". Saved entries
 * are fixed-width text whose first two characters are the name, with "*" marking a free slot. The
 * heard list shares its stored offset with the paging keys.
 */
#include "tnc/digipeater_paths.h"

#include <algorithm>

#include "core/prompt.h"
#include "core/station.h"
#include "core/status_rows.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_reply.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kSavedPaths = 12;
constexpr int kSavedPathWidth = 64;
// Step between pages; a page prints both its end rows, so it shows up to 17 entries and its last
// one comes back as the first of the next page.
constexpr int kPage = 16;
constexpr int kListFirstRow = 6;

// Pause 0.003 s for every character of a path the TNC is taking in.
void path_pause(Station& st, Platform& pf, const std::string& path) {
    for (int i = 0; i < length(path); ++i) pause(st, pf, 0.003);
}

// Page indicator over a table: the offset back to 0 when it lies outside, the end of the page,
// and "Pg n of m" when there is more than one page.
int page_indicator(Station& st, Platform& pf, int& offset, int last) {
    if (offset > last || offset < 0) offset = 0;
    const int end = std::min(offset + kPage, last);
    if (last > kPage) {
        // With last = 40 and offset = 16 this gives (16 + 14) / 16 + 1 = 2 and 40 / 16 + 1 = 3,
        // page 2 of 3.
        const std::string text = "Pg" + number_text((offset + 14) / kPage + 1) + " of" +
                                 number_text(last / kPage + 1) + " ";
        pf.screen.print_at(5, 71, text, st.settings.fg_colour);
    }
    st.screens.page_end = end;
    return end;
}

// The lower status row alone (transmit, uplinks, band, path ...), so that a notice on the row
// above it stays readable.
void lower_status_row(Station& st, Platform& pf) {
    const int r = st.loop.screen_rows - 1;
    pf.screen.print_at(r, 1, pad(status_row_texts(st).second, 80), st.settings.fg_colour);
    frame_row(st, pf, r, 12);
}

}  // namespace

std::string path_from_answer(const std::string& answer) {
    const int q = instr(4, ucase(answer), "QEVA");
    std::string path;
    // "QEVA VIA " is nine characters: in "UNPROTO QEVA VIA RELAY,WIDE" q is 9, so the copy starts
    // at column 18, the "R". The cast keeps bytes above 127 from comparing as negative and being
    // dropped.
    for (char c : rtrim(mid(answer, q + 9)))
        if (static_cast<unsigned char>(c) >= ' ' && c != '\x7f') path += c;
    return path;
}

std::string digipeater_line(const std::string& path_text) {
    const int p = instr(path_text, ">");
    if (p == 0) return "";
    // "*QQ2BBB>QEVA,RELAY" becomes "*QQ2BBB   >QEVA,RELAY"; 10 + 70 columns fill one 80-column
    // row.
    return pad(left(path_text, p - 1), 10) + rtrim(mid(path_text, p, 70));
}

std::string saved_paths_prompt(const std::string* entries, int count) {
    std::string text = "SELECT:  [List/Save/Del] or";
    for (int i = 0; i < count; ++i) {
        text += " " + pad(left(entries[i], 2), 2);
        if (i + 1 < count) text += ",";
    }
    return text;
}

void read_path(Station& st, Platform& pf) {
    // Input left from earlier must go before the command, or it could be taken for the answer. The
    // caller has already put the TNC in command mode.
    flush_tnc_input(st, pf);
    send_command(st, pf, "UN ");
    // The exchange holds the packets monitored meanwhile: a busy channel must not write a
    // packet into the path. A short line (the echo of the command, a prompt) gives way to the
    // next one.
    TncExchange exchange(st, pf);
    std::string answer = exchange.reply(1);
    if (length(answer) < 8) answer = exchange.reply(1);
    st.settings.unproto = path_from_answer(answer);
}

void unproto_path_command(Station& st, Platform& pf) {
    enter_command_mode(st, pf);
    show_status_rows(st, pf);
    read_path(st, pf);
    show_message(st, pf, " Current digipeater path is " + st.settings.unproto, 14);
    const std::string answer = ask(st, pf, "Enter a new path, or NONE? ");
    clear_input_prompt(st, pf);
    // An empty answer leaves the path alone but still runs the return to converse mode below.
    if (!answer.empty()) {
        if (ucase(answer) == "NONE") {
            send_command(st, pf, "UNPROTO QEVA");
        } else {
            send_command(st, pf, "UNPROTO QEVA VIA " + answer);
        }
        pause(st, pf, 0.2);
        path_pause(st, pf, answer);
        // Reading back stores what the TNC reports, not what was typed.
        read_path(st, pf);
    }
    pause(st, pf, 0.02);
    send_command(st, pf, "conv");
    show_status_rows(st, pf);
}

void saved_paths_command(Station& st, Platform& pf) {
    auto& saved = st.settings.saved_paths;
    std::string choice = ucase(trim(ask(st, pf, saved_paths_prompt(saved.data(), kSavedPaths))));
    clear_input_prompt(st, pf);

    if (choice == "D") {
        const std::string name = ucase(trim(ask(st, pf, " Delete which TWO letter path name?")));
        clear_input_prompt(st, pf);
        // Clears each slot with that name; the "*" in column 1 is what a later save looks for.
        for (std::string& e : saved)
            if (left(e, 2) == name) e = pad("*", kSavedPathWidth);
        choice = "L";
    } else if (choice == "S") {
        show_message(st, pf,
                     " Enter TWO letter path name followed by , and then DIGIPEATER LIST", 14);
        const std::string line = ucase(trim(ask(st, pf, "Path NAME and digipeaters? ")));
        clear_input_prompt(st, pf);
        // Two letters, a comma and at least two more characters; anything shorter saves nothing
        // and just shows the list.
        if (length(line) > 4) {
            int free_slot = kSavedPaths, match = 0;
            for (int i = 1; i <= kSavedPaths; ++i) {
                const std::string& e = saved[i - 1];
                // The last free slot seen wins: with 3 and 7 free, a new name goes to 7. With none
                // free the starting value 12 stands and the last entry is replaced.
                if (left(e, 1) == "*") free_slot = i;
                if (left(e, 2) == left(line, 2)) {
                    match = i;
                    break;
                }
            }
            // A matching name takes precedence over a free slot, so saving under an existing name
            // overwrites that entry instead of adding a second.
            saved[(match > 0 ? match : free_slot) - 1] = pad(line, kSavedPathWidth);
        }
        choice = "L";
    }

    if (choice == "L") {
        Screen& sc = pf.screen;
        sc.clear();
        st.screen_name = "DIGipath";
        sc.fill_box(0, 0, 639, static_cast<int>(2.3 * sc.cell_height()), 9);
        const int fg = st.settings.fg_colour;
        sc.print_at(2, 3, " DIGIPEATER PATHS SAVED ", fg);
        for (int i = 0; i < kSavedPaths; ++i) sc.print_at(4 + i, 1, left(saved[i], 80), fg);
        return;
    }
    if (choice.empty()) return;

    // A freed slot starts with "* ", which a trimmed choice cannot equal, so it is not selectable.
    const auto found = std::find_if(saved.begin(), saved.end(), [&](const std::string& e) {
        return left(e, 2) == choice;
    });
    if (found != saved.end()) {
        // Column 4 skips the name and its comma: "W2,WIDE,WIDE" gives "WIDE,WIDE".
        const std::string path = rtrim(mid(*found, 4));
        enter_command_mode(st, pf);
        pause(st, pf, 0.1);
        send_command(st, pf, "UNPROTO QEVA VIA " + path);
        pause(st, pf, 0.1);
        path_pause(st, pf, path);
        send_command(st, pf, "conv");
        // Set from the saved text without asking the TNC, and before the status row below is
        // redrawn.
        st.settings.unproto = path;
    } else {
        input_prompt(st, pf);
        pf.screen.print_at(st.loop.screen_rows - 2, 2,
                           "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.",
                           st.settings.fg_colour);
    }
    lower_status_row(st, pf);
}

void digipeater_list(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const int h = sc.cell_height();
    const bool dx = st.settings.dx_cluster != 0;
    sc.clear();
    st.screen_name = dx ? "DXmsgs" : "LSD";
    sc.fill_box(0, 0, 639, static_cast<int>(2.3 * h), 6);
    sc.locate(2, 5);
    if (dx) {
        sc.print(" DX Active MAIL MESSAGES accumulated  ", fg);
        sc.print_at(4, 1, "MSG     SIZE      TO        FROM  DATE   TIME  SUBJECT    ", fg);
    } else {
        sc.print(" DIGIPEATERS USED (raw packet headers) ", fg);
        sc.print_at(4, 1,
                    "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)",
                    fg);
    }
    sc.print_at(5, 1, repeat(80, '-'), fg);

    // Used as the last index, not a count, so it is held to the last slot of the table.
    const int last = std::clamp(static_cast<int>(st.tables.heard_count), 0, kHeardSlots - 1);
    // A reference, so a reset in page_indicator also corrects the stored offset.
    int& offset = st.screens.heard_offset;
    const int end = page_indicator(st, pf, offset, last);
    for (int i = offset; i <= end; ++i) {
        const std::string& path = st.tables.paths[i];
        sc.print_at(i - offset + kListFirstRow, 1,
                    dx ? rtrim(left(path, 80)) : digipeater_line(path), fg);
    }
    if (dx) return;
    lower_status_row(st, pf);
    if (st.loop.screen_rows == 43) sc.box(0, 0, 639, static_cast<int>(22.5 * h), 6);
}

void page_digipeater_list(Station& st, Platform& pf, int delta) {
    // May leave the table at either end; the redraw then starts at 0. With last = 40, going on
    // from 32 gives 48 and wraps to the first page.
    st.screens.heard_offset += delta;
    digipeater_list(st, pf);
}

}  // namespace qeva
