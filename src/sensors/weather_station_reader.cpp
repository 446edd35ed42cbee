/*
 * Empties the sensor port, splits the bytes into lines and decodes the last complete one into the
 * pending own record. An unfinished line stays in the weather state and is completed by a later
 * call. The pending record is loaded from entry 0 before anything can return, so an early exit
 * leaves a plain copy there. The decoded weather is finally compared with the previous one to
 * decide whether the own report should go out sooner.
 */
#include "sensors/weather_station_reader.h"

#include <algorithm>
#include <cmath>

#include "core/station.h"
#include "platform/platform.h"
#include "sensors/raw_weather_record.h"
#include "sensors/sensor_lines.h"
#include "sensors/weather_line.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kRecordLength = 14;   // "*" or "#" and 13 more
constexpr int kReadLimit = 4096;    // bytes taken in one read; a flood waits for the next
constexpr int kBadLineColour = 13;

bool is_record(const std::string& line) {
    return length(line) == kRecordLength && (at(line, 1) == '*' || at(line, 1) == '#');
}

}  // namespace

void note_own_weather(Station& st, Platform& pf, const RawWeather& w) {
    WeatherState& ws = st.weather;
    TransmitState& tx = st.transmit;
    // Column 10 is the "T" of the temperature, so a change of wind direction or speed alone does
    // not count as changed.
    const bool changed = mid(w.text, 10) != mid(ws.last_text, 10);
    // A limit of 0 turns the wind test off.
    const bool windy = st.settings.wx_wind != 0 && w.speed > st.settings.wx_wind;
    if (changed || windy) {
        const double now = pf.clock.now();
        // Only a report further away than the period is moved. With a period of 60, one due in 300
        // seconds becomes due at once, and one due in 40 keeps its time.
        if (tx.next_position_time - now > st.settings.gps_tx_period)
            tx.next_position_time = static_cast<float>(now - 1);
    }
    ws.last_text = w.text;
}

void read_weather_station(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    WeatherState& ws = st.weather;
    Screen& sc = pf.screen;
    t.pending.record = pad(t.stations[0], kStationRecord);

    std::string bytes;
    // The amount is capped at what remains of the limit, so bytes never grows past 4096. An empty
    // read ends the loop even if bytes are said to be waiting.
    while (length(bytes) < kReadLimit) {
        const int n = sensor_waiting(st);
        if (n <= 0) break;
        const std::string got = sensor_read(st, std::min(n, kReadLimit - length(bytes)));
        if (got.empty()) break;
        bytes += got;
    }
    // Tested after the read, so the port is still drained while reporting is off and old data does
    // not pile up.
    if (ws.reporting_off) return;
    sc.print_at(1, 17, "     Getting WX station data      ", st.settings.fg_colour);

    std::string line;
    // Each line replaces the one before, so a backlog of three records yields just the newest.
    for (std::string& l : take_sensor_lines(ws.station_line, bytes)) line = std::move(l);
    if (line.empty()) return;
    if (!is_record(line)) {
        const std::string shown = left(line, 64);
        // Padding to 34 characters covers the whole "Getting WX station data" message printed
        // above.
        sc.print_at(1, 17, pad(shown, std::max(length(shown), 34)), st.settings.fg_colour);
        sc.box(8 * 16, sc.row_top(1), std::min(8 * (16 + length(shown)), Screen::kWidth - 1),
               sc.row_bottom(1), kBadLineColour);
        return;
    }

    const double now = pf.clock.now();
    // Both come from a count of seconds: 3725 gives minute 62 % 60 = 2 and hour 1.
    const int minute = static_cast<int>(std::floor(now / 60)) % 60;
    const int hour = static_cast<int>(std::floor(now / 3600)) % 24;
    // The record as the station's program sees it: the line end before it is its first character.
    const RawWeather w =
        decode_raw_record("\n" + line, st.settings.rain_gauge, ws.rain, minute, hour);
    show_weather_line(st, pf, 0);
    std::string& rec = t.pending.record;
    set_mid(rec, 44, w.text);
    // Columns 19 to 24 get the own stamp without its first character, unless the grid square
    // option is on.
    if (!st.settings.grid_square) set_mid(rec, 19, mid(t.own_stamp, 2, 6));
    note_own_weather(st, pf, w);
}

}  // namespace qeva
