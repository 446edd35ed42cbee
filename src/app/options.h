// The command line of the qeva executable.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/loop_state.h"

namespace qeva {

struct Options {
    std::string dir;                        // data directory; "" is the default one
    DisplayKind display = DisplayKind::Vga;
    std::array<std::string, 4> com;         // --com1..--com4; "" keeps the default device
    bool headless = false;
    std::string snapshot;                   // PNG of the display page written at the end
    double run_seconds = 0;                 // stop after this many seconds; 0 runs until quit
    double headless_seconds = 0;            // the same, only for a run without a window
    std::string script;                     // scenario script: run on the fakes
    std::vector<std::string> switches;      // DOS-style "/XXX", "/B"
    bool help = false;
    bool version = false;
    std::string export_gpx;                 // write the track history as GPX and stop
    std::string export_kml;                 // write the station table of BACKUP.BK as KML and stop
    std::string call;                       // the one station of --export-gpx
};

// Parses the arguments after the program name. Returns false with a message for a wrong one.
bool parse_options(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage_text();
// "qeva " and the version the build was given.
std::string version_text();

}  // namespace qeva
