/*
 * Shows the help pages and runs the menu that leads to them. The key summary is drawn here from a
 * fixed table with rules and a frame, while most other pages are text files handed to the text
 * viewer. The menu finishes the chosen page before it returns the entry, so the caller can add
 * what has to follow. Some pages also put their name in st.screen_name, the field that other
 * commands test to decide what they act on.
 */
#include "screens/help.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "screens/on_screen_help.h"
#include "util/text.h"
#include "screens/text_page.h"
#include "screens/text_viewer.h"
#include "screens/title_screen.h"

namespace qeva {

namespace {

constexpr int kYellow = 14, kWhite = 15;
constexpr double kHitKeyWait = 20;

// The position of each line matters: help_screen puts the first on row 3 and the last of the 21 on
// row 23, and its rules, frame and DX-cluster replacements use fixed rows. Adding or removing a
// line means moving those too.
const char* const kHelpLines[] = {
    " DISPLAY SCREENS:    OTHER COMMANDS:       SPECIAL FUNCTIONS:",
    " A - ALL BCNS        G - Goto TRACK        TAB - Shows CONTROLS and SETUP",
    " B - BULLETINS       J - Just one symbol   ",
    " D - Digi's used     N - Next WX stn       F1  - HELP menu (or ?) ",
    " H - HEARD log       Q - Quit              F7  - Toggle VGA/EGA mode",
    " L - LATEST Bcns     U - Unproto via digi  F9  - Center Map on all stations",
    " P - POSITIONS       X - XMT packets       ",
    " V - VIEW Packets    Y - Yaxis to 3D       DX cluster mode in alt-SETUP menu",
    " MAJOR MENUS:        MSG TRAFFIC CMDS:     ALTERNATE KEYS:      ",
    " C - CONTROLS        E - Erase TO          alt-A ALL DX call areas",
    " F - FILES           K - Kill FROM         alt-B Alter BEACON text",
    " I - INPUT POS/DF    S - Send              alt-S SETUP and CONFIG save",
    " M - MAP FUNCTIONS   R - READ Messages     alt-T TELEMETRY PAGE",
    " O - OPERATIONS      T - Traffic    ",
    " W - WEATHER CMDS        ",
    " SpaceBar # or * - Display MAP (#/* will display only OBJ's marked on P-List) ",
    " White Arrows    - Move cursor (shift moves 5 times faster)    ",
    " Home            - Home screen to cursor.   ESC - Escape cursor to center     ",
    " PgDn/Up  (ctrl) - ZOOM in/out (ctrl zooms by factor of 8)     ",
    " End (or 1,3...9)- Draw Map in Ur configFile or saved in keys 1,3,5,7 and 9 ",
    " ENTER or (+/-)  - Hook/Unhook (select) station. (+/- cycle through all objects)",
};

const char* const kFilesIntro[] = {
    "The following TXT files are available in the QEVA\\README directory.  You may",
    "select any of these files to review and use the PageDOWN and the DOWN arrow",
    "keys to scan through the file.  Although you can scan forward at will, you",
    "cannot scan backward but one full page.",
};

// The floor of 3 keeps the row count that readme_files derives, this value less 3, from going
// below zero.
int rows_of(const Station& st) { return std::max(st.loop.screen_rows, 3); }

// Pixel row of a fraction of text rows.
int at_rows(const Screen& sc, double n) {
    // With a 16-pixel cell 1.3 rows are 20.8 pixels, which rounds to 21.
    return static_cast<int>(std::lround(n * sc.cell_height()));
}

}  // namespace

// The figures are read anew on each call; the other overload draws whatever figures it is given.
void help_screen(Station& st, Platform& pf) { help_screen(st, pf, read_memory_figures()); }

void help_screen(Station& st, Platform& pf, const MemoryFigures& memory) {
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const int h = sc.cell_height();
    clear_text_page(st, pf);
    // The bar is filled before the title and the memory figures are printed, or it would cover
    // them.
    sc.fill_box(0, 0, 639, at_rows(sc, 1.3), kYellow);
    st.screen_name = "HELP";
    sc.print_at(1, 3, " HELP vr " + st.settings.version + " ", fg);
    int row = 3;
    for (const char* line : kHelpLines) sc.print_at(row++, 1, line, fg);
    sc.print_at(row, 1, space(45), fg);
    // Ten cells down is the lower edge of text row 10, so this rule falls between "V - VIEW
    // Packets" and the "MAJOR MENUS" line. The one at 17 cells separates the columns from the
    // cursor keys in the same way.
    sc.line(0, 10 * h, 639, 10 * h, kWhite);
    sc.line(0, 17 * h, 639, 17 * h, kWhite);
    sc.line(330, h, 330, 17 * h, kWhite);
    sc.print_at(1, 52, " Memory: " + std::to_string(memory.available) + " " +
                           std::to_string(memory.resident),
                fg);
    sc.box(0, 0, 639, 23 * h, kWhite);
    // These lines overprint entries of the general table, so they must come after the loop. Rows 4
    // and 6 replace the A and D commands; row 16 fills an empty place in the ALTERNATE KEYS
    // column.
    if (st.settings.dx_cluster != 0) {
        sc.print_at(4, 2, "A - ALL DX spots", fg);
        sc.print_at(6, 2, "D - DX Message List", fg);
        sc.print_at(16, 44, "alt-F Filter DX spots", fg);
    }
}

void new_user_help(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    // The file is shown first because the bar, the title and the frame are drawn over its page.
    view_text_file(st, pf, "HELPNEW.sys", false);
    sc.fill_box(0, 0, 639, at_rows(sc, 2.6), kYellow);
    sc.print_at(2, 3, " SIMPLIFIED HELP FOR NEW USERS ", fg);
    sc.locate(4, 1);
    st.screen_name = "HELPNEW";
    sc.box(0, 0, 639, 23 * sc.cell_height(), kWhite);
    sc.print_at(25, 1, " Hit any key to continue...", fg);
    wait_for_key(st, pf, kHitKeyWait);
}

void readme_files(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    clear_text_page(st, pf);
    // The list scrolls above the input row, where the name is typed.
    TextLines out(sc, rows_of(st) - 3, fg);
    for (const char* line : kFilesIntro) out.line(line);
    out.line("");
    // Declared outside the guarded call: should that call return without filling it, no names are
    // printed and the question is still asked.
    std::vector<std::string> listing;
    st.loop.current_file = "README\\*.*";
    guarded(st, pf, [&] { listing = pf.files.listing_lines("README\\*.*"); });
    for (const std::string& line : listing) out.line(line);
    out.line("");
    // Upper case lets "end" work as "END"; the viewer gets the name in upper case as well.
    const std::string name = ucase(trim(ask(st, pf, "Enter filename (or END)")));
    // The prompt is cleared before the test, so it is gone whether or not a file is shown.
    clear_input_prompt(st, pf);
    if (name.empty() || name == "END") return;
    view_text_file(st, pf, name, true);
}

void show_unproto_help(Station& st, Platform& pf) {
    st.screen_name = "VIA";
    view_text_file(st, pf, "UNPROTO.sys", false);
}

void show_wide_help(Station& st, Platform& pf) { view_text_file(st, pf, "WIDE.sys", false); }

HelpChoice help_menu(Station& st, Platform& pf) {
    const std::string key =
        menu_prompt(st, pf, "HELP:  Digi,  Files,  Help,  Logo,  NEW,  On-screen,  Symbols");
    if (key == "D") {
        show_unproto_help(st, pf);
        return HelpChoice::Digi;
    }
    if (key == "F") {
        readme_files(st, pf);
        return HelpChoice::Files;
    }
    if (key == "H") {
        help_screen(st, pf);
        return HelpChoice::Help;
    }
    if (key == "L") {
        title_screen(st, pf);
        return HelpChoice::Logo;
    }
    if (key == "N") {
        // This entry shows two pages in turn: SUMMARY.sys follows once the simplified help has
        // ended its wait.
        new_user_help(st, pf);
        view_text_file(st, pf, "SUMMARY.sys", false);
        return HelpChoice::New;
    }
    if (key == "O") {
        show_on_screen_help(st, pf, 1);
        return HelpChoice::OnScreen;
    }
    if (key == "S") return HelpChoice::Symbols;
    return HelpChoice::None;
}

}  // namespace qeva
