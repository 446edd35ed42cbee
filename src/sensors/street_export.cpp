#include "sensors/street_export.h"

#include <algorithm>
#include <vector>

#include "core/degrees.h"
#include "core/error_handler.h"
#include "core/station.h"
#include "sensors/street_export.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kNewest = 50;
constexpr int kZone = 14;  // BASIC's print zone

// A number in its print zone: sign or blank, digits, a trailing blank, padded to the zone.
std::string zoned(double v) { return pad(number_text(v) + " ", kZone); }

}  // namespace

void export_streets(Station& st, Platform& pf) {
    if (st.settings.klynas == 0) return;
    pf.screen.print_at(1, 18, " *** outputing STREETS.GPS *** ", st.settings.fg_colour);
    const StationTables& t = st.tables;
    const int last = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1);
    std::vector<std::string> lines;
    for (int i = std::max(0, last - (kNewest - 1)); i <= last; ++i) {
        const std::string& rec = t.stations[i];
        const RecordPosition p = text_to_degrees(rec);
        if (p.lat == 0 || p.lon == 0) continue;
        lines.push_back(zoned(p.lat) + zoned(-p.lon) + " Type" + std::string(1, p.symbol) + " " +
                        pad(left(rec, 9), 9));
    }
    // The write goes through a temporary file renamed over the old one, so the street-map
    // program never reads half a file.
    guarded(st, pf, [&] { pf.files.write_lines("STREETS.GPS", lines); });
}

void street_list_output(Station& st, Platform& pf) {
    export_streets(st, pf);
    st.sensors.last_fix = pf.clock.now();
}

}  // namespace qeva
