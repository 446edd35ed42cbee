// The SSID symbol table: the default symbol of a station that sends none, by the SSID of its
// call sign.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

constexpr std::string_view kDefaultSsidSymbols = "aBfbYX's>SOjRkv";

// Character n of the table for the SSID n after the "-" of the call key; "/" when the key has
// no "-", the SSID is 0 or not a number, or the table has no character for it.
char ssid_symbol(std::string_view table, std::string_view call_key);
// A 24-character text beginning "!QEVA1<" replaces the table with its last 17 characters.
bool replace_ssid_symbols(std::string& table, std::string_view text);

}  // namespace qeva
