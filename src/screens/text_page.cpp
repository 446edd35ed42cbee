/*
 * Prepares the text page and prints lines on it in rows of 80 columns. A line has its tabs widened
 * first and is then cut into pieces, each of which takes one row and scrolls the page if there is
 * no room.
 */
#include "screens/text_page.h"

#include <algorithm>
#include <string>

#include "core/station.h"
#include "platform/platform.h"
#include "tnc/terminal_text.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kColumns = 80;

std::string expand_tabs(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            // At column offset 3 a tab adds 5 blanks; at 8 it adds a full 8.
            out.append(8 - out.size() % 8, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void clear_text_page(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    if (st.loop.second_page != 0) {
        // Page 0 is cleared while the page on display stays up, and is shown afterwards.
        sc.set_pages(0, sc.display_page());
        sc.clear();
        sc.set_pages(0, 0);
    } else {
        sc.clear();
        st.maps.map_valid = false;
    }
}

TextLines::TextLines(Screen& screen, int last_row, int colour)
    : screen_(screen),
      last_row_(std::clamp(last_row, 1, screen.text_rows())),
      colour_(colour),
      next_row_(screen.cursor_row()) {}

void TextLines::row_text(std::string_view text) {
    // Scrolling waits until another row is needed, so the last line printed can rest on the last
    // row.
    if (next_row_ > last_row_) {
        scroll_text_up(screen_, 1, last_row_);
        next_row_ = last_row_;
    }
    screen_.print_at(next_row_, 1, pad(text, kColumns), colour_);
    ++next_row_;
    screen_.locate(std::min(next_row_, last_row_), 1);
}

void TextLines::line(std::string_view text) {
    const std::string t = expand_tabs(text);
    int col = 1;
    // The test comes last so that an empty line still takes a row; exactly 80 characters take one
    // row, not two.
    do {
        row_text(mid(t, col, kColumns));
        col += kColumns;
    } while (col <= length(t));
}

}  // namespace qeva
