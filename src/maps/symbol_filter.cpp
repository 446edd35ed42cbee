#include "maps/symbol_filter.h"

#include "core/station.h"
#include "maps/map_hooks.h"

#include <string>

#include "util/text.h"

namespace qeva {

bool symbol_filter_match(std::string_view filter, char symbol) {
    const int p = symbol ? instr(kFilterSymbols, std::string(1, symbol)) : 0;
    if (filter == "DoM") return p >= 1 && p <= 27;
    if (filter == "DoW") return p >= 28;
    return length(filter) == 1 && filter[0] == symbol;
}

void symbol_filter_notice(Station&, Platform&) {}
void clear_symbol_filter(Station& st) { st.plot.filter_active = false; }

}  // namespace qeva
