// The numeral font of the symbols: 22 turtle strings, the digits 0-9 (entries 0-9), a plus sign
// (10), the letters A-J (11-20) and a diagonal cross (21).
#pragma once
#include <string_view>

namespace qeva {

constexpr int kNumeralFontEntries = 22;
constexpr int kFontPlus = 10;
constexpr int kFontCross = 21;

// The string of an entry; "" outside 0..21. Digits and letters draw in black (they start with
// "c0"); the plus and the cross draw in the current colour.
std::string_view numeral_font(int entry);
// The entry of a digit or a letter A-J; -1 for any other code.
int font_entry_of(char code);

}  // namespace qeva
