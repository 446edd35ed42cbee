// Own transmissions: schedules, intervals and outgoing message queues.
#pragma once
#include <array>
#include <string>

namespace qeva {

// The schedule values the status line counts down from; the transmit scheduler owns and sets
// them (times in seconds since midnight, intervals in seconds).
struct TransmitState {
    float next_beacon_time = 0, beacon_interval = 120;
    float next_position_time = 0, position_interval = 30;
    float next_object_time = 0;
    bool object_sent = false;        // an own object was considered in the last object pass
    std::string query_text;          // position query waiting to be sent
    int query_repeat = 0;            // how many more times to send it
    float next_message_time = 0;     // earliest retry time of a waiting outgoing line
    bool messages_pending = false;
    int out_count = 0;               // outgoing message lines

    std::string last_position_text;  // the position text sent last, for the change test
    bool manual = false;             // the operator asked for this transmission (X)
    double last_cycle_time = 0;      // the clock at the previous transmit cycle (midnight test)
    // The last transmit command, on the run's own clock so the 8-second guard holds across
    // midnight; never before the first one.
    bool xmt_used = false;
    double last_xmt_elapsed = 0;
    // Outgoing message lines 1..out_count (slot 0 unused): addressee (9) + ":" + text + "{" +
    // line number; "*ACK* " in columns 10-15 once acknowledged. Per slot the retry time (seconds
    // since midnight) and the retry interval.
    static constexpr int kOutSlots = 10;
    std::array<std::string, kOutSlots + 1> out_lines{};
    std::array<float, kOutSlots + 1> retry_time{};
    std::array<float, kOutSlots + 1> retry_interval{0, 8};
    int line_number = 0;             // of the newest outgoing line, 1..9
};

}  // namespace qeva
