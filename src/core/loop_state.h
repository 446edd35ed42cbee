// Loop-level shared values of start-up and the main loop: error bookkeeping, activity label,
// display facts and the timing of the periodic tasks.
#pragma once
#include <string>

namespace qeva {

struct LoopState {
    double last_periodic = -1e9;
    int last_error = 0;
    int error_count = 0;
    std::string activity = "";
    std::string current_file = "";
    double last_tnc_data = 0;
    double last_wx_read = 0;
    std::string display_type = "VGA";  // "VGA", "EGA" or "CGA"
    int second_page = 1;
    int tall_rows = 43;
    int screen_rows = 25;
    bool two_colour = false;
    double satfac_time = 0;            // last packet from a "SATFAC" source
    double start_time = 0;
    bool quit = false;                 // set by the quit command; the loop ends after the pass
};

}  // namespace qeva
