// A TNC played in-process behind a serial port: a TAPR-style command interpreter (control-C
// gives "cmd:"), converse mode in which every line is a transmitted frame that comes back
// digipeated a moment later, and monitored traffic played from a traffic file at its pace.
// Time comes from the clock given, so it runs on the virtual clock as well as the real one.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "tnc/tapr_command.h"

namespace qeva {

class Clock;
class Files;

// Traffic file, one entry per line:
//   * text         comment (blank lines are ignored too)
//   #pace N        plain lines come N seconds apart from here on (default 15)
//   #loop          after the last line the file plays again from the top
//   +N TEXT        TEXT is heard N seconds after the previous line (+0: at the same moment)
//   TEXT           TEXT is heard one pace after the previous line
// TEXT is a monitored line as the TNC prints it, without the line end; "\xHH" puts in any
// byte and "\\" a backslash.
struct SimTrafficLine {
    double delay = 0;  // seconds after the previous line
    std::string text;
};

struct SimTraffic {
    std::vector<SimTrafficLine> lines;
    bool loop = false;
    double loop_gap = 15;  // pause before the file starts again
};

SimTraffic parse_sim_traffic(const std::vector<std::string>& file_lines);

class TncSimulator : public SerialPort, private TaprInterpreter::Owner {
public:
    TncSimulator(Clock& clock, SimTraffic traffic);

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override;
    int modem_control() override { return modem_; }
    void set_modem_control(int bits) override { modem_ = bits & (kModemDtr | kModemRts); }

    // Frames sent in converse mode, oldest first.
    const std::vector<std::string>& transmitted() const { return transmitted_; }
    // Traffic lines played so far.
    int played() const { return played_; }
    bool converse() const { return tnc_.converse(); }
    std::string setting(const std::string& name) const { return tnc_.setting(name); }

    static constexpr double kDigipeatDelay = 1.5;  // seconds until an own frame is heard back
    // Seconds until a station of the traffic file acknowledges a message line sent to it.
    static constexpr double kAcknowledgeDelay = 4;

private:
    void advance();
    void converse_line(const std::string& text) override;
    void action(const TaprCommand& command) override;
    bool accept(const TaprCommand& command, std::string& value) override;
    // A message line to a station of the traffic file is acknowledged; an acknowledgement of
    // one of the file's messages stops that message from being played again.
    void answer_message(const std::string& text);
    bool message_acknowledged(const std::string& line) const;

    Clock& clock_;
    SimTraffic traffic_;
    size_t next_line_ = 0;
    double next_line_at_ = 0;
    int played_ = 0;
    TaprInterpreter tnc_;
    std::multimap<double, std::string> later_;  // digipeated frames by the time they are heard
    int modem_ = kModemDtr | kModemRts;
    std::vector<std::string> transmitted_;
    std::set<std::string> stations_;      // source calls of the traffic file
    std::set<std::string> acknowledged_;  // "CALL>line number" of file messages answered
};

// The port for "sim:FILE": FILE is read through the data directory's paths (an absolute Linux
// path is used as it is). A missing file throws QevaError FileNotFound.
std::shared_ptr<SerialPort> open_tnc_simulator(Clock& clock, const Files& files,
                                               const std::string& file);

}  // namespace qeva
