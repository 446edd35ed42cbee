#include "sensors/sensor_lines.h"

namespace qeva {

std::vector<std::string> take_sensor_lines(std::string& tail, std::string_view bytes) {
    std::vector<std::string> lines;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            // CR LF is one end: the empty line between them is not a line.
            if (!tail.empty()) lines.push_back(std::move(tail));
            tail.clear();
            continue;
        }
        tail += c;
        if (static_cast<int>(tail.size()) >= kSensorLineLimit) {
            lines.push_back(std::move(tail));
            tail.clear();
        }
    }
    return lines;
}

}  // namespace qeva
