// Every setting of the station: what the configuration file holds (lines 1-42) and the start-up
// defaults that are not stored. Flags are -1 on, 0 off, as in the file.
#pragma once
#include <array>
#include <string>

namespace qeva {

struct SavedView {
    float lat = 0, lon = 0, range = 0;
};

struct Settings {
    std::string version = "7.0";
    std::string extension = "QEV";          // configuration file extension
    std::string config_name = "\\CFIG68c.QEV";
    bool start_from_backup = false;         // "/B"

    // Line 3
    std::string map_list = "MAPLIST.USA";
    // Line 4
    std::string tnc_port = "COM1:";         // "COMn:" or "NONE"
    std::string interface_type = "TNC";
    // Line 5
    float aea = 0, kam = 0;
    // Line 6
    float tnc_in_use = -1;
    std::string tnc_baud = "9600";
    float sensor_600 = 0;
    // Line 7 (the view lives in the map state; these are the values loaded)
    float view_lat = 0, view_lon = 0, view_range = 8192;
    // Line 8
    float max_period = 1200;                // seconds between own packets at most
    // Line 9
    std::string unproto = "RELAY";
    // Line 10
    std::string line10_text;                // carried unchanged
    float hf = 0;
    // Line 11
    float gps_on_sensor = 0;
    std::string sensor_port = "NONE";
    // Line 12
    float gps_via_tnc = 0, hsp = 0;
    std::string sensor_baud = "4800";
    // Line 13
    float weather_station = 0, rain_gauge = 0;
    // Line 14
    float df_unit = 0, klynas = 0, nmea_output = 0;
    // Line 15
    float refresh_period = 30, gps_tx_period = 540;
    // Line 16
    float dgps = 0, arnav = 0;
    // Line 17: five flags carried unchanged
    std::array<float, 5> line17{-1, -1, -1, -1, -1};
    // Line 18
    float time_zone = -5, pc_zulu = 0, network_only = -1;
    // Line 19
    float quiet = 0, screen_saver = 0;
    // Line 20
    float dx_cluster = 0, morse_wpm = 15;
    // Line 21
    float morse_freq_announce = 0, dx_band_filter = 0;
    // Line 22
    float amtor = 0, mag_variation = 0, ground_level = 0;
    // Line 23: weather alarms (rain in tenths per hour; a wind threshold of 0 switches the wind
    // alarm off). The own-weather-entry flag is the metric display flag: set once a wind speed
    // or temperature was entered in kilometres per hour or Celsius.
    float wx_high = 999, wx_low = -99, wx_rain = 99, wx_wind = 99, wx_own_entry = 0,
          wx_range = 1024;
    // Line 24
    std::string alias = "RELAY";
    float tall_rows = 25;
    // Line 25
    std::string mouse = "0";
    // Line 26
    float ref_lat = 0, ref_lon = 0;
    // Lines 27-38
    std::array<std::string, 12> saved_paths{"*", "*", "*", "*", "*", "*",
                                            "*", "*", "*", "*", "*", "*"};
    // Lines 39-42: saved views 3, 5, 7, 9
    std::array<SavedView, 4> saved_views{};

    // Start-up defaults not stored in the file.
    bool transmit = true;
    bool uplinks = true;
    bool dead_reckoning = true;
    bool logging = true;
    bool fade = true;
    bool call_labels = true;
    bool fine_filter = false;
    bool special_event = false;
    bool grid_square = false;               // grid-square mode (MODES menu)
    bool morse_announce = false;            // Morse announcements (CW commands)
    float range_limit = 8192;               // 8192 = no limit
    int fg_colour = 15, bg_colour = 0;
    std::string ssid_symbols = "aBfbYX's>SOjRkv";
    std::string query_text = "?QEVA?";
    bool default_position = false;          // "MAP is defaulted" notice
    bool first_run_unsaved = false;  // the first-run answers are not in a file yet
    bool no_gps = false;                    // "No-GPS"
    bool other_packets() const { return network_only == 0; }
    bool hf_on() const { return hf != 0; }
};

}  // namespace qeva
