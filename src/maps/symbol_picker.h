// The symbol picker: menus on the command line that lead to one symbol code.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

// One menu: its prompt, and the key list and symbol list of equal length; a "." in the symbol
// list opens the sub-menu of that key when there is one.
struct SymbolMenu {
    std::string_view path;     // "" the top menu, then the keys that lead to it ("M", "MV" ...)
    std::string_view prompt;
    std::string_view keys;
    std::string_view symbols;
};

// The menu reached by a key path, or nullptr.
const SymbolMenu* symbol_menu(std::string_view path);
// The symbol chosen through the menus; "" when the top menu's key matches nothing.
std::string pick_symbol(Station& st, Platform& pf);

}  // namespace qeva
