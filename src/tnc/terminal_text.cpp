/*
 * Prints a device's byte stream at the screen's cursor: write sorts the bytes, new_line moves the
 * cursor down, and scroll_text_up makes room once the cursor would pass the last row.
 */
#include "tnc/terminal_text.h"

#include <string>

#include "platform/screen.h"

namespace qeva {

void scroll_text_up(Screen& screen, int first, int last) {
    const int page = screen.draw_page();
    // Rows are copied from the top down, so a row is read before it is overwritten.
    for (int row = first; row < last; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const char c = screen.text_at(page, row + 1, col);
            const int colour = screen.text_colour_at(page, row + 1, col);
            screen.print_at(row, col, std::string(1, c), colour);
        }
    }
    screen.clear_row(last);
}

void TerminalPrinter::new_line() {
    int row = screen_.cursor_row() + 1;
    if (row > last_row_) {
        scroll_text_up(screen_, 1, last_row_);
        row = last_row_;
    }
    screen_.locate(row, 1);
}

void TerminalPrinter::write(std::string_view bytes) {
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // The flag outlives the call, so a CR ending one write and an LF starting the next still
        // make one line.
        const bool was_cr = after_cr_;
        after_cr_ = false;
        if (c == '\r') {
            new_line();
            after_cr_ = true;
        } else if (c == '\n') {
            if (!was_cr) new_line();
        } else if (c == 8) {
            if (screen_.cursor_col() > 1) screen_.locate(screen_.cursor_row(), screen_.cursor_col() - 1);
        } else if (c >= 32 || c == 7) {
            if (c == 7) continue;
            if (screen_.cursor_col() > 80) new_line();
            screen_.print(std::string_view(&ch, 1), colour_);
        }
    }
}

}  // namespace qeva
