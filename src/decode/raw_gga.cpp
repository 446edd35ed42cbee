/*
 * Tells a bare GGA body by the columns of its commas and puts the sentence name back in front.
 */
#include "decode/raw_gga.h"

#include "util/text.h"

namespace qeva {

bool raw_gga_body(PacketLine& p) {
    const std::string& line = p.line;
    const int c = p.colon;
    int c1 = instr(c + 7, line, ",");
    // k allows for a longer time field: 123519 has its comma at c + 7 and gives 0, 123519.00 has
    // it at c + 10 and gives 3.
    int k = (c1 >= c + 7 && c1 <= c + 10) ? c1 - (c + 7) : 0;
    int a = instr(c + 12, line, ",");
    if (a == 0 || a > c + 17 + k) return false;
    std::string ns = mid(line, a + 1, 2);
    if (ns != "N," && ns != "S,") return false;
    int b = instr(a + 8, line, ",");
    if (b == 0 || b > c + 30 + k) return false;
    std::string ew = mid(line, b + 1, 2);
    if (ew != "W," && ew != "E,") return false;
    p.line = left(line, c) + "$GPGGA," + mid(line, c + 1);
    return true;
}

}  // namespace qeva
