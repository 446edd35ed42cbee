// Text that scrolls like a terminal's over the station's screen: rows moving up, and a printer
// that follows carriage returns, line feeds and backspaces in a stream of device output.
#pragma once
#include <string_view>

namespace qeva {

class Screen;

// Moves the text of rows first+1..last up by one row and blanks row last.
void scroll_text_up(Screen& screen, int first, int last);

class TerminalPrinter {
public:
    // Output goes to rows 1..last_row; below that the rows scroll.
    TerminalPrinter(Screen& screen, int last_row, int colour)
        : screen_(screen), last_row_(last_row), colour_(colour) {}
    void write(std::string_view bytes);
    void new_line();

private:
    Screen& screen_;
    int last_row_;
    int colour_;
    bool after_cr_ = false;
};

}  // namespace qeva
