/*
 * Prints the label beside a map symbol: the call sign from the record's first nine characters, or
 * for symbol "m" the text between braces. Symbol, range, last command and position are tested
 * before the pixel point becomes a text row and column.
 */
#include "maps/call_text.h"

#include <cmath>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

bool text_ruled_out(const Station& st, char symbol, bool mark, double age) {
    const double r = st.maps.range;
    const std::string& last = st.ui.last_command;
    if (symbol == 'q' && r < 128) return true;
    if (symbol == '?' && r < 8) return true;
    if ((symbol == 'i' || symbol == 'c') && r < 512) return true;
    if (symbol == ' ') return true;
    if (last == "J" && age > 2) return true;
    if (last == "*" && !mark) return true;
    return false;
}

}  // namespace

void call_sign_text(Station& st, Platform& pf, const std::string& rec, double x, double y,
                    int colour, bool mark, double age) {
    const char symbol = at(rec, 44);
    std::string text = left(rec, 9);
    if (symbol == 'm') {
        if (st.maps.range > 32) return;
        const int open = instr(rec, "{");
        // Searched from behind the opening brace, so an earlier closing one cannot match.
        const int close = open > 0 ? instr(open + 1, rec, "}") : 0;
        text = close > 0 ? mid(rec, open + 1, close - open - 1) : "";
        x -= 16;
    }
    if (text_ruled_out(st, symbol, mark, age)) return;
    Screen& sc = pf.screen;
    const double h = sc.cell_height();
    if (!(h < y && y < h * (sc.text_rows() - 1) && 8 < x && x < 616)) return;
    const int row = static_cast<int>(std::lround((y + 1) / h));
    const int col = static_cast<int>(std::lround(x / 8 + 3));
    // Cuts the text at the right edge: at x 600 it starts in column 78 and has room for 2
    // characters.
    text = left(rtrim(text), static_cast<int>(std::lround((616 - x) / 8)));
    if (!text.empty()) sc.print_at(row, col, text, colour);
}

}  // namespace qeva
