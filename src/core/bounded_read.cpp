#include "core/bounded_read.h"

#include "core/prompt.h"
#include "platform/platform.h"

namespace qeva {

std::vector<std::string> read_bounded_lines(Station& st, Platform& pf, const std::string& name,
                                            const TextLimits& limits, bool* was_cut) {
    bool cut = false, line_cut = false;
    std::vector<std::string> lines = pf.files.read_lines(name, limits, &cut, &line_cut);
    if (was_cut) *was_cut = cut;
    if (cut) {
        // Say what was left out: the end of a file too big, or the ends of lines too long.
        const bool too_big = !line_cut;
        const std::string limit = std::to_string(limits.max_line);
        const std::string text =
            too_big ? name + " is too big: only its first " +
                          std::to_string(limits.max_bytes >> 10) + " KB, lines cut at " + limit
                    : name + ": a line longer than " + limit + " characters was cut at " + limit;
        show_message(st, pf, text, 12);
        if (pf.diagnostic) pf.diagnostic("qeva: " + text);
    }
    return lines;
}

}  // namespace qeva
