/*
 * Looks a key text up among a menu's rows by exact match and runs the first row that has it, else
 * the menu's otherwise action, so an empty key can match a row too.
 */
#include "control/menu_table.h"

#include "core/prompt.h"

namespace qeva {

const MenuEntry* find_menu_entry(const Menu& menu, std::string_view key) {
    for (const MenuEntry& e : menu.entries)
        if (e.key == key) return &e;
    return nullptr;
}

bool run_menu_key(const Menu& menu, Station& st, Platform& pf, const std::string& key) {
    if (const MenuEntry* e = find_menu_entry(menu, key)) {
        e->action(st, pf);
        return true;
    }
    if (menu.otherwise == nullptr) return false;
    menu.otherwise(st, pf);
    return true;
}

void run_menu(const Menu& menu, Station& st, Platform& pf) {
    run_menu_key(menu, st, pf, menu_prompt(st, pf, menu.prompt));
}

}  // namespace qeva
