/*
 * Keeps a paged list of key reminders and draws three of them at a time at the top left of the
 * screen. st.util.help_item is the state that links the functions: zero means off, any other value
 * is the item last chosen. Stepping computes a new first item and passes it to
 * show_on_screen_help, which wraps it, stores it and draws.
 */
#include "screens/on_screen_help.h"

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kItemWidth = 16;
constexpr int kLastFirstItem = 31;  // first item of the last page of three
constexpr int kFrameColour = 12;

}  // namespace

HelpItems on_screen_help_items() {
    static constexpr const char* kTexts[kHelpItems] = {
        " ON SCREEN HELP", "  use up/down  ", " arrows to see ",
        " A ALL BCNS/DX ", " B BULLETINS ",   " C CONTROLS   ",
        " D DIGI's/DXmsg", " E Erase MsgsTO", " F FILES Menu ",
        " G Goto me/trak", " H Heard log  ",  " I INPUT MENU",
        " J Just 1 type",  " K Kill MsgsFM",  " L LATEST list",
        " M MAP Menu",     " N Next WX stn",  " O OPS Menu   ",
        " P POSITIONS  ",  " Q Quit   ",      " R Read Mail  ",
        " S Send Traffic", " T Traffic list", " U Unproto Via",
        " V VIEW packets", " W WX Menu    ",  " X XMT now",
        " @B Alter BText", " @S Alter SETUP", " @T TELEMETRY  ",
        "TAB shows setup", " F1 Help menu",   " F9 map all stn",
        "HOME map to cur", "END map to cfig", "+- selects next",
    };
    HelpItems items{};
    // Items are numbered from 1 while the texts start at 0, so slot 0 of the table stays empty.
    for (int i = 1; i <= kHelpItems; ++i) items[static_cast<size_t>(i)] = pad(kTexts[i - 1], kItemWidth);
    return items;
}

void fill_on_screen_help(Station& st) { st.util.help_items = on_screen_help_items(); }

void show_on_screen_help(Station& st, Platform& pf, int item) {
    // Stepping up from 1 gives -2 and wraps to 31; stepping down from 31 gives 34 and wraps to 1.
    if (item < 0) item = kLastFirstItem;
    if (item > kLastFirstItem + 2) item = 1;
    // The item is stored before the drawing test, so passing 0 switches the help off.
    st.util.help_item = item;
    if (item <= 0 || item > kLastFirstItem) return;
    Screen& sc = pf.screen;
    for (int i = 0; i < 3; ++i) {
        const std::string& text = st.util.help_items[static_cast<size_t>(item + i)];
        // Padding to the full width erases what a longer text left on the row.
        sc.print_at(1 + i, 1, pad(text, kItemWidth), st.settings.fg_colour);
    }
    sc.box(0, 0, 123, 3 * sc.cell_height(), kFrameColour);
}

bool step_on_screen_help(Station& st, Platform& pf, int direction) {
    if (st.util.help_item == 0) return false;
    const std::string& name = st.screen_name;
    if (left(name, 2) == "LS" || name == "POSITS") return false;
    // Only the sign of the direction counts, so a larger movement still steps one page; zero draws
    // the same page again.
    const int step = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    show_on_screen_help(st, pf, st.util.help_item + 3 * step);
    return true;
}

// This changes the state only; the box stays on the screen until something draws over it.
void end_on_screen_help(Station& st) { st.util.help_item = 0; }

}  // namespace qeva
