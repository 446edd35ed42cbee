// Today's report forms brought into the classic layouts that the position and object decoders
// read, so that one record, one store and one plot serve them all: compressed positions after
// "!", "=", "/" and "@", time of day stamps ("h"), destination-encoded mobile reports ("`", "'"),
// objects with ";", items with ")" and status reports that begin with a locator.
// Example line: QQ3CCC>QEVA:/123456h3859.11N/07629.11W>090/036Moving, time of day
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct LaterForm {
    bool rewritten = false;  // line replaces the received one
    bool any_table = false;  // an object whose table may be any table or overlay character
    std::string line;
};

// own_stamp: "@" + DDHHMM + "z" or "/", the time a report without its own stamp is stored with.
LaterForm rewrite_later_form(std::string_view line, int colon, int src_end, std::string_view own_stamp);
// "}" + a complete monitored line: that inner line; empty for any other field.
std::string third_party_line(std::string_view line, int colon);
// The symbol table column: "/", "\" or an overlay character (a digit or a capital letter,
// drawn over the alternate table's symbol).
bool is_symbol_table(char c);

}  // namespace qeva
