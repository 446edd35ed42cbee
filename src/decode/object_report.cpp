#include "decode/object_report.h"

#include "core/station.h"
#include "core/station_ops.h"
#include "util/text.h"

namespace qeva {

bool rewrite_object_report(Station& st, PacketLine& p) {
    if (at(p.line, p.colon + 26) != '/') return false;
    std::string name_key = pad(mid(p.line, p.colon + 1, 9), 9) + " ";
    find_station(st, name_key);

    std::string header = mid(p.line, p.src_end + 1, p.colon - p.src_end);  // ">...:"
    std::string sender = rtrim(p.call_key);
    std::string line = name_key + header + mid(p.line, p.colon + 10) + space(80);
    int colon = length(name_key) + length(header);
    // The appended blanks leave room for the tag; a longer comment loses those characters.
    set_mid(line, colon + 59, "<" + right(sender, 3) + ">");

    p.line = line;
    p.colon = colon;
    p.src_end = length(name_key);
    p.call_key = name_key;
    return true;
}

}  // namespace qeva
