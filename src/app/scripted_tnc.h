// The TNC of a scenario run: answers the station as a TAPR-style TNC does, "cmd:" after the
// attention character and after each command line in command mode, nothing in converse mode,
// or nothing at all while the script keeps it silent.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

class ScriptedTnc {
public:
    // The bytes the station wrote; returns the TNC's answer to them ("" for none).
    std::string take(std::string_view written);
    void set_answering(bool on) { answering_ = on; }
    bool converse() const { return converse_; }

private:
    std::string answer_line(const std::string& line);

    bool answering_ = true;
    bool converse_ = true;  // a TNC switched on is in converse mode
    std::string typed_;     // the command line so far
};

}  // namespace qeva
