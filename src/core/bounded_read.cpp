/*
 * Reads a text file through Files::read_lines and, if the limits cut it, reports that on screen
 * and to the diagnostic hook but still returns the lines that were read.
 */
#include "core/bounded_read.h"

#include "core/prompt.h"
#include "platform/platform.h"

namespace qeva {

std::vector<std::string> read_bounded_lines(Station& st, Platform& pf, const std::string& name,
                                            const TextLimits& limits) {
    bool cut = false;
    std::vector<std::string> lines = pf.files.read_lines(name, limits, &cut);
    if (cut) {
        // The shift turns bytes into KB: 262144 >> 10 gives 256.
        const std::string text = name + " is too big: only its first " +
                                 std::to_string(limits.max_bytes >> 10) + " KB, lines cut at " +
                                 std::to_string(limits.max_line);
        show_message(st, pf, text, 12);
        if (pf.diagnostic) pf.diagnostic("qeva: " + text);
    }
    return lines;
}

}  // namespace qeva
