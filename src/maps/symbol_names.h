// The names of the symbol pictures, as the picker menus give them ("Car" for ">", "Digi" for
// "#"): what an export tells a map program about a station's symbol.
#pragma once
#include <string>

namespace qeva {

// "Car" for '>', "Object 3" for '3', "Vehicle letter B" for 'B'; "Symbol ~" for a code
// without a picture of its own.
std::string symbol_name(char code);

}  // namespace qeva
