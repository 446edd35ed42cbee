/*
 * Cuts the TNC's byte stream into lines. read_tnc_line alternates between taking a line from the
 * station's receive buffer and refilling that buffer from the port, so bytes after a carriage
 * return stay there for the next call.
 */
#include "tnc/line_reader.h"

#include <algorithm>
#include <cmath>

#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_ports.h"

namespace qeva {

void drop_leading_controls(std::string& line) {
    size_t lead = 0;
    while (lead < line.size() && static_cast<unsigned char>(line[lead]) < 32 && line[lead] != 2)
        ++lead;
    line.erase(0, lead);
}

bool take_buffered_line(std::string& buffer, std::string& line) {
    const size_t cr = buffer.find('\r');
    if (cr != std::string::npos) {
        line = buffer.substr(0, cr);
        buffer.erase(0, cr + 1);
    } else if (buffer.size() >= kMaxTncLine) {
        line = buffer.substr(0, kMaxTncLine);
        buffer.erase(0, kMaxTncLine);
    } else {
        return false;
    }
    // With lines ended by CR LF, the line feed stays in the buffer and begins the next line; it is
    // removed here.
    drop_leading_controls(line);
    return true;
}

void fill_receive_buffer(Station& st) {
    // Never more than one line's worth beyond what is buffered.
    if (const int n = tnc_waiting(st); n > 0)
        st.tnc.receive_buffer += tnc_read(st, std::min(n, static_cast<int>(kMaxTncLine)));
}

std::string read_tnc_line(Station& st, Platform& pf, double limit_seconds) {
    std::string& buffer = st.tnc.receive_buffer;
    std::string line;
    const double start = pf.clock.now();
    for (;;) {
        // The distance counts in both directions, so a clock that falls back by more than the
        // limit ends the wait instead of prolonging it.
        const double waited = std::fabs(pf.clock.now() - start);
        if (waited >= limit_seconds) {
            line.swap(buffer);
            buffer.clear();
            break;
        }
        if (take_buffered_line(buffer, line)) {
            st.tnc.silent = false;  // the TNC talks again
            return line;
        }
        if (tnc_waiting(st) > 0) {
            fill_receive_buffer(st);
        } else {
            // The idle never runs past the limit: with 0.02 seconds left it asks for 0.02, not
            // 0.05.
            pf.clock.idle(std::min(0.05, limit_seconds - waited));
        }
    }
    drop_leading_controls(line);
    return line;
}

}  // namespace qeva
