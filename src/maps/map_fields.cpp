/*
 * Cuts comma-separated lines into fields by counting commas, without regard to quotes, so a quoted
 * name cannot itself contain a comma.
 */
#include "maps/map_fields.h"

#include "util/text.h"

namespace qeva {

std::string field_text(std::string_view line, int n) {
    int start = 1;
    for (int k = 1; k < n; ++k) {
        int comma = instr(start, line, ",");
        if (comma == 0) return {};
        start = comma + 1;
    }
    int comma = instr(start, line, ",");
    std::string f = trim(comma == 0 ? mid(line, start) : mid(line, start, comma - start));
    // The length test keeps a lone quote from counting as a pair; blanks inside the quotes stay.
    if (length(f) >= 2 && at(f, 1) == '"' && at(f, length(f)) == '"') f = mid(f, 2, length(f) - 2);
    return f;
}

double field_number(std::string_view line, int n) { return val(field_text(line, n)); }

std::string text_after_first_comma(std::string_view line) {
    int comma = instr(line, ",");
    return comma == 0 ? std::string() : trim(mid(line, comma + 1));
}

}  // namespace qeva
