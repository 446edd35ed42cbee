// The two command tables of the keyboard: one-character keys and extended keys (character 0 +
// scan code), each key text (already upper-cased) run as its command.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The text list screens ("LS..." and the positions list), where the paging and arrow keys move
// the list instead of the map.
bool is_list_screen(const std::string& screen_name);

// Runs a one-character key's command; false when the key has none.
bool one_char_command(Station& st, Platform& pf, const std::string& key);
// PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn and Home, known by the upper-cased scan code: a list screen
// pages its list, anywhere else the map zooms about the cursor. False for other keys.
bool paging_command(Station& st, Platform& pf, char scan);
// Runs an extended key's command by its upper-cased scan code; false when the key has none.
bool extended_command(Station& st, Platform& pf, char scan);

// F7: between 25 rows and the tall number of rows.
void toggle_tall_rows(Station& st, Platform& pf);
// Ctrl-N: NETCON off, or on with a cycle period asked on the input row.
void netcon_command(Station& st, Platform& pf);
// F1 and "?": the help menu and what its Digi and Symbols entries leave to the caller.
void help_command(Station& st, Platform& pf);

}  // namespace qeva
