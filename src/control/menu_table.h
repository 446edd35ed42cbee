// A one-line menu as data: the prompt text and one row per entry, the entry's key and its
// action. A later entry is one more row; a key that names no entry runs `otherwise` (nothing when
// there is none).
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

using MenuAction = void (*)(Station&, Platform&);

struct MenuEntry {
    std::string_view key;  // the upper-cased key text ("" is Enter alone)
    MenuAction action;
};

struct Menu {
    std::string_view name;    // for tests and messages: "CONTROLS", "FILE", ...
    std::string_view prompt;  // shown by the menu prompt on the bottom row
    std::span<const MenuEntry> entries;
    MenuAction otherwise = nullptr;
};

// The entry of `key`, or nullptr.
const MenuEntry* find_menu_entry(const Menu& menu, std::string_view key);
// Runs the entry of `key`, or `otherwise` when no entry has it; false when nothing ran.
bool run_menu_key(const Menu& menu, Station& st, Platform& pf, const std::string& key);
// Asks with the menu prompt and runs the key chosen.
void run_menu(const Menu& menu, Station& st, Platform& pf);

}  // namespace qeva
