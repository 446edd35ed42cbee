// The help menu (F1 or "?") and its screens: the HELP summary of all command keys, the help for
// new users, the list of README files, and the help texts shown before the path and alias
// dialogues.
#pragma once
#include "platform/memory_figures.h"

namespace qeva {

struct Station;
struct Platform;

enum class HelpChoice { None, Digi, Files, Help, Logo, New, OnScreen, Symbols };

// Asks for an entry and runs it. Two entries need the caller: after Digi it redraws the status
// rows, for Symbols it draws the symbol chart. Returns the entry chosen (None for no key or a
// key that names no entry).
HelpChoice help_menu(Station& st, Platform& pf);

// The one-page summary of every command key, with the free-memory figures on its title bar.
void help_screen(Station& st, Platform& pf);
void help_screen(Station& st, Platform& pf, const MemoryFigures& memory);
// HELPNEW.sys under its title bar, then a wait for a key of at most 20 seconds.
void new_user_help(Station& st, Platform& pf);
// Lists the README folder, asks for a file name and shows that file ("END" or nothing: none).
void readme_files(Station& st, Platform& pf);
// UNPROTO.sys, shown before the unproto path dialogue (key U, and the help menu's Digi).
void show_unproto_help(Station& st, Platform& pf);
// WIDE.sys, shown before the wide/relay alias question of the MODES menu.
void show_wide_help(Station& st, Platform& pf);

}  // namespace qeva
