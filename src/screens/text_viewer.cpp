/*
 * Shows a text file a page at a time. The whole file is read into memory under limits first, so a
 * failed read returns before the screen is touched. After that one loop both prints lines and
 * polls the keyboard, and page_counter joins the two: lines go out until it reaches kPageLines,
 * and the scrolling keys lower it to let more through.
 */
#include "screens/text_viewer.h"

#include <algorithm>
#include <vector>

#include "core/bounded_read.h"
#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"
#include "screens/text_page.h"

namespace qeva {

namespace {

constexpr int kPageLines = 23;
constexpr double kKeyLimit = 75;   // seconds without a key before the viewer gives up
constexpr double kKeyPoll = 0.05;
constexpr int kBarColour = 11;
constexpr const char* kBar =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.          ";

// An extended key comes as two characters with the scan code second, so PgDn's 'Q' is not mistaken
// for the letter Q, which is one character long.
bool extended(const std::string& key, char code) { return key.size() == 2 && key[1] == code; }

}  // namespace

std::string help_file_path(const std::string& name, bool from_readme) {
    std::string file = name;
    // Looks for the dot in the last five characters only: "UNPROTO.sys" is searched from column 7
    // and has it in column 8. A name under five characters is searched from column 1.
    if (instr(std::max(length(file) - 4, 1), file, ".") == 0) file += ".TXT";
    return (from_readme ? "README\\" : "SYSTEM\\") + file;
}

void view_text_file(Station& st, Platform& pf, const std::string& name, bool from_readme) {
    const std::string path = help_file_path(name, from_readme);
    st.loop.current_file = path;
    std::vector<std::string> lines;
    bool cut = false;
    if (!guarded(st, pf, [&] { lines = read_bounded_lines(st, pf, path, kViewerLimits, &cut); }))
        return;
    // What was left out is said before the page is cleared for the text, until a key.
    if (cut) wait_for_key(st, pf, kKeyLimit);

    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const int rows = std::max(st.loop.screen_rows, 3);
    clear_text_page(st, pf);
    sc.print_at(1, 1, "Loading " + path + "...", fg);
    sc.print_at(rows, 1, kBar, fg);
    frame_row(st, pf, rows, kBarColour);
    sc.locate(1, 1);
    // Scrolling stops one row above the bottom, so the key bar stays in place.
    TextLines out(sc, rows - 1, fg);

    double last_key = pf.clock.elapsed();
    int page_counter = 0;
    size_t next = 0;
    while (next < lines.size() && !pf.quit_requested) {
        bool active = false;
        if (page_counter < kPageLines) {
            out.line(lines[next]);
            st.loop.activity = "Last line read:" + lines[next];
            ++next;
            ++page_counter;
            active = true;
        }
        const std::string key = ucase(pf.keyboard.inkey());
        if (!key.empty()) {
            last_key = pf.clock.elapsed();
            active = true;
        }
        if (extended(key, 'Q') || key == "\r" || key == " ") page_counter = 0;
        // One below the page limit lets exactly one more line out.
        if (extended(key, 'P')) page_counter = kPageLines - 1;
        if (key == "Q") break;
        if (pf.clock.elapsed() - last_key > kKeyLimit) break;
        // Waits only when a pass neither printed a line nor got a key, so a page fills without
        // delay.
        if (!active) pf.clock.idle(kKeyPoll);
    }
    sc.print_at(rows, 1, space(80), fg);
}

}  // namespace qeva
