/*
 * Picks a default symbol by the number after the dash in a call key, from a table that a specially
 * marked text can replace.
 */
#include "maps/ssid_symbols.h"

#include "util/text.h"

namespace qeva {

char ssid_symbol(std::string_view table, std::string_view call_key) {
    int dash = instr(call_key, "-");
    if (dash == 0) return '/';
    std::string digits = rtrim(mid(call_key, dash + 1));
    if (digits.empty() || length(digits) > 2) return '/';
    for (char c : digits)
        if (c < '0' || c > '9') return '/';
    int n = static_cast<int>(val(digits));
    // An SSID of 9 takes the ninth character, ">" in the default table.
    char c = n > 0 ? at(table, n) : '\0';
    return c > ' ' ? c : '/';
}

bool replace_ssid_symbols(std::string& table, std::string_view text) {
    if (length(text) != 24 || left(text, 7) != "!QEVA1<") return false;
    table = right(text, 17);
    return true;
}

}  // namespace qeva
