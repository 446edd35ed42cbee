/*
 * Turns fixed-column station records into GPX tracks and KML placemarks, as text for the caller to
 * write. Both builders take the call from columns 1-9 and the position from columns 26-43, and
 * leave out a record where either cannot be read. For tracks, the two-digit day in a record gets
 * its month and year from the date of its file, so read_track_files keeps that date with the
 * lines. Points are then gathered per call, sorted by time and freed of repeats.
 */
#include "storage/exports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "maps/symbol_names.h"
#include "platform/files.h"
#include "util/errors.h"
#include "util/text.h"

namespace qeva {

namespace {

// A track history file holds at most the 200 records of the track buffer.
constexpr TextLimits kTrackFileLimits{1u << 20, 256};

struct Point {
    int64_t utc = 0;  // seconds since 1970
    double lat = 0, lon = 0;
    // Compares the time and both coordinates, so gpx_text drops only exact repeats; a move within
    // the same minute stays.
    bool operator==(const Point&) const = default;
};

bool digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Degrees of a position text "DDMM.mmN" / "DDDMM.mmW" (blanked hundredths read as 0): east and
// north positive, as map programs want them. False for anything else.
bool text_degrees(std::string_view text, int degree_digits, char plus, char minus, double& out) {
    // "3915.50N" with two degree digits splits into 39, 15 and 50, giving 39 + 15.5 / 60 =
    // 39.258333. A longitude has three degree digits, which moves the later columns along by one.
    const std::string t(text);
    const std::string deg = left(t, degree_digits), whole = mid(t, degree_digits + 1, 2);
    if (!digits(deg) || !digits(whole) || mid(t, degree_digits + 3, 1) != ".") return false;
    // Blanks may only trail: "5 " reads as .5 and two blanks as .0, while " 5" fails the digit
    // test and the position is refused.
    std::string hundredths = rtrim(mid(t, degree_digits + 4, 2));
    if (!hundredths.empty() && !digits(hundredths)) return false;
    const std::string hemisphere = right(t, 1);
    if (hemisphere != std::string(1, plus) && hemisphere != std::string(1, minus)) return false;
    const double minutes = val(whole + "." + hundredths);
    if (minutes >= 60) return false;
    out = val(deg) + minutes / 60.0;
    if (hemisphere == std::string(1, minus)) out = -out;
    return true;
}

bool record_position(const std::string& record, double& lat, double& lon) {
    if (!text_degrees(mid(record, 26, 8), 2, 'N', 'S', lat)) return false;
    if (!text_degrees(mid(record, 35, 9), 3, 'E', 'W', lon)) return false;
    // Exactly 0, 0 counts as no position.
    return std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && !(lat == 0 && lon == 0);
}

// The record's receipt time DDHHMM on the latest day of that number at or before the day the
// file was written, as UTC seconds.
bool record_time(const std::string& record, const DateTime& written, const RecordClock& clock,
                 int64_t& utc) {
    const std::string stamp = mid(record, 11, 6);
    if (!digits(stamp) || length(stamp) != 6) return false;
    const int day = static_cast<int>(val(left(stamp, 2)));
    const int hour = static_cast<int>(val(mid(stamp, 3, 2)));
    const int minute = static_cast<int>(val(right(stamp, 2)));
    if (day < 1 || day > 31 || hour > 23 || minute > 59) return false;
    int64_t days = days_from_date(written.year, written.month, written.day);
    int y = 0, m = 0, d = 0;
    // Steps back a day at a time until the day number matches: day 30 in a file written on 2 March
    // becomes 30 January, as February has none. The longest search, day 31 from 30 July, ends 60
    // days back on 31 May, within the 62 tries.
    for (int back = 0; back < 62; ++back, --days) {
        date_from_days(days, y, m, d);
        if (d == day) break;
    }
    if (d != day) return false;
    utc = days * 86400 + hour * 3600 + minute * 60;
    // The zone is hours east of UTC, so it is subtracted: 14:32 at -5 becomes 19:32. Rounding to
    // seconds keeps fractional zones such as 5.5 (19800 s) exact.
    if (!clock.pc_zulu) utc -= static_cast<int64_t>(std::lround(clock.time_zone * 3600.0));
    return true;
}

std::string iso_time(int64_t utc) {
    // Division truncates toward zero, so times before 1970 are shifted first to round down: -1
    // gives day -1 and 86399 seconds, that is 23:59:59.
    int64_t days = utc >= 0 ? utc / 86400 : (utc - 86399) / 86400;
    int64_t rest = utc - days * 86400;
    int y = 0, m = 0, d = 0;
    date_from_days(days, y, m, d);
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return out;
}

std::string degrees_text(double v) {
    char out[24];
    // Six decimals are finer than the hundredth of a minute in a record, about 0.000167 degrees.
    std::snprintf(out, sizeof out, "%.6f", v);
    return out;
}

// Received texts may hold any byte: what is not printable ASCII becomes "?", and the XML
// specials their entities, so the file stays well-formed UTF-8.
std::string xml_text(std::string_view s) {
    std::string out;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\'') out += "&apos;";
        else if (u < 32 || u > 126) out += '?';
        else out += c;
    }
    return out;
}

std::string record_call(const std::string& record) { return rtrim(left(record, 9)); }

}  // namespace

std::string gpx_text(const std::vector<TrackFile>& files, std::string_view call,
                     const RecordClock& clock, std::string_view creator, ExportCount* count) {
    const std::string wanted = ucase(std::string(call));
    // Keyed by the call as the record spells it, which joins one station's points across files and
    // puts the tracks in name order; only the filter ignores case.
    std::map<std::string, std::vector<Point>> tracks;
    for (const TrackFile& f : files)
        for (const std::string& record : f.lines) {
            const std::string name = record_call(record);
            if (name.empty() || (!wanted.empty() && ucase(name) != wanted)) continue;
            Point p;
            if (!record_position(record, p.lat, p.lon) || !record_time(record, f.written, clock, p.utc))
                continue;
            tracks[name].push_back(p);
        }
    ExportCount n;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"" +
                      xml_text(creator) + "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (auto& [name, points] : tracks) {
        // The sort has to come before unique, which removes only neighbours. Stamps have no
        // seconds, so ties are common, and the stable sort leaves them in the order they were
        // read.
        std::stable_sort(points.begin(), points.end(),
                         [](const Point& a, const Point& b) { return a.utc < b.utc; });
        // Each file starts with the positions of every station known when the one before it was
        // written: the same point again.
        points.erase(std::unique(points.begin(), points.end()), points.end());
        out += "  <trk>\n    <name>" + xml_text(name) + "</name>\n    <trkseg>\n";
        for (const Point& p : points)
            out += "      <trkpt lat=\"" + degrees_text(p.lat) + "\" lon=\"" + degrees_text(p.lon) +
                   "\"><time>" + iso_time(p.utc) + "</time></trkpt>\n";
        out += "    </trkseg>\n  </trk>\n";
        ++n.items;
        // Counted after the repeats are gone, so the total matches the points written.
        n.points += static_cast<int>(points.size());
    }
    out += "</gpx>\n";
    if (count) *count = n;
    return out;
}

std::string kml_text(const std::vector<std::string>& records, std::string_view creator,
                     ExportCount* count) {
    ExportCount n;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n  <name>" +
                      xml_text(creator) + " stations</name>\n";
    for (const std::string& record : records) {
        const std::string name = record_call(record);
        double lat = 0, lon = 0;
        if (name.empty() || !record_position(record, lat, lon)) continue;
        // Columns 45-51 hold course and speed when the report has them, else the text begins there.
        const std::string extension = mid(record, 45, 7);
        // "088/036" passes and the comment starts at column 52; "mobile " fails and it starts at
        // column 45. Either way it ends at column 80.
        const bool course_speed = digits(left(extension, 3)) && mid(extension, 4, 1) == "/" &&
                                  digits(right(extension, 3)) && length(extension) == 7;
        const std::string comment = trim(course_speed ? mid(record, 52, 29) : mid(record, 45, 36));
        // A record may end with its longitude at column 43 and still have a valid position; its
        // symbol is then looked up as a blank.
        std::string what = symbol_name(mid(record, 44, 1).empty() ? ' ' : mid(record, 44, 1)[0]);
        std::string description = comment.empty() ? what : comment + " (" + what + ")";
        // KML coordinates put longitude before latitude.
        out += "  <Placemark>\n    <name>" + xml_text(name) + "</name>\n    <description>" +
               xml_text(description) + "</description>\n    <Point><coordinates>" +
               degrees_text(lon) + "," + degrees_text(lat) + "</coordinates></Point>\n  </Placemark>\n";
        ++n.items;
    }
    out += "</Document>\n</kml>\n";
    if (count) *count = n;
    return out;
}

std::vector<TrackFile> read_track_files(const Files& files, bool pc_zulu) {
    std::vector<TrackFile> out;
    std::vector<std::string> names;
    try {
        // A listing that fails counts as no history, so a track export can still go on with the
        // buffer's points.
        names = files.list("HSTS\\*.HST");
    } catch (const QevaError&) {
        return out;
    }
    for (const std::string& name : names) {
        const std::string path = "HSTS\\" + name;
        TrackFile f;
        f.lines = files.read_lines(path, kTrackFileLimits);
        // If no modification time comes back, the lines are kept with the default date.
        if (auto when = files.modified(path, pc_zulu)) f.written = *when;
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace qeva
