// A TAPR-style TNC's command mode as the station talks to it: the bytes it sends are echoed,
// control-C gives "cmd:", a command line is looked up in a command table by its whole name
// or an abbreviation ("UN" for UNPROTO) and answered ("was ...", "?EH", "?bad parameter"),
// and in converse mode every line is handed to the TNC that owns the interpreter. The TNC
// simulator, the KISS adapter and the feed adapter all answer the station this way.
#pragma once
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/serial_port.h"
#include "util/text.h"

namespace qeva {

struct TaprCommandLine {
    std::string word;  // upper-cased
    std::string arg;   // trimmed, as typed
};

// `body` is the line without its line end, already trimmed and not empty.
inline TaprCommandLine split_tapr_command(const std::string& body) {
    const int blank = instr(body, " ");
    return {ucase(blank > 0 ? left(body, blank - 1) : body),
            blank > 0 ? trim(mid(body, blank + 1)) : std::string()};
}

// Table rows have a `name` and a `min_len`; nullptr when no row takes the word.
template <class Table>
auto find_tapr_command(const Table& table, const std::string& word) -> decltype(&table[0]) {
    for (const auto& c : table)
        if (word == c.name) return &c;
    for (const auto& c : table) {
        const std::string name = c.name;
        if (length(word) >= c.min_len && left(name, length(word)) == word) return &c;
    }
    return nullptr;
}

// What a command does with its value.
enum class TaprValue {
    Flag,     // ON / OFF
    Upper,    // upper-cased, anything
    Call,     // an AX.25 address (MYCALL), upper-cased
    Unproto,  // destination and digipeater path, upper-cased
    Number,   // 0..255
    Text,     // kept as typed
    Action,   // no value: the owner answers it
};

// One command: full name, shortest abbreviation, starting value, what its value is, and a
// number of the owner's own for it (the KISS parameter it sets; 0 for none).
struct TaprCommand {
    const char* name;
    int min_len;
    const char* initial;
    TaprValue value;
    int tag = 0;
};

// The commands an adapter that plays a TAPR-style TNC in front of another link answers: what
// the station's TNC set-up and quit send, the KISS timing parameters (tagged with their KISS
// command number), and CONVERSE, K, DISCONNE and KISS (its link's counts).
std::span<const TaprCommand> tapr_adapter_commands();

class TaprInterpreter {
public:
    // What each TNC adds to the common command handling.
    class Owner {
    public:
        // A line typed in converse mode (never empty after the owner's own trimming).
        virtual void converse_line(const std::string& text) = 0;
        // An Action row other than CONVERSE, K and DISCONNE; prints its whole answer.
        virtual void action(const TaprCommand& command) = 0;
        // A new value that passed its kind's check, before it is kept: the owner may change
        // it, act on it, or refuse it ("?bad parameter").
        virtual bool accept(const TaprCommand&, std::string&) { return true; }

    protected:
        ~Owner() = default;
    };

    TaprInterpreter(std::span<const TaprCommand> table, size_t max_typed, Owner& owner);

    // Bytes from the station.
    void take(std::string_view bytes);

    std::string setting(const std::string& name) const;
    bool converse() const { return converse_; }
    // The settings read for every byte or line, kept beside their texts.
    bool monitor() const { return monitor_; }
    bool mrpt() const { return mrpt_; }
    std::string line_end() const { return autolf_ ? "\r\n" : "\r"; }
    std::span<const TaprCommand> table() const { return table_; }

    // What the TNC prints for the station (answers and monitored lines), read from the front.
    void print(std::string_view text) { output_ += text; }
    // `text`, a line end and the prompt.
    void answer(const std::string& text) { print(text + line_end() + "cmd:"); }
    size_t output_size() const { return output_.size(); }
    std::string take_output(int n);

private:
    void take_byte(char c);
    void command(const std::string& line);
    bool on(const char* name) const { return setting(name) == "ON"; }

    std::span<const TaprCommand> table_;
    size_t max_typed_;
    Owner& owner_;
    std::map<std::string, std::string> settings_;
    std::string output_;
    std::string typed_;
    bool converse_ = false;
    bool monitor_ = false;
    bool mrpt_ = false;
    bool echo_ = false;
    bool autolf_ = false;
};

// For an adapter in front of another link: hands what waits on `link` to `take` in chunks, a
// bounded number a call (a flooding link cannot hold the station), while the adapter's output
// for the station stays under `room` bytes. False once the link has gone (closed, or a read
// failed); what the adapter holds is still the station's to read.
bool pump_link(SerialPort& link, const TaprInterpreter& tnc, size_t room,
               const std::function<void(std::string_view)>& take);

}  // namespace qeva
