// The sensor-port devices: GPS fix state, pending GPS report, NMEA log, PDC, serial mouse.
#pragma once
#include <string>

namespace qeva {

struct SensorState {
    double last_fix = 0;  // last-fix time: seconds since midnight of the last decoded report
    bool timesync = false;       // the clock waits to be set from the next GPS time
    bool nmea_log_open = false;  // the NMEA log file is being written
    std::string nmea_log_name;   // its DOS name, "logs\NMEAhhmm.dd"

    // GPS input enabled is on whenever a GPS is configured; choosing HSP or SPM in the GPS
    // options turns it off until the program is restarted.
    bool input_off = false;

    // The fix cycle: a GGA or GLL taken; a VTG after it, or an RMC, completes the fix.
    bool position_taken = false;
    bool complete_fix = false;
    // The pending GPS report waits for a VTG; its station index is the tables' pending_own.
    std::string pending_report;
    double pending_time = 0;     // seconds since midnight it was set; 0 when none
    // A pending report pushed out by a newer one, stored after the TNC line.
    std::string displaced_report;
    int displaced_index = -1;

    // PDC: the GPS error (reference minus measured, degrees) and the last plotted units.
    double pdc_error_lat = 0, pdc_error_lon = 0;
    int pdc_last_lat_units = 0, pdc_last_lon_units = 0;

    // The PC's date as last read for the time stamps (day 0: not read), the time of day it was
    // read at and the receipt-time text of that minute.
    int date_year = 0, date_month = 0, date_day = 0;
    double date_read_at = 0;
    std::string date_minute;

    // The status field has said that the sensor port is gpsd, which takes no writes.
    bool gpsd_noted = false;

    // Sensor-port bytes read and not yet taken as lines: those from line_start on (the lines
    // taken before it are dropped when more bytes are read).
    std::string line_buffer;
    size_t line_start = 0;

    // Serial mouse.
    bool mouse_flush_next = false;
    bool zoom_bar = false;
    float saved_cursor_lat = 0, saved_cursor_lon = 0;
    int mouse_dx = 0, mouse_dy = 0;  // movement of the last packet read: +x east, +y south

    std::string arnav_lon = "00000.00W";  // the ARNAV longitude, kept from block to block
};

}  // namespace qeva
