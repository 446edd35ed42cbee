// Utilities' own state: the on-screen help table and the item shown, and the channel-load clock.
#pragma once
#include <array>
#include <string>

namespace qeva {

constexpr int kHelpItems = 36;  // on-screen help items 1..36

using HelpItems = std::array<std::string, kHelpItems + 1>;  // item 0 unused

// The on-screen help texts, items 1..36.
HelpItems on_screen_help_items();

struct UtilState {
    HelpItems help_items = on_screen_help_items();
    int help_item = 0;                 // first item shown; 0 while the on-screen help is off
    double last_load_sample = -1e9;    // seconds since midnight of the last channel-load sample
};

}  // namespace qeva
