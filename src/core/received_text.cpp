/*
 * Replaces control bytes one for one in a copy, so the text keeps its length.
 */
#include "core/received_text.h"

#include "core/tnc_state.h"

namespace qeva {

std::string shown_text(const TncState& tnc, std::string_view text) {
    std::string out(text);
    if (!tnc.ctrl_filter) return out;
    // Without the cast, bytes from 128 up would be masked where char is signed.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == '\x7f') c = kControlMark;
    return out;
}

}  // namespace qeva
