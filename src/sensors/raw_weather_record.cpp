#include "sensors/raw_weather_record.h"

#include <algorithm>
#include <cmath>

#include "util/text.h"

namespace qeva {

namespace {

// Hexadecimal digits are "0"-"9" and "A"-"F"; any other character counts 0.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

long hex_value(std::string_view record, int start, int len) {
    long v = 0;
    for (int col = start; col < start + len; ++col) v = v * 16 + hex_digit(at(record, col));
    return v;
}

// Three characters: leading zeros, or "-" and two digits below zero.
std::string temperature_text(int t) {
    if (t < 0) return "-" + zero_pad(-t, 2);
    return zero_pad(t, 3);
}

// The rain field of the local station. A counter that went back (the station was reset, or the
// 16-bit counter wrapped) restarts the history, so no rain is ever negative.
std::string local_rain(long counter, RainHistory& rain, int minute, int hour) {
    const int slot = std::clamp(minute / 10, 0, 5);
    hour = std::clamp(hour, 0, 24);
    if (!rain.started || counter < rain.last_counter) {
        rain.ten_minute.fill(counter);
        rain.hourly.fill(counter);
        rain.slot = slot;
        rain.hour = hour;
        rain.started = true;
    }
    rain.last_counter = counter;
    if (slot != rain.slot) {
        rain.ten_minute[rain.slot] = counter;
        rain.slot = slot;
    }
    if (hour != rain.hour) {
        rain.hourly[rain.hour] = counter;
        rain.hour = hour;
    }
    const long last_hour = std::clamp(counter - rain.ten_minute[slot], 0L, kRainFieldMax);
    const long day = std::clamp(counter - rain.hourly[hour], 0L, kRainFieldMax);
    std::string field = "/R" + zero_pad(last_hour, 3);
    if (day != 0) field += "/P" + zero_pad(day, 3);
    return field;
}

}  // namespace

RawWeather decode_raw_record(std::string_view record, float calibration, RainHistory& rain,
                             int minute, int hour) {
    RawWeather w;
    w.direction = static_cast<int>(std::floor(hex_digit(at(record, 3)) * 22.5));
    std::string direction = zero_pad(w.direction, 3);
    if (direction == "000") direction = "360";

    w.speed = static_cast<int>(hex_value(record, 4, 2));
    if (at(record, 2) == '#') w.speed = static_cast<int>(std::floor(w.speed / 1.6));
    w.temperature = static_cast<int>(hex_value(record, 6, 2)) - 56;
    const long counter = hex_value(record, 12, 4);

    std::string rain_field;
    if (calibration == kReceivedRecord) {
        rain_field = "/r" + zero_pad(counter, 4);
    } else if (calibration != 0) {
        const long hundredths = static_cast<long>(std::floor(100.0 / calibration * counter));
        rain_field = local_rain(hundredths, rain, minute, hour);
    }
    w.text = "_" + direction + "/" + zero_pad(w.speed, 3) + "/T" + temperature_text(w.temperature) +
             rain_field + "/U-II(auto)        ";
    return w;
}

}  // namespace qeva
