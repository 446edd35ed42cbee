// The station table, heard table, track buffer and the shared indices and time texts that go
// with them: fixed-size tables of fixed-width text records, created once at full size.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/slot_ring.h"

namespace qeva {

constexpr int kStationSlots = 80;    // indices 0..79; slot 79 is never a live entry
constexpr int kStationRecord = 80;   // characters per station record
constexpr int kHeardSlots = 80;
constexpr int kHeardRecord = 120;
constexpr int kPathText = 80;
constexpr int kHourSlots = 26;
constexpr int kTrackSlots = 200;
constexpr int kBeaconLogSlots = 81;
constexpr int kBeaconLogRecord = 120;

// The three kinds of store request a decoder can leave for the receive loop.
struct StoreRequest {
    std::string record = std::string(kStationRecord, ' ');  // the shared store buffer
    bool store = false;        // a decoded report for an existing or new entry
    bool second = false;       // a second record produced in the same call
    bool nmea_update = false;  // an own-position update from NMEA data
};

// The code of a record's key columns 1-10, which the station and heard tables note for each
// slot so that a search for a call compares one number a slot: equal key columns give equal
// codes. A record shorter than its key columns matches no key; its code is that of its blanks.
struct KeyColumnsCoder {
    static uint64_t code_of_key(const char* ten) {
        uint64_t head = 0;
        uint16_t tail = 0;
        std::memcpy(&head, ten, 8);
        std::memcpy(&tail, ten + 8, 2);
        return head ^ (static_cast<uint64_t>(tail) * 0x9E3779B97F4A7C15u);
    }
    static uint64_t code(const std::string& record) {
        return record.size() >= 10 ? code_of_key(record.data()) : code_of_key("          ");
    }
};

// Station entries 1..79 and heard entries 1..78 drop their oldest in constant time; slot 0 (the
// own station) and slot 79 of the heard table stay where they are. The record tables note the
// codes of their key columns.
template <typename T>
using RecordCoder = std::conditional_t<std::is_same_v<T, std::string>, KeyColumnsCoder, void>;
template <typename T>
using StationSlots = SlotRing<T, kStationSlots, 1, kStationSlots - 1, RecordCoder<T>>;
template <typename T>
using HeardSlots = SlotRing<T, kHeardSlots, 1, kHeardSlots - 2, RecordCoder<T>>;
// The path texts turn with the heard entries but are never searched.
using PathSlots = SlotRing<std::string, kHeardSlots, 1, kHeardSlots - 2>;
using BeaconLogSlots = SlotRing<std::string, kBeaconLogSlots, 1, kBeaconLogSlots - 2>;

struct StationTables {
    // Station table: records plus the parallel arrays that move with them.
    StationSlots<std::string> stations;
    StationSlots<float> mark;
    StationSlots<float> next_send;
    StationSlots<float> resend_interval;
    float count = 0;    // station count index: last used slot
    float current = -1; // current station index
    unsigned adds = 0;  // entries added or removed so far: a key not found stays missing until it moves

    // Heard table with its path texts and hourly counts [hour slot][heard slot].
    HeardSlots<std::string> heard;
    PathSlots paths;
    std::array<std::array<int16_t, kHeardSlots>, kHourSlots> hourly{};
    float heard_count = 0;
    float heard_current = -1;
    int hour_slot = 0;  // current hour slot index

    // Track buffer.
    std::array<std::string, kTrackSlots> track;
    float track_count = 0;

    // Beacon log buffer (appended by Store and the decoders, flushed to LOGS).
    BeaconLogSlots beacon_log;
    float beacon_log_count = 0;
    bool beacon_log_flush = false;
    std::string beacon_log_marker;  // second-newest record when the log file was last written

    // Shared time texts.
    std::string receipt_time = "000000 ";  // DDHHMM + blank
    std::string own_stamp = "@000000/";    // "@" + DDHHMM + "z" or "/"
    int current_hour = 0;

    // Special indices, -1 = none.
    float hooked = -1;
    float alarm = -1;
    float tracked = -1;
    float pending_own = -1;  // pending own-position index of the NMEA path
    bool alarm_flag = false;
    bool alarm_shown = false;

    StoreRequest pending;

    StationTables();
};

}  // namespace qeva
