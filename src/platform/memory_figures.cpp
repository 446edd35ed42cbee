/*
 * Reads two /proc texts and converts their figures to bytes; the parsers take text, so they work
 * without /proc.
 */
#include "platform/memory_figures.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "util/text.h"

namespace qeva {

namespace {

// A file that cannot be opened gives an empty text, which both parsers turn into 0.
std::string slurp(const char* path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

long long meminfo_available(std::string_view meminfo) {
    const int at_label = instr(meminfo, "MemAvailable:");
    if (at_label == 0) return 0;
    // The label has 13 characters; the number after it is in kB, so 2000 gives 2048000.
    return static_cast<long long>(val(mid(meminfo, at_label + 13, 24))) * 1024;
}

long long statm_resident(std::string_view statm, long page_size) {
    std::istringstream in{std::string(statm)};
    long long size = 0, resident = 0;
    if (!(in >> size >> resident)) return 0;
    return resident * page_size;
}

MemoryFigures read_memory_figures() {
    MemoryFigures m;
    m.available = meminfo_available(slurp("/proc/meminfo"));
    m.resident = statm_resident(slurp("/proc/self/statm"), sysconf(_SC_PAGESIZE));
    return m;
}

}  // namespace qeva
