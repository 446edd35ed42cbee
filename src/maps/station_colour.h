// What plotting reads from a station record: course and speed, the age of its report, and the
// colour that tells the kind of report and its age.
#pragma once
#include <optional>
#include <string_view>

#include "core/degrees.h"

namespace qeva {

struct Station;

enum PlotMode { kPlotNormal = 0, kPlotFresh = 1, kPlotOld = 2 };

struct CourseSpeed {
    float course = 0, speed = 0;
};

// Columns 45-47 and 49-51 when column 48 is "/", "@" or "1" (each 0 when it holds "%"), the
// speed + 1000 for "1"; otherwise both 0.
CourseSpeed record_course_speed(std::string_view record);
// Hours from a "DDHHMM" time to the current receipt time, corrected by the time zone when one
// of the two is zulu and the other local, a month wrap added below -59, limited to 0..48.
double hours_since(const Station& st, std::string_view ddhhmm, bool zulu);
// The age of the record's time received (columns 11-16; "z" in column 17 marks zulu, "/" local,
// anything else the zone of the current time).
double station_age(const Station& st, std::string_view record);
// The age of the record's time stamp (columns 19-24, zone in column 25); none when the report
// carried no time.
std::optional<double> stamp_age(const Station& st, std::string_view record);
// The colour rules in their order.
int station_colour(Station& st, std::string_view record, int mode);
// The same with the record's station_age already read.
int station_colour(Station& st, std::string_view record, int mode, double age);

// What drawing a station reads from its record, each column read once per draw.
struct PlotRecord {
    RecordPosition pos;  // position, report type and symbol
    CourseSpeed cs;
    double age = 0;      // station_age
};
PlotRecord read_plot_record(const Station& st, std::string_view record);

}  // namespace qeva
