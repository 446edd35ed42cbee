// The keyboard side of the program: the last command, the key left by the serial mouse, and the
// bookkeeping of the prompt rows.
#pragma once
#include <string>

namespace qeva {

struct UiState {
    std::string last_command;  // key text of the most recent command, upper-cased
    std::string injected_key;  // a key left by the serial mouse; replaces the keyboard's key
    int dialogue_depth = 0;    // dialogues of several questions running (Esc leaves them)

    // --- Key dispatcher and menus ---------------------------------------------------------
    double last_key_time = -1e9;     // clock seconds of the last key the dispatcher handled
    // NETCON: the pointer is 0 while off; the periodic tasks step it every period seconds.
    int netcon_pointer = 0;
    float netcon_period = 0;
    double netcon_last = 0;
    // New-bulletin notice: raised by the message decoder, shown at most every 10 seconds.
    bool new_bulletin = false;
    double bulletin_notice_time = -1e9;
    // Fade points (F5): pass 0..26, point 0..9.
    int fade_pass = 0;
    int fade_point = 0;
    // The positions rate changed in a menu: the SETUP key shows the POSITIONS list afterwards.
    bool do_pos = false;
    bool save_requested = false;  // SETUP S chose to save the configuration
    // Toggles of the MODES and GPS OPTIONS menus that no other state holds yet.
    bool gga_only = false;
    bool pdc_mode = false;
    // The view when the ports were opened; leaving DX-cluster mode returns to it.
    float port_view_lat = 0, port_view_lon = 0, port_view_range = 8192;
    bool port_view_set = false;
    // A notice of a menu entry that must outlive the status rows drawn after the menu: its text,
    // its row counted from the bottom (2 the input row, 1 the message row) and frame colour.
    std::string held_notice;
    int held_notice_row = 0;
    int held_notice_colour = 14;
    // WX alarms with a wind threshold of 888: errors go unhandled for the rest of the run.
    bool error_handler_off = false;
};

}  // namespace qeva
