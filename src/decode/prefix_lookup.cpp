/*
 * Turns a call sign into a rough position text by way of a table of prefixes. prefix_lookup gets
 * the table from prefix_table, which reads the file on first use, and takes the record that
 * find_prefix settles on. It then scatters the position by a few whole degrees and sets the
 * minutes to 00. A zero latitude or longitude stands for no position.
 */
#include "decode/prefix_lookup.h"

#include <cmath>

#include "core/degrees.h"
#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

std::vector<PrefixRecord> parse_prefix_lines(const std::vector<std::string>& lines) {
    std::vector<PrefixRecord> out;
    for (const std::string& raw : lines) {
        if (static_cast<int>(out.size()) >= kPrefixRecords) break;
        const int c1 = instr(raw, ",");
        const std::string prefix = c1 > 0 ? left(raw, c1 - 1) : rtrim(raw);
        if (left(prefix, 3) == "END") break;
        PrefixRecord r;
        r.prefix = left(rtrim(prefix), 3);
        if (c1 > 0) {
            const int c2 = instr(c1 + 1, raw, ",");
            // Degrees off the globe give no position (0), as an unknown prefix does.
            const double lat = val(mid(raw, c1 + 1));
            const double lon = c2 > 0 ? val(mid(raw, c2 + 1)) : 0;
            if (std::fabs(lat) <= 90 && std::fabs(lon) <= 180) {
                r.lat = static_cast<int>(lat);
                r.lon = static_cast<int>(lon);
            }
        }
        out.push_back(r);
    }
    return out;
}

const std::vector<PrefixRecord>& prefix_table(Station& st, Platform& pf) {
    DxState& dx = st.dx;
    if (!dx.prefixes_loaded) {
        // Set before the read, so a failed load is not tried and reported again at the next call;
        // the table then stays empty.
        dx.prefixes_loaded = true;
        try {
            dx.prefixes = parse_prefix_lines(pf.files.read_lines("SYSTEM\\dxcalls.dat"));
        } catch (const QevaError& e) {
            handle_error(st, pf, e);
        }
    }
    return dx.prefixes;
}

const PrefixRecord* find_prefix(const std::vector<PrefixRecord>& table, const std::string& call) {
    const std::string c = ucase(call);
    const PrefixRecord* found = nullptr;
    for (const PrefixRecord& r : table) {
        // The prefix is compared over its own length: "EA" covers every call "EA...".
        const int blank = instr(pad(r.prefix, 3), " ");
        const int n = blank > 0 ? blank - 1 : 3;
        // Relies on ascending records: with VK, VK2 and VK3, the call VK2ABC passes the first two,
        // stops at VK3 and keeps VK2. The result is nullptr when the table is empty or its first
        // record is already past the call.
        if (left(r.prefix, n) > left(c, n)) break;
        found = &r;
    }
    return found;
}

namespace {

// Reseeded from the clock before each draw, as the placement wants no repeatable pattern.
double draw(DxState& dx, Platform& pf) {
    dx.random_state = dx.random_state * 1103515245u + 12345u +
                      static_cast<unsigned>(std::fmod(pf.clock.now() * 1000.0, 4294967296.0));
    // 24 bits divided by 2 to the 24th give a value from 0 to just under 1, which keeps the shifts
    // in prefix_lookup within their ranges.
    return static_cast<double>((dx.random_state >> 8) & 0xFFFFFF) / 16777216.0;
}

}  // namespace

std::string prefix_lookup(Station& st, Platform& pf, const std::string& call) {
    const PrefixRecord* r = find_prefix(prefix_table(st, pf), call);
    if (!r || r->lat == 0 || r->lon == 0) return "";
    // Shifts the latitude by -2 to 2 and the longitude by -3 to 3 whole degrees: a latitude draw
    // of 0.9 gives floor(4.5 - 2) = 2.
    float lat = static_cast<float>(r->lat) + static_cast<float>(std::floor(draw(st.dx, pf) * 5 - 2));
    float lon = static_cast<float>(r->lon) + static_cast<float>(std::floor(draw(st.dx, pf) * 7 - 3));
    if (lat > 89) lat = 89;
    if (lat < -89) lat = -89;
    // Longitude wraps round, so 182 becomes -178, while latitude is held at 89.
    if (lon > 179) lon -= 360;
    if (lon < -179) lon += 360;
    // A nudge off the whole degree so that the text's degrees do not read one less.
    PositionText t = degrees_to_text(lat + (lat < 0 ? -0.001f : 0.001f),
                                     lon + (lon < 0 ? -0.001f : 0.001f));
    set_mid(t.lat, 3, "00   ");
    set_mid(t.lon, 4, "00   ");
    return "/" + t.lat + "/" + t.lon;
}

}  // namespace qeva
