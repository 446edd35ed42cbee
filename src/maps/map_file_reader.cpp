#include "maps/map_file_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "maps/map_fields.h"
#include "core/map_state.h"
#include "util/text.h"

namespace qeva {

namespace {

int16_t clamp16(double v) {
    if (!(v == v)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// The separator lines of the compressed encoding: " 0,0" and " 0,-1" (blanks tolerated). A line
// of three characters is always a record.
bool compressed_separator(const std::string& line, bool& last) {
    if (line.size() == 3) return false;
    std::string t = trim(line);
    if (left(t, 2) != "0,") return false;
    last = val(mid(t, 3)) == -1;
    return true;
}

}  // namespace

bool decode_compressed(std::string_view rec, int& x, int& y) {
    if (rec.size() != 3) return false;
    int c1 = static_cast<unsigned char>(rec[0]);
    int c2 = static_cast<unsigned char>(rec[1]);
    int c3 = static_cast<unsigned char>(rec[2]);
    if (c1 < 27 || c2 < 27 || c3 < 27) return false;
    int hi = (c3 - 27) / 8;
    int lo = c3 - 27 - 8 * hi;
    x = (c1 - 27) * 16 + hi;
    y = (c2 - 27) * 8 + lo;
    return true;
}

MapReadResult read_map_lines(const std::vector<std::string>& lines, double f, MapSlot& slot) {
    MapReadResult res;
    size_t n = lines.size();
    auto line = [&](size_t i) -> const std::string& {
        static const std::string empty;
        return i < n ? lines[i] : empty;
    };
    slot.top_lat = static_cast<float>(field_number(line(0), 1));
    slot.west_lon = static_cast<float>(field_number(line(1), 1));
    slot.ppd = static_cast<float>(field_number(line(2), 1));
    bool compressed = rtrim(line(7)) == "Compressed";

    int count = 0;
    bool labels = false;
    size_t i = 8;
    while (i < n && !labels) {
        const std::string& l = lines[i++];
        int x = 0;
        double y = 0;
        bool sep = false, last = false;
        if (compressed) {
            int xi = 0, yi = 0;
            if (compressed_separator(l, last)) {
                sep = true;
            } else if (decode_compressed(l, xi, yi)) {
                x = xi;
                y = yi;
            } else {
                continue;  // not a record (a stray blank line, say)
            }
        } else {
            if (trim(l).empty()) continue;
            // Truncated as the file's integers always were; out of range X values stop at the
            // 16-bit limits rather than overflowing.
            const double xv = field_number(l, 1);
            x = xv == xv ? static_cast<int>(std::clamp(xv, -32768.0, 32767.0)) : 0;
            y = field_number(l, 2);
            sep = x == 0;
            last = sep && y == -1;
        }
        MapPoint p;
        if (sep) {
            // The next line holds the feature code and the feature's name.
            if (i < n) p.y = clamp16(field_number(lines[i++], 1));
            labels = last;
        } else {
            p.x = clamp16(x);
            p.y = clamp16(y * f);
            if (p.x == 0) p.x = 1;  // a point never reads back as a separator
        }
        if (count < kMapPoints) {
            slot.points[++count] = p;
        } else {
            ++res.points_dropped;
        }
    }
    slot.point_count = count;

    int nl = 0;
    for (; labels && i < n; ++i) {
        if (trim(lines[i]).empty()) continue;
        if (nl >= kMapLabels) {
            ++res.labels_dropped;
            continue;
        }
        MapLabel& lab = slot.labels[++nl];
        lab.name = pad(field_text(lines[i], 1), 12);
        lab.lat = static_cast<float>(field_number(lines[i], 2));
        lab.lon = static_cast<float>(field_number(lines[i], 3));
        lab.max_range = static_cast<float>(field_number(lines[i], 4));
    }
    slot.label_count = nl;
    return res;
}

}  // namespace qeva
