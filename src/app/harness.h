// The scenario harness: runs the whole program headless on the fakes, driven by a script whose
// commands happen on the virtual clock's timeline.
#pragma once
#include <cstddef>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "app/scripted_tnc.h"

namespace qeva {

struct Station;
struct Platform;
class VirtualClock;
class FakeSerialPorts;

// Plays a script into a running program from the virtual clock's idle hook.
class ScriptRunner {
public:
    ScriptRunner(const Script& script, Station& st, Platform& pf, VirtualClock& clock,
                 FakeSerialPorts& ports);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // The idle hook: hands over input that is due, takes due dumps once the program has dealt
    // with earlier input, and moves the clock on to the next event (at most max_seconds).
    // Throws ScriptStop at the end of the script and on quit.
    void on_idle(double max_seconds);
    bool finished() const { return next_ >= script_.commands.size(); }
    // The program ended by itself (its quit command): the dumps and snapshots still to come are
    // taken of its final state, so a scenario can show what the quit did. Input still to come
    // is dropped; false when there was some.
    bool take_remaining();

    // Thrown out of the idle hook to end the run; not a std::exception, so that no handler in
    // the program takes it.
    struct ScriptStop {};
    // A command that could not be carried out (a dump file that cannot be written).
    struct ScriptFailure {
        std::string message;
    };

private:
    void deliver(const ScriptCommand& c);
    // What the station wrote to COM com: the scripted TNC answers on the TNC port.
    void answer(int com, std::string_view bytes);
    void take(const ScriptCommand& c);
    void write_out(const ScriptCommand& c, const std::string& text);
    int port_number(const std::string& port_text) const;
    // The COM numbers of the last TNC and sensor port texts seen (-1: none yet).
    int tnc_com_ = -1, sensor_com_ = -1;
    std::string tnc_port_seen_, sensor_port_seen_;

    const Script& script_;
    Station& st_;
    Platform& pf_;
    VirtualClock& clock_;
    FakeSerialPorts& ports_;
    ScriptedTnc tnc_;
    size_t next_ = 0;
};

// qeva --script FILE: returns the process exit status.
int run_script(const Options& options);

}  // namespace qeva
