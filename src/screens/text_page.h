// The text page that help and file texts are printed on: clearing it, and lines printed one
// below the other with the rows scrolling up once the last row is reached.
#pragma once
#include <string_view>

namespace qeva {

struct Station;
struct Platform;
class Screen;

// Clears the text page. With a second page the map page is left as it is, so the map can come
// back without a redraw; with one page the map is gone.
void clear_text_page(Station& st, Platform& pf);

// Prints lines from the text cursor's row downwards; a line longer than 80 columns goes on over
// the next rows, tabs go to the next multiple of 8. Past the last row the rows above scroll up.
class TextLines {
public:
    TextLines(Screen& screen, int last_row, int colour);
    void line(std::string_view text);

private:
    void row_text(std::string_view text);
    Screen& screen_;
    int last_row_;
    int colour_;
    int next_row_;
};

}  // namespace qeva
