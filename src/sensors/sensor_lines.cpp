#include "sensors/sensor_lines.h"

#include <algorithm>

namespace qeva {

std::vector<std::string> take_sensor_lines(std::string& tail, std::string_view bytes) {
    std::vector<std::string> lines;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        // The run up to the next line end, cut where the line reaches its limit.
        const size_t limit = kSensorLineLimit;
        const size_t room = tail.size() < limit ? limit - tail.size() : 0;
        const char* stop = std::min(end, p + room);
        const char* e = std::find_if(p, stop, [](char c) { return c == '\r' || c == '\n'; });
        tail.append(p, static_cast<size_t>(e - p));
        p = e;
        if (p != end && (*p == '\r' || *p == '\n')) {
            // CR LF is one end: the empty line between them is not a line.
            if (!tail.empty()) lines.push_back(std::move(tail));
            tail.clear();
            ++p;
        } else if (static_cast<int>(tail.size()) >= kSensorLineLimit) {
            lines.push_back(std::move(tail));
            tail.clear();
        }
    }
    return lines;
}

}  // namespace qeva
