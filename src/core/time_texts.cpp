/*
 * Turns the platform clock's date and time texts into the day, hour and minute that stamp records.
 * rebuild_time_texts derives both stamps and the current hour from one reading, so they agree with
 * each other.
 */
#include "core/time_texts.h"

#include <cmath>
#include <cstdint>

#include "core/station.h"
#include "core/station_ops.h"
#include "platform/calendar.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

DayHourMinute clock_day_hour_minute(const std::string& date_text, const std::string& time_text,
                                    bool to_zulu, double zone_hours) {
    const DateTime now = dos_date_time(date_text, time_text);
    DayHourMinute t;
    t.day = now.day;
    t.hour = now.hour;
    t.minute = now.minute;
    if (!to_zulu) return t;

    const int month = now.month, year = now.year;
    // An implausible date only keeps the day from moving; hour and minute still shift.
    const bool date_ok = month >= 1 && month <= 12 && t.day >= 1 && t.day <= 31 && year > 0;
    // Minutes of the day after the shift; whole days fall out of it. A fractional zone such as
    // +5.5 shifts the minutes too.
    long minutes = t.hour * 60L + t.minute - std::lround(zone_hours * 60);
    long day_shift = 0;
    // With zone +5.5, 02:00 gives 120 - 330 = -210, then 1230 after one added day: 20:30 on the
    // previous day.
    while (minutes < 0) {
        minutes += 1440;
        --day_shift;
    }
    while (minutes >= 1440) {
        minutes -= 1440;
        ++day_shift;
    }
    t.hour = static_cast<int>(minutes / 60);
    t.minute = static_cast<int>(minutes % 60);
    if (day_shift != 0 && date_ok) {
        int y, m, d;
        date_from_days(days_from_date(year, month, t.day) + day_shift, y, m, d);
        t.day = d;
    }
    return t;
}

std::string ddhhmm(const DayHourMinute& t) {
    return zero_pad(t.day, 2) + zero_pad(t.hour, 2) + zero_pad(t.minute, 2);
}

void rebuild_time_texts(Station& st, Platform& pf) {
    const Settings& s = st.settings;
    const bool zulu_clock = s.pc_zulu != 0;
    // A clock already on zulu must not be shifted again.
    const DayHourMinute t = clock_day_hour_minute(pf.clock.date_text(), pf.clock.time_text(),
                                                  !zulu_clock && s.hf_on(), s.time_zone);
    const std::string stamp = ddhhmm(t);
    StationTables& tb = st.tables;
    // With its blank the text fills columns 11-17, so add_station's "@" lands in column 18, where
    // object marks are tested.
    tb.receipt_time = stamp + " ";
    tb.own_stamp = "@" + stamp + (zulu_clock || s.hf_on() ? "z" : "/");
    // advance_hour_slots compares this with the slot's label, so the hourly counts change slot by
    // the shifted hour.
    tb.current_hour = t.hour;
}

}  // namespace qeva
