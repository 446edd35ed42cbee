// Loop-level shared values of start-up and the main loop: error bookkeeping, activity label,
// display facts and the timing of the periodic tasks.
#pragma once
#include <random>
#include <string>

#include "platform/screen.h"

namespace qeva {

// What start-up's display detection finds on this machine ("--display"): the real screen can do
// every mode, so the request decides which of the mode tests fail.
enum class DisplayKind { Vga, Ega, Cga, Cga2 };

inline constexpr const char* kSymbolActivity = "DrawSymbol=";

struct LoopState {
    double last_periodic = -1e9;
    int last_error = 0;
    double row1_error_time = -1;  // when an error message was last printed on row 1 (-1: none)
    std::string row1_error_text;  // that message and its first column, to put it back while
    int row1_error_col = 0;       // it is still to be read
    int error_count = 0;
    std::string activity = "";
    // The symbol being drawn while the activity is kSymbolActivity: the label is written out
    // from these only when an error report shows it, not for every symbol.
    char activity_symbol = ' ';
    float activity_course = 0, activity_speed = 0;
    std::string current_file = "";
    double last_tnc_data = 0;
    double last_wx_read = 0;
    std::string display_type = "VGA";  // "VGA", "EGA" or "CGA"
    DisplayKind display_kind = DisplayKind::Vga;
    int second_page = 1;
    int tall_rows = 43;
    int screen_rows = 25;
    bool two_colour = false;
    double satfac_time = 0;            // last packet from a "SATFAC" source
    double start_time = 0;
    bool quit = false;                 // set by the quit command; the loop ends after the pass

    Image cursor_image;                // 9 x 7 block captured at start-up
    std::string key_line;              // the keyboard input line, cleared every pass
    int path_factor = 1;               // 2 on HF, 1 on VHF
    double fade_off_time = -1;         // when fade-to-gray was switched off; -1 none
    bool screen_saved = false;
    double run_seconds = 0;            // seconds since start, across midnight
    double last_now = -1;              // clock reading behind run_seconds
    bool backup_loaded = false;
    // Seconds the fatal report waits for Enter; 0 waits for ever (the scenario harness sets one).
    double fatal_wait_limit = 0;
    // The standard-error line of a fatal end whose report is on screen: a run stopped while it
    // shows (the scenario harness at the end of its script) still ends as a fatal one.
    std::string fatal_pending;
    std::minstd_rand rng;
};

// Seconds an error message on row 1 stays readable: nothing else is shown over it meanwhile.
inline constexpr double kRow1ErrorReadTime = 15;

// Seconds from `then` to `now`, both seconds since midnight. A clock that went back (midnight, or
// a time sync) counts as a day having passed, so nothing waits a day for its turn.
inline double seconds_since(double now, double then) {
    double d = now - then;
    if (d < 0) d += 86400;
    return d;
}

}  // namespace qeva
