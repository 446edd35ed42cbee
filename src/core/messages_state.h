// Received traffic: the incoming message lines with their duplicate counts, the bulletin list and
// the mail ring of traffic between other stations. Slot 0 of each list is unused (slots count
// from 1, as the backup files and the screens number them).
#pragma once
#include <array>
#include <string>

namespace qeva {

constexpr int kIncomingSlots = 22;  // incoming and outgoing lines share this room
constexpr int kBulletinSlots = 23;
constexpr int kMailSlots = 23;
constexpr int kBulletinLine = 80;
constexpr int kMailLine = 80;

struct MessagesState {
    // Sender (9) + ":" + text, at most 76 characters; 1..in_count.
    std::array<std::string, kIncomingSlots + 1> incoming{};
    std::array<int, kIncomingSlots + 1> duplicates{};
    int in_count = 0;
    // 80-character lines in ascending order; 1..bulletin_count.
    std::array<std::string, kBulletinSlots + 1> bulletins{};
    int bulletin_count = 0;
    // 80-character lines (empty until written); the newest is at mail_newest, 0 before the first.
    std::array<std::string, kMailSlots + 1> mail{};
    int mail_newest = 0;
};

}  // namespace qeva
