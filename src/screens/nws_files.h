// Weather-service files: the site positions, loaded into the tables for the sites in view, and
// the hourly observation files written into those sites' records.
//   site file SYSTEM\NWSposns.dat:  "BWI    3911 07640  BALTIMORE MD"
//   observation file NWSDATA.TXT:   "BWI SA 1350 25 SCT 7 132/45/38/2710/992"
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct Station;
struct Platform;

// The site record and the station-table box of GetNWSsites, as pure pieces.
struct SiteBox {
    double lat_low = 0, lat_high = 0;  // degrees north
    double lon_low = 0, lon_high = 0;  // degrees west
};
SiteBox site_box(double cursor_lat, double cursor_lon, double range, double cos_centre);
// Whether a site line lies inside (its DDMM and DDDMM digits read as degrees and minutes).
bool site_inside(const std::string& line, const SiteBox& box);
// The 80-character station record of a site line, with the receipt-time text and DDHHMM.
std::string site_record(const std::string& line, const std::string& receipt_time,
                        const std::string& ddhhmm);

// The observation text for a station record's columns 45-80 (31 characters and blanks), or
// "NWS Wx garbled..." and blanks when a value is out of range or missing.
std::string observation_text(const std::string& line);

// Loads the weather-service site positions.
void load_nws_sites(Station& st, Platform& pf);
// Loads a weather-service observation file.
void load_weather_file(Station& st, Platform& pf);

}  // namespace qeva
