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

}  // namespace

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
    for (int i = 0; i <= heard_last; ++i) out.push_back("l," + rtrim(t.heard[i]));
    const int out_last = std::clamp(st.transmit.out_count, 0, TransmitState::kOutSlots);
    for (int i = 1; i <= out_last; ++i) out.push_back("s," + st.transmit.out_lines[i]);
    const int in_last = std::clamp(m.in_count, 0, kIncomingSlots);
    for (int i = 1; i <= in_last; ++i) out.push_back("t," + m.incoming[i]);
    for (int i = 1; i <= station_last; ++i) out.push_back("p," + rtrim(t.stations[i]));
    for (int i = 1; i <= log_last; ++i) out.push_back("a," + rtrim(t.beacon_log[i]));
    // Oldest first: from the slot after the newest, wrapping from 23 to 1.
    const int newest = std::clamp(m.mail_newest, 0, kMailSlots);
    for (int k = 1; k <= kMailSlots; ++k) {
        int slot = (newest + k - 1) % kMailSlots + 1;
        out.push_back("r," + pad(m.mail[slot], kMailLine));
    }
    std::string labels = "h,TIME      ,";
    for (int h = 1; h <= hours; ++h) append_count(labels, t.hourly[h][0]);
    out.push_back(labels + ", 999");
    for (int i = 1; i <= heard_last; ++i) {
        // The call field is read up to its comma and then ignored: a comma inside it (a
        // malformed call) would turn the rest of the call into counts.
        std::string key = pad(left(t.heard[i], 10), 10);
        std::replace(key.begin(), key.end(), ',', ' ');
        std::string line = "h," + key + ",";
        for (int h = 1; h <= hours; ++h) append_count(line, t.hourly[h][i]);
        out.push_back(line + ", 999");
    }
    return out;
}

std::string backup_refusal(std::string_view bytes) {
    if (bytes.size() > kBackupMaxBytes) return "larger than 1 MB";
    if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);  // DOS end-of-file
    if (bytes.empty()) return "empty file";
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 && c != '\r' && c != '\n' && c != '\t') return "not a text file";
        if (c == 127) return "not a text file";
    }
    size_t nl = bytes.find('\n');
    std::string_view first = bytes.substr(0, nl == std::string_view::npos ? bytes.size() : nl);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    TypedLine tl = typed(first);
    double lat, lon, range;
    if (!tl.has_comma || !type_is(tl.type, 'c') || !view_numbers(tl.rest, lat, lon, range))
        return "not a backup file";
    return {};
}

void read_backup(Station& st, const std::vector<std::string>& lines) {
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
    int row = 0;             // heard slot the next "h" line's counts belong to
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
    } else {
        row = heard;
    }

    for (const std::string& line : lines) {
        TypedLine tl = typed(line);
        if (!tl.has_comma) continue;
        std::string_view rest = tl.rest;
        if (type_is(tl.type, 'c')) {
            double lat, lon, range;
            // Numbers no map can show keep the current view.
            if (view_numbers(rest, lat, lon, range) && std::fabs(lat) <= 90 &&
                std::fabs(lon) <= 180 && range >= kMinRange && range <= kMaxRange) {
                st.maps.centre_lat = static_cast<float>(lat);
                st.maps.centre_lon = static_cast<float>(lon);
                st.maps.range = static_cast<float>(range);
            }
        } else if (type_is(tl.type, 'l')) {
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
        } else if (type_is(tl.type, 'p')) {
            if (stations >= kLastLive) continue;
            ++stations;
            std::string rec = pad(left(rest, kStationRecord), kStationRecord);
            // A loaded object is not this station's to transmit, whether live or killed.
            if (at(rec, 18) == '+') set_mid(rec, 18, 1, "*");
            else if (at(rec, 18) == '_') set_mid(rec, 18, 1, "-");
            t.stations[stations] = std::move(rec);
            t.mark[stations] = 0;
        } else if (type_is(tl.type, 'a')) {
            if (log_count >= kLastBeaconLog) continue;
            ++log_count;
            t.beacon_log[log_count] = left(rest, kBeaconLogRecord);
        } else if (type_is(tl.type, 'r')) {
            if (!load || mail_count >= kMailSlots) continue;
            ++mail_count;
            // A slot never written is kept empty, as the mail ring keeps it.
            const std::string_view text = left_view(rest, kMailLine);
            m.mail[mail_count] = rtrim_view(text).empty() ? std::string() : pad(text, kMailLine);
        } else if (type_is(tl.type, 's')) {
            if (!load || !own_file || out_count >= kOutgoingLoaded) continue;
            TransmitState& tx = st.transmit;
            tx.out_lines[++out_count] = std::string(rest);
            // Due at once, then on the growing schedule of a line just composed.
            tx.retry_time[out_count] = 0;
            tx.retry_interval[out_count] = 8;
        } else if (type_is(tl.type, 't')) {
            if (!load || !own_file || in_count >= kIncomingSlots) continue;
            ++in_count;
            m.incoming[in_count] = std::string(rest);
            m.duplicates[in_count] = 0;
        } else if (type_is(tl.type, 'h')) {
            if (!load) continue;
            // The call field is only a reminder; the counts go by order.
            size_t c = rest.find(',');
            std::string_view counts = c == std::string_view::npos ? std::string_view{}
                                                                  : rest.substr(c + 1);
            // Rows after the labels follow the file's heard entries, one further down when its
            // own station was kept as entry 1.
            int slot = row == 0 ? 0 : row + (foreign_first ? 1 : 0);
            int n = 0;
            bool ended = false;
            for (std::string_view f : number_fields(counts)) {
                if (n >= kMaxHourValues) break;
                double v = val(f);
                if (v >= kCountsEnd) {
                    ended = true;
                    break;
                }
                ++n;
                if (slot <= kLastLive)
                    t.hourly[n][slot] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
            }
            if (ended) t.hour_slot = std::min(n, kLastHourSlot);
            ++row;
        }
    }

    t.heard_count = static_cast<float>(heard);
    t.count = static_cast<float>(stations);
    t.beacon_log_count = static_cast<float>(log_count);
    st.transmit.out_count = out_count;
    m.in_count = in_count;
    // Append mode loads no mail, so the running ring keeps its order.
    if (load) m.mail_newest = mail_count;
}

}  // namespace qeva
