// The message lists a backup file carries: outgoing and incoming lines and the mail ring of
// traffic between other stations. Plain state; the message decoders and the compose command
// fill it, the backup writes and reads it.
#pragma once
#include <array>
#include <string>

namespace qeva {

constexpr int kOutgoingSlots = 10;   // outgoing lines 1..10
constexpr int kIncomingSlots = 22;   // incoming lines 1..22
constexpr int kMailSlots = 23;       // mail ring 1..23
constexpr int kMailRecord = 80;

struct MessageLists {
    // Outgoing lines 1..out_count (the count is TransmitState::out_count, which the status
    // line reads).
    std::array<std::string, kOutgoingSlots + 1> outgoing;
    // Incoming lines 1..in_count with their duplicate counters.
    std::array<std::string, kIncomingSlots + 1> incoming;
    std::array<int, kIncomingSlots + 1> duplicates{};
    int in_count = 0;
    // Mail ring: 80-character lines 1..23, newest at mail_newest (0 when none yet).
    std::array<std::string, kMailSlots + 1> mail;
    int mail_newest = 0;

    MessageLists() { mail.fill(std::string(kMailRecord, ' ')); }
};

}  // namespace qeva
