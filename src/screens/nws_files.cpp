/*
 * Fills the station and heard tables from two weather-service text files. load_nws_sites keeps the
 * site lines that fall in a box around the map cursor and turns each into a station record and a
 * heard record, updating an entry with the same key or appending one. load_weather_file then
 * writes observations into those records, matching on the first four characters, so sites have to
 * be loaded first: it stops when no record carries W in column 44. Both read the whole file before
 * touching a table, so a failed read changes nothing there.
 */
#include "screens/nws_files.h"

#include <algorithm>
#include <cmath>

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr const char* kSiteFile = "SYSTEM\\NWSposns.dat";
constexpr const char* kDefaultObservations = "NWSDATA.TXT";
constexpr int kFrameColour = 9;
constexpr int kLastLive = kStationSlots - 2;  // slot 79 is never a live entry
constexpr int kObservationEnd = 80;
const std::string kGarbled = "NWS Wx garbled...";

bool all_digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// DDMM (or DDDMM) digits as degrees.
double degrees_minutes(const std::string& digits) {
    // 3911 gives whole = 39 and a remainder of 11 minutes, so 39 + 11/60 = 39.183 degrees.
    const double v = val(digits);
    const double whole = std::floor(v / 100);
    return whole + (v - whole * 100) / 60;
}

void bottom_row(Station& st, Platform& pf, const std::string& text) {
    const int r = std::max(st.loop.screen_rows, 3);
    pf.screen.print_at(r, 1, pad(text, 80), st.settings.fg_colour);
    frame_row(st, pf, r, kFrameColour);
}

void clear_bottom_row(Station& st, Platform& pf) {
    const int r = std::max(st.loop.screen_rows, 3);
    pf.screen.print_at(r, 1, space(80), st.settings.fg_colour);
    frame_row(st, pf, r, st.settings.bg_colour);
}

// Reads a text file under the error handler; false (reported as NAME-NotFound) when missing.
bool read_file(Station& st, Platform& pf, const std::string& name, std::vector<std::string>& lines) {
    // The name stands in current_file only while the guarded read runs; it goes back to COMM on
    // success and on failure alike.
    st.loop.current_file = name;
    const bool ok = guarded(st, pf, [&] { lines = pf.files.read_lines(name); });
    st.loop.current_file = "COMM";
    return ok;
}

// Linear search of slots first to last, both included, on the 10-character key. Callers start at
// 1, which leaves the own station in slot 0 out of the match; an empty range gives -1.
template <typename Table>
int find_key(const std::string& key, int first, int last, const Table& table) {
    for (int i = first; i <= last; ++i)
        if (left_view(table[i], 10) == key) return i;
    return -1;
}

}  // namespace

SiteBox site_box(double cursor_lat, double cursor_lon, double range, double cos_centre) {
    // The floor on the cosine keeps the longitude divisions below finite when the map centre is at
    // a pole.
    const double c = std::max(cos_centre, 1e-6);
    SiteBox b;
    // range / 60 reads the range as minutes of latitude; the longitude span is widened by the
    // cosine because meridians close up away from the equator. Both edges are rounded down to
    // hundredths: latitude 39.5 with range 32 gives 38.96 to 40.03.
    b.lat_low = std::floor((cursor_lat - range / 60) * 100) / 100;
    b.lat_high = std::floor((cursor_lat + range / 60) * 100) / 100;
    b.lon_low = std::floor((cursor_lon - range / (60 * c)) * 100) / 100;
    b.lon_high = std::floor((cursor_lon + range / (60 * c)) * 100) / 100;
    return b;
}

bool site_inside(const std::string& line, const SiteBox& box) {
    // Fixed columns: latitude in 8-11, longitude in 13-17. Headings and blank lines fail the digit
    // test and are skipped, and a site exactly on an edge counts as outside.
    const std::string lat = trim(mid(line, 8, 4)), lon = trim(mid(line, 13, 5));
    if (!all_digits(lat) || !all_digits(lon)) return false;
    const double la = degrees_minutes(lat), lo = degrees_minutes(lon);
    return la > box.lat_low && la < box.lat_high && lo > box.lon_low && lo < box.lon_high;
}

std::string site_record(const std::string& line, const std::string& receipt_time,
                        const std::string& ddhhmm) {
    // Starting from blanks leaves columns 6-10 empty, so the 10-character key is the site
    // identifier and padding.
    std::string rec(kStationRecord, ' ');
    set_mid(rec, 1, mid(line, 1, 5));
    set_mid(rec, 11, left(receipt_time, 7));
    set_mid(rec, 18, "*" + left(ddhhmm, 6) + "/");
    // Going through val and zero_pad keeps the width fixed: a latitude read as 911 becomes 0911,
    // and the longitude still starts at column 35.
    set_mid(rec, 26, zero_pad(static_cast<long>(val(mid(line, 8, 4))), 4) + ".  N/");
    set_mid(rec, 35, zero_pad(static_cast<long>(val(mid(line, 13, 5))), 5) + ".  W");
    // The W in column 44 is the mark by which load_weather_file later finds the first site.
    set_mid(rec, 44, "W NWS in " + trim(mid(line, 20)));
    return rec;
}

std::string observation_text(const std::string& line) {
    const int s1 = instr(line, "/");
    // Each search runs only if the one before it succeeded; otherwise s1 + 1 would be 1 and the
    // search would start over from the beginning of the line.
    const int s2 = s1 ? instr(s1 + 1, line, "/") : 0;
    const int s3 = s2 ? instr(s2 + 1, line, "/") : 0;
    // Without all three separators there is no observation to store.
    if (s3 == 0) return pad(kGarbled, kObservationEnd - 44);
    // Two digits gain a leading zero and three stay as they are: 45 becomes 045, 102 becomes 102.
    // For "132/45/38/2710/992" the result is "270/010/T045/D038/B992/NWS data".
    const std::string temperature = right("0" + mid(line, s1 + 1, s2 - s1 - 1), 3);
    const std::string dew = right("0" + mid(line, s2 + 1, s3 - s2 - 1), 3);
    const std::string direction = mid(line, s3 + 1, 2) + "0";
    const std::string speed = "0" + mid(line, s3 + 3, 2);
    const std::string pressure = mid(line, s3 + 6, 3);
    // The comparison is by characters, which for three-digit fields gives the numeric order: 045
    // passes and 131 is refused, direction 270 passes and 370 is refused.
    const bool garbled = "/T" + temperature > "/T130" || "/D" + dew > "/D130" || direction > "360";
    if (garbled) return pad(kGarbled, kObservationEnd - 44);
    // Padding to 36 characters fills columns 45-80, so nothing of a longer earlier text remains
    // behind the new one.
    return pad(direction + "/" + speed + "/T" + temperature + "/D" + dew + "/B" + pressure +
                   "/NWS data",
               kObservationEnd - 44);
}

void load_nws_sites(Station& st, Platform& pf) {
    std::vector<std::string> lines;
    if (!read_file(st, pf, kSiteFile, lines)) return;
    bottom_row(st, pf,
               "Loading P-List with POSITIONS of all NWS stations in range...                  ");
    MapState& m = st.maps;
    // The limited range is written back to the map state, so it stays in force after the load.
    m.range = std::clamp(m.range, 32.0f, 256.0f);
    // 57.2958 is degrees per radian. The cosine comes from the map centre, while the box lies
    // around the cursor.
    const SiteBox box = site_box(m.cursor_lat, m.cursor_lon, m.range,
                                 std::cos(m.centre_lat / 57.2958));
    StationTables& t = st.tables;
    const std::string ddhhmm = left(t.receipt_time, 6);
    int left_out = 0;
    for (const std::string& line : lines) {
        if (!site_inside(line, box)) continue;
        const std::string rec = site_record(line, t.receipt_time, ddhhmm);
        const std::string key = left(rec, 10);
        const std::string heard = pad(left(rec, 25) + trim(mid(line, 20)), kHeardRecord);
        // The count is kept as a float and grows inside this loop, so it is read and limited again
        // for each line before it serves as an index.
        int count = std::clamp(static_cast<int>(t.count), 0, kLastLive);
        int i = find_key(key, 1, count, t.stations);
        if (i < 0) {
            // A full table skips only this line; a later line whose key is already present can
            // still update its entry.
            if (count >= kLastLive) {
                ++left_out;
                continue;
            }
            i = ++count;
            t.count = static_cast<float>(count);
            // Only a new slot gets its mark and send timing set; an existing entry keeps its own.
            t.mark[i] = 0;
            t.next_send[i] = 0;
            t.resend_interval[i] = 8;
        }
        // The whole record is replaced, including an observation loaded earlier, which then has to
        // be loaded again.
        t.stations[i] = rec;
        int heard_count = std::clamp(static_cast<int>(t.heard_count), 0, kLastLive);
        int h = find_key(key, 1, heard_count, t.heard);
        // With the heard table full the site still keeps its station entry, and it is not counted
        // as left out.
        if (h < 0 && heard_count < kLastLive) {
            h = ++heard_count;
            t.heard_count = static_cast<float>(heard_count);
            // A new heard slot may hold the path and hourly counts of an earlier occupant, so they
            // are cleared.
            t.paths[h].assign(kPathText, ' ');
            for (int s = 1; s < kHourSlots; ++s) t.hourly[s][h] = 0;
        }
        if (h > 0) t.heard[h] = heard;
    }
    // Returning here leaves the message in the bottom row, which the normal end would wipe.
    if (left_out > 0) {
        bottom_row(st, pf, "Station table full:" + number_text(left_out) + " NWS sites left out");
        return;
    }
    clear_bottom_row(st, pf);
}

void load_weather_file(Station& st, Platform& pf) {
    std::string name = trim(ask(st, pf, "Enter filename for NWS data if other than NWSDATA.TXT"));
    clear_input_prompt(st, pf);
    if (name.empty()) name = kDefaultObservations;
    std::vector<std::string> lines;
    if (!read_file(st, pf, name, lines)) return;
    bottom_row(st, pf,
               "Parsing NWS data for all stations in P-List...                                 ");
    StationTables& t = st.tables;
    const int count = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1);
    int first = -1;
    for (int i = 1; i <= count && first < 0; ++i)
        if (at(t.stations[i], 44) == 'W') first = i;
    // Without a site in the table no line can belong to one (and the own record stays as it is).
    if (first < 0) {
        clear_bottom_row(st, pf);
        return;
    }
    const int heard_count = std::clamp(static_cast<int>(t.heard_count), 0, kHeardSlots - 1);
    for (const std::string& line : lines) {
        // The key includes column 4, so "BWI " matches that identifier and not a four-letter one
        // that begins with it.
        const std::string key = left(line, 4);
        if (length(key) < 4) continue;
        int found = -1;
        for (int i = first; i <= count && found < 0; ++i)
            if (left_view(t.stations[i], 4) == key) found = i;
        if (found < 0) continue;
        std::string& rec = t.stations[found];
        rec = pad(rec, kStationRecord);
        // Only the hour and minute in columns 21-24 change; the day in columns 19-20 stays as it
        // was.
        set_mid(rec, 21, mid(line, 8, 4));
        set_mid(rec, 45, observation_text(line));
        // Every heard entry with this key is updated, not just the first.
        for (int h = 1; h <= heard_count; ++h) {
            if (left_view(t.heard[h], 4) != key) continue;
            std::string& hr = t.heard[h];
            hr = pad(hr, kHeardRecord);
            set_mid(hr, 26, pad(mid(line, 5, 3) + mid(line, 13), kHeardRecord - 25));
            // This copies the time just written to the station record, so it has to follow that
            // update.
            set_mid(hr, 21, mid(rec, 21, 4));
        }
    }
    clear_bottom_row(st, pf);
}

}  // namespace qeva
