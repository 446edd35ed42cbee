// The two free-memory figures of the HELP screen. On Linux they are the memory the system can
// still hand out (MemAvailable) and the resident size of this program, both in bytes.
#pragma once
#include <string_view>

namespace qeva {

struct MemoryFigures {
    long long available = 0;  // bytes the system can still give without swapping
    long long resident = 0;   // bytes of this program held in memory
};

// Reads both from /proc; a figure that cannot be read is 0.
MemoryFigures read_memory_figures();
// The MemAvailable line of a /proc/meminfo text, in bytes (0 when absent).
long long meminfo_available(std::string_view meminfo);
// The resident pages of a /proc/self/statm text (its second number), in bytes.
long long statm_resident(std::string_view statm, long page_size);

}  // namespace qeva
