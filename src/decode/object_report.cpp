/*
 * Moves the object's nine-character name from behind the colon to the front of the line, which
 * brings the fields to the columns parse_position_report tests: the symbol table goes from 26 to
 * 17 after the colon.
 */
#include "decode/object_report.h"

#include <string_view>
#include <utility>

#include "decode/later_forms.h"
#include "util/text.h"

namespace qeva {

bool rewrite_object_report(PacketLine& p) {
    const char table = at(p.line, p.colon + 26);
    if (table != '/' && !(p.any_table && is_symbol_table(table))) return false;
    std::string name_key = pad(mid_view(p.line, p.colon + 1, 9), 10);  // the name and a blank

    const std::string_view header = mid_view(p.line, p.src_end + 1, p.colon - p.src_end);  // ">...:"
    const std::string_view sender = rtrim_view(p.call_key);
    const std::string_view rest = mid_view(p.line, p.colon + 10);
    std::string line;
    line.reserve(name_key.size() + header.size() + rest.size() + 80);
    line.append(name_key).append(header).append(rest).append(80, ' ');
    int colon = length(name_key) + length(header);
    // The appended blanks leave room for the tag; a longer comment loses those characters.
    std::string tag = "<";
    tag.append(right_view(sender, 3)).append(">");
    // Column 1 after the colon ends up in record column 18, so column 59 lands in 76.
    set_mid(line, colon + 59, tag);

    // The views above look into p.line and p.call_key, so both are replaced only after the text is
    // copied.
    p.line = std::move(line);
    p.colon = colon;
    p.src_end = length(name_key);
    p.call_key = name_key;
    return true;
}

}  // namespace qeva
