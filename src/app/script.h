// The scenario script: a timeline of input, dumps and snapshots, parsed and checked as a whole
// before anything runs.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"

namespace qeva {

// TncSilent and TncAnswers switch the scripted TNC's answers off and on again.
enum class ScriptVerb { Key, TncBytes, SensorBytes, Dump, Snapshot, Quit, TncSilent, TncAnswers };

struct ScriptCommand {
    int line = 0;
    ScriptVerb verb = ScriptVerb::Key;
    double at = 0;                  // seconds after the program started
    std::vector<std::string> keys;  // Key: DOS key texts, one per key
    std::string bytes;              // TncBytes, SensorBytes
    std::string what;               // Dump: stations, heard, paths, tnc, sensor, screen, tones, state
    std::string path;               // Dump, Snapshot: "-" is standard output for a dump
    bool is_tnc_mode() const {
        return verb == ScriptVerb::TncSilent || verb == ScriptVerb::TncAnswers;
    }
    bool is_input() const {
        return verb == ScriptVerb::Key || verb == ScriptVerb::TncBytes ||
               verb == ScriptVerb::SensorBytes;
    }
};

struct Script {
    std::optional<DateTime> start;  // the clock command
    std::vector<ScriptCommand> commands;
    double end = 0;                 // the script's time after its last line
};

// A wrong script line; what() is "line N: ..." (just the message for line 0, the file itself).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// Splits one line into words and quoted strings (escapes \" \\ \r \n \t \xHH); a "#" at the
// start of a word begins a comment. Throws ScriptError.
std::vector<std::string> split_script_line(std::string_view text, int line);
Script parse_script(std::string_view text);
// Reads and parses a script file; a file that cannot be read is a ScriptError on line 0.
Script load_script(const std::string& path);

}  // namespace qeva
