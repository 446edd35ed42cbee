// The one-line menus of the command keys: each asks with a menu prompt on the bottom row and
// runs the entry of the key chosen; a key that names no entry does nothing (COMM: the sensor
// port).
#pragma once
#include <string>
#include <string_view>

#include "control/menu_table.h"

namespace qeva {

struct Station;
struct Platform;

// The menus as tables (menus.cpp): one row per entry, the prompt text beside them.
extern const Menu kControlsMenu, kFiltersMenu, kBandsMenu, kCwMenu, kFileMenu, kInputsMenu,
    kOperationsMenu, kCommMenu, kWxMenu, kSetupMenu, kOtherMenu, kModesMenu, kGpsMenu;
// Every menu, for the walk of the tests.
std::span<const Menu* const> all_menus();

// Each menu asks for its key and hands it to its *_key function (which tests may call with a
// key directly).
void controls_menu(Station& st, Platform& pf);
void controls_key(Station& st, Platform& pf, const std::string& key);
void filters_menu(Station& st, Platform& pf);
void filters_key(Station& st, Platform& pf, const std::string& key);
void bands_menu(Station& st, Platform& pf);
void bands_key(Station& st, Platform& pf, const std::string& key);
void cw_menu(Station& st, Platform& pf);
void cw_key(Station& st, Platform& pf, const std::string& key);
void file_menu(Station& st, Platform& pf);
void file_key(Station& st, Platform& pf, const std::string& key);
void inputs_menu(Station& st, Platform& pf);
void inputs_key(Station& st, Platform& pf, const std::string& key);
void operations_menu(Station& st, Platform& pf);
void operations_key(Station& st, Platform& pf, const std::string& key);
void comm_menu(Station& st, Platform& pf);
void comm_key(Station& st, Platform& pf, const std::string& key);
void wx_menu(Station& st, Platform& pf);
void wx_key(Station& st, Platform& pf, const std::string& key);

// What the SETUP menu leaves for its key to do afterwards.
struct SetupResult {
    bool save = false;    // SAVE chosen: write the configuration
    bool do_pos = false;  // the positions rate changed: show the POSITIONS list
};
SetupResult setup_menu(Station& st, Platform& pf);
void setup_key(Station& st, Platform& pf, const std::string& key, SetupResult& result);
void other_settings_menu(Station& st, Platform& pf);
void other_settings_key(Station& st, Platform& pf, const std::string& key);
void modes_menu(Station& st, Platform& pf);
void modes_key(Station& st, Platform& pf, const std::string& key);
void gps_options_menu(Station& st, Platform& pf);
void gps_options_key(Station& st, Platform& pf, const std::string& key);

// A line of text on the input row, framed in yellow.
void input_row_text(Station& st, Platform& pf, std::string_view text);

}  // namespace qeva
