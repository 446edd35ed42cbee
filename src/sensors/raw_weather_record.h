// A raw U-II weather-station record turned into the weather text of a station record (from the
// symbol column on). The record here is 15 characters: the character before the record (the
// header's ":" of a received packet), then "*" or "#" and 13 more:
//   ":*32A0400000010"  ->  "_067/042/T-52/r0016/U-II(auto)        "
#pragma once
#include <string>
#include <string_view>

#include "core/weather_state.h"

namespace qeva {

// Counts per unit of a rain gauge that marks a record heard on the air: the raw counter is
// passed on as it is.
constexpr float kReceivedRecord = 99;
// The largest rain amount the three-digit rain fields hold.
constexpr long kRainFieldMax = 999;

struct RawWeather {
    std::string text;  // "_" + direction + "/" + speed + "/T" + temperature + rain + source
    int direction = 0;
    int speed = 0;     // miles per hour
    int temperature = 0;
};

// Decodes the record. With calibration 99 the rain field is the raw counter ("/r0016"); with 0
// there is none; otherwise the counter (counts per hundredth of an inch times 100 / calibration)
// is kept in the rain history by the current minute and hour, and the field is the last hour's
// rain ("/R") and, when not 0, the last 24 hours' ("/P").
RawWeather decode_raw_record(std::string_view record, float calibration, RainHistory& rain,
                             int minute, int hour);

}  // namespace qeva
