// The TNC link: open ports, receive buffer, view ring, header values of the current line.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace qeva {

constexpr int kViewSlots = 13;          // view ring slots 0..12
constexpr double kPortRetrySeconds = 10; // a failed port is opened again after this long

// What went out on a port as text lines, and the bytes of received text kept out of them.
struct SentCounts {
    uint64_t lines = 0;
    uint64_t dropped = 0;
};

struct TncState {
    std::shared_ptr<SerialPort> tnc_port;     // null when not open
    // The port last found to have no modem-control lines (pty, TCP, simulator, adapters): asking
    // it again on every line would cost a thrown error each time.
    std::weak_ptr<SerialPort> tnc_port_without_lines;
    std::shared_ptr<SerialPort> sensor_port;  // null when not open
    std::string disposition = "Hrd:";         // 4-character label of the current line

    // Reception.
    std::string receive_buffer;               // text not yet ended by a carriage return
    std::array<std::string, kViewSlots> view{};
    std::array<int, kViewSlots> view_colour{};  // each line's colour by its result (0: not known)
    int view_index = 0;                       // next slot written
    int packet_counter = 0;                   // lines since the last channel-load sample
    bool ctrl_filter = true;                  // lines with control characters are not shown
    // Monitored packets read while a command exchange waited for the TNC's reply, oldest
    // first: the receive loop handles them before anything read later.
    std::deque<std::string> held_lines;
    // The TNC let the last reply wait run out: later exchanges take what is there without
    // waiting, until the TNC sends a line again.
    bool silent = false;

    // Ports as opened: COM number (0 none), the driver's open text, the modem-control register
    // address of the TNC port, and the low bytes of the BIOS COM1/COM2 base addresses as the
    // COM3/COM4 patch leaves them (0xF8 standard, 0xE8 patched).
    int tnc_com = 0, sensor_com = 0;
    std::string tnc_open_text, sensor_open_text;
    int modem_register = 0;
    int bios_com1_low = 0xF8, bios_com2_low = 0xF8;
    // A port that failed is dropped and tried again from this run time on (-1: not failed).
    double tnc_retry_at = -1, sensor_retry_at = -1;
    int tnc_fault = 0, sensor_fault = 0;      // error number of a failure not yet reported
    // Why a port is down ("COM1: /dev/ttyUSB0: waiting count: I/O error"); "" while it works.
    // It stays shown in the status field until the port works again.
    std::string tnc_failure, sensor_failure;
    double tnc_failure_shown = -1e9, sensor_failure_shown = -1e9;  // run time last shown
    bool tnc_failure_told = false, sensor_failure_told = false;    // logged once per failure
    bool tnc_setup_pending = false;           // the TNC is set up once its port is ready
    SentCounts tnc_sent, sensor_sent;         // shown in the terminals

    // Sending.
    bool dual_port = false;                   // KAM: every line on both radio ports
    std::string queued_command;               // a TNC command for the next command-mode beacon
    // Own packet last heard back through a digipeater (clock seconds; far back means never).
    double own_digipeat_time = -1e9;
    // The digipeat check runs once the run's own clock passes this: 12 s after each
    // transmission, then every 900 s while nothing more is sent. Never before the first one.
    bool sent_once = false;
    double digipeat_check_after = 0;
    double last_send_time = 0;                // clock seconds of the last transmission

    // HSP switching and the terminals.
    double hsp_toggle_time = 0;
    bool stay_connected = false;              // Alt-X left the terminal without disconnecting
};

}  // namespace qeva
