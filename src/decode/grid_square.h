// Grid-square reports: a Maidenhead locator ("[FN31pr]" or "[FN31]") turned into a position,
// spread over the square by the sender's call sign so that neighbours do not stack.
// Example information field: [FN31pr] hello
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct GridSquare {
    bool ok = false;
    std::string position;  // 18 characters: latitude + "/" + longitude, unknown digits blank
    char symbol = ' ';     // "?" six-character locator, "q" four-character locator
    std::string comment;
    std::string morse;     // the locator, for the Morse announcement when that is on
};

// Upper-cases the whole line first (the stored texts keep that form).
GridSquare decode_grid_square(PacketLine& p);

}  // namespace qeva
