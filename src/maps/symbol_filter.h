// The symbol filter of the SHOW JUST menu: which symbols it lets through.
#pragma once
#include <string_view>

namespace qeva {

// The mobile and weather symbols, in the order the filter counts them.
constexpr std::string_view kFilterSymbols = "'=>abvfjksABCDEFGHIJOPSUXY^$(*:<@QT_egptw{W";

// "DoM": positions 1-27 of the list (mobiles); "DoW": 28 on (weather); any other filter text
// matches the symbol equal to it.
bool symbol_filter_match(std::string_view filter, char symbol);

}  // namespace qeva
