#include "storage/backup_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/station.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kLastLive = 78;        // highest table slot a loaded record may take
constexpr int kLastHourSlot = 23;    // the hourly tick never goes past this slot
constexpr int kMaxHourValues = 25;   // numbers read from one "h" line at most
constexpr int kLastBeaconLog = 79;
constexpr int kOutgoingLoaded = TransmitState::kOutSlots;
constexpr int kCountsEnd = 990;      // a number this large ends an "h" line
constexpr int kMessageLine = 256;    // a message list line: far more than any the lists hold
constexpr int kNumbersLine = 256;    // a view or counts line: room for every number it holds

int index_of(float count, int last) {
    return std::clamp(static_cast<int>(count), 0, last);
}

// A number as the file holds it: leading blank (or "-"), the number, a trailing blank.
std::string file_number(double v) { return number_text(v) + " "; }
// The same for a whole count, appended without the general number formatting.
void append_count(std::string& out, int v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    if (v >= 0) out += ' ';
    out.append(buf, r.ptr);
    out += ' ';
}

// A text as one line of the file: no longer than its record, and a line end inside it (which no
// received text holds) becomes a blank, so that every line written reads back as one line.
std::string line_text(std::string_view text, int longest) {
    return one_line(left_view(text, longest));
}

// The call field of a heard entry's counts line. It is read up to its comma, so a comma inside
// it (a malformed call) would turn the rest of the call into counts.
std::string counts_key(std::string_view heard) {
    std::string key = one_line(pad(left_view(heard, 10), 10));
    std::replace(key.begin(), key.end(), ',', ' ');
    return key;
}

// The numbers of a line's fields, separated by blanks or commas.
std::vector<std::string_view> number_fields(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != ',' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool is_number(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            digit = true;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else if ((s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd') && digit) {
            // BASIC's exponent form: the rest is an optionally signed integer.
            ++i;
            if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
            if (i >= s.size()) return false;
            for (; i < s.size(); ++i)
                if (s[i] < '0' || s[i] > '9') return false;
            return true;
        } else {
            return false;
        }
    }
    return digit;
}

// The first field up to its comma is the line's type; the rest is its content.
struct TypedLine {
    std::string_view type;
    std::string_view rest;
    bool has_comma = false;
};

TypedLine typed(std::string_view line) {
    size_t c = line.find(',');
    if (c == std::string_view::npos) return {line, {}, false};
    return {line.substr(0, c), line.substr(c + 1), true};
}

bool type_is(std::string_view type, char t) {
    std::string_view tt = type;
    while (!tt.empty() && tt.front() == ' ') tt.remove_prefix(1);
    while (!tt.empty() && tt.back() == ' ') tt.remove_suffix(1);
    return tt.size() == 1 && (tt[0] == t || tt[0] == t - 'a' + 'A');
}

// The view line's three numbers, when there are three.
bool view_numbers(std::string_view rest, double& lat, double& lon, double& range) {
    std::vector<std::string_view> f = number_fields(rest);
    if (f.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!is_number(f[i])) return false;
    lat = val(f[0]);
    lon = val(f[1]);
    range = val(f[2]);
    return std::isfinite(lat) && std::isfinite(lon) && std::isfinite(range);
}

// A view a map can show.
bool view_of(std::string_view rest, double& lat, double& lon, double& range) {
    return view_numbers(rest, lat, lon, range) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180 &&
           range >= kMinRange && range <= kMaxRange;
}

// An "h" line: its call field, then up to 25 counts ended by a number of 990 or more.
struct CountsLine {
    std::string_view call;
    std::vector<double> counts;
};

bool counts_of(std::string_view rest, CountsLine& out) {
    size_t c = rest.find(',');
    if (c == std::string_view::npos) return false;
    out.call = rest.substr(0, c);
    out.counts.clear();
    const std::vector<std::string_view> f = number_fields(rest.substr(c + 1));
    for (size_t i = 0; i < f.size(); ++i) {
        if (!is_number(f[i])) return false;
        const double v = val(f[i]);
        // The end mark is the last field, after at most 25 counts.
        if (v >= kCountsEnd) return i + 1 == f.size();
        if (v < 0 || static_cast<int>(i) >= kMaxHourValues) return false;
        out.counts.push_back(v);
    }
    return false;
}

// Whether a counts line's call field names heard entry i.
bool counts_line_names(const StationTables& t, int i, std::string_view call) {
    return rtrim_view(call) == rtrim_view(counts_key(t.heard[i]));
}

}  // namespace

// One of the types, no longer than the longest line of that type the station writes, its
// numbers readable.
char backup_line_type(std::string_view line) {
    static constexpr struct {
        char type;
        int longest;  // of the content after the comma
    } kTypes[] = {{'c', kNumbersLine}, {'l', kHeardRecord},   {'s', kMessageLine},
                  {'t', kMessageLine}, {'p', kStationRecord}, {'a', kBeaconLogRecord},
                  {'r', kMailLine},    {'h', kNumbersLine}};
    const TypedLine tl = typed(line);
    if (!tl.has_comma || tl.rest.find('\r') != std::string_view::npos) return 0;
    for (const auto& k : kTypes) {
        if (!type_is(tl.type, k.type)) continue;
        if (length(tl.rest) > k.longest) return 0;
        double lat, lon, range;
        CountsLine counts;
        if (k.type == 'c' && !view_of(tl.rest, lat, lon, range)) return 0;
        if (k.type == 'h' && !counts_of(tl.rest, counts)) return 0;
        return k.type;
    }
    return 0;
}

std::string skipped_text(int lines) {
    return std::to_string(lines) + " damaged line" + (lines == 1 ? "" : "s") + " skipped";
}

std::vector<std::string> split_lines(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);  // DOS end-of-file
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes.substr(start, stop - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> backup_lines(const Station& st) {
    const StationTables& t = st.tables;
    const MessagesState& m = st.messages;
    std::vector<std::string> out;
    const int heard_last = index_of(t.heard_count, kLastLive);
    const int station_last = index_of(t.count, kLastLive);
    const int log_last = index_of(t.beacon_log_count, kLastBeaconLog);
    const int hours = std::clamp(t.hour_slot, 0, kHourSlots - 1);
    out.reserve(1 + 2 * (heard_last + 1) + station_last + log_last + kMailSlots + 1 + 32);

    out.push_back("c," + file_number(st.maps.centre_lat) + "," + file_number(st.maps.centre_lon) +
                  "," + file_number(st.maps.range));
    for (int i = 0; i <= heard_last; ++i)
        out.push_back("l," + rtrim(line_text(t.heard[i], kHeardRecord)));
    const int out_last = std::clamp(st.transmit.out_count, 0, TransmitState::kOutSlots);
    for (int i = 1; i <= out_last; ++i)
        out.push_back("s," + line_text(st.transmit.out_lines[i], kMessageLine));
    const int in_last = std::clamp(m.in_count, 0, kIncomingSlots);
    for (int i = 1; i <= in_last; ++i) out.push_back("t," + line_text(m.incoming[i], kMessageLine));
    for (int i = 1; i <= station_last; ++i)
        out.push_back("p," + rtrim(line_text(t.stations[i], kStationRecord)));
    for (int i = 1; i <= log_last; ++i)
        out.push_back("a," + rtrim(line_text(t.beacon_log[i], kBeaconLogRecord)));
    // Oldest first: from the slot after the newest, wrapping from 23 to 1.
    const int newest = std::clamp(m.mail_newest, 0, kMailSlots);
    for (int k = 1; k <= kMailSlots; ++k) {
        int slot = (newest + k - 1) % kMailSlots + 1;
        out.push_back("r," + line_text(pad(m.mail[slot], kMailLine), kMailLine));
    }
    // A count of 990 would end its line early: the table never counts that far, but the file
    // must read back whatever it holds.
    auto counts = [&](std::string line, int column) {
        for (int h = 1; h <= hours; ++h)
            append_count(line, std::clamp<int>(t.hourly[h][column], 0, kCountsEnd - 1));
        return line + ", 999";
    };
    out.push_back(counts("h,TIME      ,", 0));
    for (int i = 1; i <= heard_last; ++i) out.push_back(counts("h," + counts_key(t.heard[i]) + ",", i));
    return out;
}

std::string backup_refusal(std::string_view bytes) {
    if (bytes.size() > kBackupMaxBytes) return "larger than 1 MB";
    if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);  // DOS end-of-file
    if (bytes.empty()) return "empty file";
    // A damaged line costs that line; a file of mostly other lines is something else.
    const std::vector<std::string> lines = split_lines(bytes);
    size_t good = 0;
    for (const std::string& l : lines)
        if (backup_line_type(l) != 0) ++good;
    if (2 * good > lines.size()) return {};
    const bool binary = std::any_of(bytes.begin(), bytes.end(), [](char ch) {
        const unsigned char c = static_cast<unsigned char>(ch);
        return (c < 32 && c != '\r' && c != '\n' && c != '\t') || c == 127;
    });
    return binary ? "not a text file" : "not a backup file";
}

int read_backup(Station& st, const std::vector<std::string>& lines) {
    StationTables& t = st.tables;
    MessagesState& m = st.messages;
    StorageState& sto = st.storage;
    if (t.count < 1 || t.heard_count < 1) sto.load_mode = "L";
    const bool load = sto.load_mode == "L";

    int heard = index_of(t.heard_count, kLastLive);
    int stations = index_of(t.count, kLastLive);
    int log_count = index_of(t.beacon_log_count, kLastBeaconLog);
    int mail_count = 0;
    int out_count = std::clamp(st.transmit.out_count, 0, TransmitState::kOutSlots);
    int in_count = std::clamp(m.in_count, 0, kIncomingSlots);
    int row = 0;             // counts lines read so far: the next one is heard entry row + 1
    bool labels = false;     // the hour labels line has been read
    int hours_read = 0;      // most counts on one line, the hour slot when the labels are lost
    int skipped = 0;
    bool own_file = false;
    bool foreign_first = false;  // the file's own station kept as an ordinary heard entry
    bool first_heard = true;     // the file's first "l" line is its own station's

    if (load) {
        for (int i = 1; i < kHeardSlots; ++i) t.paths[i].clear();
        heard = stations = log_count = 0;
        t.hour_slot = 0;
        for (auto& h : t.hourly) std::fill(h.begin() + 1, h.end(), int16_t{0});
        out_count = in_count = 0;
        // A loaded table holds other stations: marks and special indices would point at them.
        t.mark.fill(0);
        t.tracked = t.alarm = t.hooked = -1;
    }

    for (const std::string& line : lines) {
        const char type = backup_line_type(line);
        if (type == 0) {
            ++skipped;
            continue;
        }
        std::string_view rest = typed(line).rest;
        if (type == 'c') {
            double lat, lon, range;
            view_of(rest, lat, lon, range);
            st.maps.centre_lat = static_cast<float>(lat);
            st.maps.centre_lon = static_cast<float>(lon);
            st.maps.range = static_cast<float>(range);
        } else if (type == 'l') {
            if (heard >= kLastLive) continue;
            ++heard;
            t.heard[heard] = pad(left(rest, kHeardRecord), kHeardRecord);
            t.paths[heard].clear();
            for (auto& h : t.hourly) h[heard] = 0;
            const bool first = first_heard;
            first_heard = false;
            // The file's first record is its station's own: this station's is not kept (in
            // append mode either, where it would stand among the heard entries).
            if (first && left(t.heard[0], 9) == left(t.heard[heard], 9)) {
                own_file = heard == 1;
                --heard;
            } else if (first && load) {
                foreign_first = true;
            }
        } else if (type == 'p') {
            if (stations >= kLastLive) continue;
            ++stations;
            std::string rec = pad(left(rest, kStationRecord), kStationRecord);
            // A loaded object is not this station's to transmit, whether live or killed.
            if (at(rec, 18) == '+') set_mid(rec, 18, 1, "*");
            else if (at(rec, 18) == '_') set_mid(rec, 18, 1, "-");
            t.stations[stations] = std::move(rec);
            t.mark[stations] = 0;
        } else if (type == 'a') {
            if (log_count >= kLastBeaconLog) continue;
            ++log_count;
            t.beacon_log[log_count] = left(rest, kBeaconLogRecord);
        } else if (type == 'r') {
            if (!load || mail_count >= kMailSlots) continue;
            ++mail_count;
            // A slot never written is kept empty, as the mail ring keeps it.
            const std::string_view text = left_view(rest, kMailLine);
            m.mail[mail_count] = rtrim_view(text).empty() ? std::string() : pad(text, kMailLine);
        } else if (type == 's') {
            if (!load || !own_file || out_count >= kOutgoingLoaded) continue;
            TransmitState& tx = st.transmit;
            tx.out_lines[++out_count] = std::string(rest);
            // Due at once, then on the growing schedule of a line just composed.
            tx.retry_time[out_count] = 0;
            tx.retry_interval[out_count] = 8;
        } else if (type == 't') {
            if (!load || !own_file || in_count >= kIncomingSlots) continue;
            ++in_count;
            m.incoming[in_count] = std::string(rest);
            m.duplicates[in_count] = 0;
        } else if (type == 'h') {
            if (!load) continue;
            CountsLine c;
            counts_of(rest, c);
            const int n = static_cast<int>(c.counts.size());
            int slot = 0;
            if (!labels && trim(c.call) == "TIME") {
                labels = true;
                t.hour_slot = std::min(n, kLastHourSlot);
            } else {
                // Counts lines follow the file's heard entries, one further down when its own
                // station was kept as entry 1; a line whose entry was lost finds its call or
                // is skipped, so that no counts land on another station.
                slot = ++row + (foreign_first ? 1 : 0);
                if (slot > heard || !counts_line_names(t, slot, c.call)) {
                    slot = 0;
                    for (int i = 1; i <= heard && slot == 0; ++i)
                        if (counts_line_names(t, i, c.call)) slot = i;
                    if (slot == 0) {
                        // A full table lost the entry itself, without a message.
                        if (heard < kLastLive) ++skipped;
                        continue;
                    }
                }
                hours_read = std::max(hours_read, n);
            }
            for (int h = 1; h <= n; ++h)
                t.hourly[h][slot] = static_cast<int16_t>(std::min(c.counts[h - 1], 32767.0));
        }
    }
    if (load && !labels) t.hour_slot = std::min(hours_read, kLastHourSlot);

    t.heard_count = static_cast<float>(heard);
    t.count = static_cast<float>(stations);
    t.beacon_log_count = static_cast<float>(log_count);
    st.transmit.out_count = out_count;
    m.in_count = in_count;
    // Append mode loads no mail, so the running ring keeps its order.
    if (load) m.mail_newest = mail_count;
    return skipped;
}

}  // namespace qeva
