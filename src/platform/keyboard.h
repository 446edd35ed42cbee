// The keyboard as a queue of DOS key texts: one character, or character 0 followed by the PC scan
// code for extended keys ("\0H" is Up). The window or the script pushes, the program pops.
#pragma once
#include <deque>
#include <string>

namespace qeva {

namespace keys {
// Extended keys (character 0 + scan code).
inline std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83;
constexpr int kCtrlPgDn = 118, kCtrlPgUp = 132;
// Alt-letter scan codes, indexed by letter - 'A'.
constexpr int kAltScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                              49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
}  // namespace keys

class Keyboard {
public:
    // BASIC's INKEY$: the next key, or "" when none waits.
    std::string inkey();
    bool pending() const { return !queue_.empty(); }
    void push(std::string key) { queue_.push_back(std::move(key)); }
    void clear() { queue_.clear(); }
    // Clock time (seconds since midnight) of the last key read, for the screen saver and the
    // cursor read-out; note_time() tells the keyboard the time before each pass.
    double last_key_time() const { return last_key_time_; }
    void note_time(double t) { now_ = t; }

private:
    std::deque<std::string> queue_;
    double now_ = 0, last_key_time_ = 0;
};

// Parses a key name of the scenario language ("Enter", "F1", "Ctrl-PgDn", "Alt-X", "a") into
// its DOS key text; returns false for an unknown name.
bool key_from_name(const std::string& name, std::string& key);

}  // namespace qeva
