// The direction-finding unit on the sensor port and the own beam heading. A VANEX-design unit
// sends one letter per antenna reading ("@" north, each next capital 22.5 degrees clockwise);
// a Doppler Systems unit sends bearings as numbers:
//   VANEX: "@@A@"      Doppler: "10,10,12\r\n"
// The readings of one read are averaged into a DF text "bearing/hits 0 quality" ("010/408").
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

struct DfReadings {
    int n = 0;  // valid readings
    double sum_sin = 0, sum_cos = 0;
};

// The readings in the letters of a VANEX-design unit; other characters are no reading.
DfReadings vanex_readings(std::string_view bytes);
// The readings in the numbers of a Doppler Systems unit (separated by commas or line ends);
// a number not yet ended waits in tail. 361 or more, and text that is no number, are no reading.
DfReadings doppler_readings(std::string& tail, std::string_view bytes);
// "none" without a reading, otherwise bearing (3 digits) + "/" + hits + "0" + quality. With a
// GPS the readings are relative to the vehicle and the own course is added.
std::string combine_readings(const DfReadings& r, int hits, bool relative, double own_course);

// Reads the unit into the pending store buffer (a copy of the own record).
void read_df_bearing(Station& st, Platform& pf, double elapsed_seconds);
// Hourly: cancels a temporary own beam heading older than three hours.
void expire_beam_heading(Station& st, Platform& pf);

}  // namespace qeva
