/*
 * Plays a timed script against the program on a FakeMachine, where time moves forward as the
 * program idles. run_script loads the script, ties a ScriptRunner to the virtual clock and starts
 * the station; from then on an idle hands over due input, writes due dumps or advances the clock
 * towards the next command. Bytes the program writes to the TNC's port pass through answer, which
 * may push a reply. The script's end and a failed dump leave as exceptions that travel up through
 * the program's own code to run_script, which turns them into the exit code.
 */
#include "app/harness.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/dumps.h"
#include "core/error_handler.h"
#include "control/startup.h"
#include "core/station.h"
#include "platform/data_set.h"
#include "platform/fake_machine.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

namespace qeva {

namespace {

// Script times are kept in seconds; this absorbs rounding in the clock's microseconds.
constexpr double kTimeSlack = 1e-6;
// In a script the fatal report waits this long (virtual seconds) for Enter.
constexpr double kFatalWait = 30;
constexpr double kMinStep = 0.001;

}  // namespace

ScriptRunner::ScriptRunner(const Script& script, Station& st, Platform& pf, VirtualClock& clock,
                           FakeSerialPorts& ports)
    : script_(script), st_(st), pf_(pf), clock_(clock), ports_(ports) {
    for (int com = 1; com <= 4; ++com)
        ports_.port(com).set_on_write([this, com](std::string_view bytes) { answer(com, bytes); });
}

// The write hooks hold a pointer to this runner, and the ports outlive it in run_script, so they
// are cleared here.
ScriptRunner::~ScriptRunner() {
    for (int com = 1; com <= 4; ++com) ports_.port(com).set_on_write(nullptr);
}

void ScriptRunner::answer(int com, std::string_view bytes) {
    const std::string& text = st_.settings.tnc_port;
    // A negative number means the port text has not been parsed yet. Zero is a valid cached result
    // for a text that names no COM port; it matches none of the hooked ports 1 to 4, so no reply
    // is sent.
    if (tnc_com_ < 0 || tnc_port_seen_ != text) tnc_com_ = port_number(text), tnc_port_seen_ = text;
    if (com != tnc_com_) return;
    const std::string reply = tnc_.take(bytes);
    if (!reply.empty()) ports_.port(com).push(reply);
}

// One call either hands over input and returns with the clock unmoved, or moves the clock. With
// two keys and a dump all due at 5 s, the first idle pushes both keys and returns at the dump; the
// next idle writes the dump and then advances. Commands go strictly in list order, so one that is
// not yet due holds back those after it.
void ScriptRunner::on_idle(double max_seconds) {
    const auto& cmds = script_.commands;
    bool delivered = false;
    while (next_ < cmds.size()) {
        const ScriptCommand& c = cmds[next_];
        // A command at 2.0 s is due when the clock shows 1.9999995, since the slack carries that
        // past 2.0.
        if (c.at > clock_.elapsed() + kTimeSlack) break;
        if (c.is_tnc_mode()) {
            tnc_.set_answering(c.verb == ScriptVerb::TncAnswers);
        } else if (c.is_input()) {
            deliver(c);
            delivered = true;
        } else {
            // What follows input waits until the program has dealt with it and idles again.
            if (delivered) return;
            take(c);
        }
        ++next_;
    }
    if (delivered) return;
    // Reached on an idle that delivered nothing, so the program gets to act on the last input
    // before the run stops.
    if (next_ >= cmds.size()) throw ScriptStop{};
    // The step is cut to what the caller allows: with the next command 0.5 s away, idle(0.1)
    // advances 0.1 s and idle(0) advances 0.001 s.
    double step = cmds[next_].at - clock_.elapsed();
    if (max_seconds < step) step = max_seconds;
    // An idle without a time limit still lets a little time pass, so a wait that polls with
    // idle(0) cannot stop the timeline.
    if (step < kMinStep) step = kMinStep;
    clock_.advance(step);
}

// For a program that ended by itself: the dumps and snapshots still ahead are taken at once,
// whatever their times. Input can no longer be delivered, so it makes the result false.
bool ScriptRunner::take_remaining() {
    bool input_left = false;
    for (; next_ < script_.commands.size(); ++next_) {
        const ScriptCommand& c = script_.commands[next_];
        // Quit is caught here, before take would throw ScriptStop for it. Input after it does not
        // count as left over.
        if (c.verb == ScriptVerb::Quit) break;
        if (c.is_input()) input_left = true;
        else if (!c.is_tnc_mode()) take(c);
    }
    next_ = script_.commands.size();
    return !input_left;
}

// Case and trailing blanks don't matter and the fourth character alone gives the number: "com2: "
// is 2, while "COM5:" and texts without COM give 0.
int ScriptRunner::port_number(const std::string& port_text) const {
    std::string p = ucase(rtrim(port_text));
    if (length(p) >= 4 && left(p, 3) == "COM") {
        int n = at(p, 4) - '0';
        if (n >= 1 && n <= 4) return n;
    }
    return 0;
}

void ScriptRunner::deliver(const ScriptCommand& c) {
    switch (c.verb) {
        case ScriptVerb::Key:
            for (const std::string& k : c.keys) pf_.keyboard.push(k);
            return;
        case ScriptVerb::TncBytes:
        case ScriptVerb::SensorBytes: {
            bool tnc = c.verb == ScriptVerb::TncBytes;
            const std::string& text = tnc ? st_.settings.tnc_port : st_.settings.sensor_port;
            // The configured port text rarely changes: it is read once, not for every line.
            int& com = tnc ? tnc_com_ : sensor_com_;
            std::string& seen = tnc ? tnc_port_seen_ : sensor_port_seen_;
            if (com < 0 || seen != text) com = port_number(text), seen = text;
            // The run goes on after the message, and on_idle still counts the command as
            // delivered.
            if (com == 0) {
                std::cerr << "qeva: script line " << c.line << ": the " << (tnc ? "TNC" : "sensor")
                          << " port is " << text << "; bytes dropped\n";
                return;
            }
            ports_.port(com).push(c.bytes);
            return;
        }
        default:
            return;
    }
}

void ScriptRunner::write_out(const ScriptCommand& c, const std::string& text) {
    if (c.path == "-") {
        std::cout << text << std::flush;
        return;
    }
    std::ofstream out(c.path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also sees a write that fails at the last
    // moment, as well as a failed open.
    out.close();
    if (!out)
        throw ScriptFailure{"line " + std::to_string(c.line) + ": cannot write " + c.path};
}

void ScriptRunner::take(const ScriptCommand& c) {
    if (c.verb == ScriptVerb::Quit) throw ScriptStop{};
    if (c.verb == ScriptVerb::Snapshot) {
        try {
            // Whatever the writer throws becomes a ScriptFailure that names the script line.
            pf_.screen.write_png(pf_.screen.display_page(), c.path);
        } catch (const std::exception& e) {
            throw ScriptFailure{"line " + std::to_string(c.line) + ": cannot write " + c.path +
                                ": " + e.what()};
        }
        return;
    }
    const std::string& w = c.what;
    std::string text;
    if (w == "stations") text = dump_stations(st_);
    else if (w == "heard") text = dump_heard(st_);
    else if (w == "paths") text = dump_paths(st_);
    else if (w == "screen") text = dump_screen(pf_.screen);
    else if (w == "tones") text = dump_tones(pf_.speaker.log());
    else if (w == "state") text = dump_state(st_, pf_.screen);
    else if (w == "ui") text = dump_ui(st_);
    else if (w == "lists") text = dump_lists(st_, pf_.screen);
    else {
        // A word not matched above means a port transcript: "tnc" takes the TNC port, anything
        // else the sensor port. If the setting names no COM port, the dump is still written, but
        // empty.
        const std::string& port = w == "tnc" ? st_.settings.tnc_port : st_.settings.sensor_port;
        int com = port_number(port);
        text = com ? dump_port_transcript(ports_.port(com).written()) : std::string();
    }
    write_out(c, text);
}

// Returns 2 when the script or data directory is unusable, before a machine exists; 1 for a fatal
// error or a failed dump; 0 otherwise, even if the program ended with input left over.
int run_script(const Options& o) {
    Script script;
    try {
        script = load_script(o.script);
    } catch (const ScriptError& e) {
        std::cerr << "qeva: " << o.script << ": " << e.what() << "\n";
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path dir = o.dir.empty() ? default_data_dir() : std::filesystem::path(o.dir);
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) {
        std::cerr << "qeva: data directory " << dir << " does not exist\n";
        return 2;
    }

    FakeMachine machine(dir, script.start.value_or(DateTime{}));
    VirtualClock& clock = machine.clock;
    FakeSerialPorts& ports = machine.serial;
    Platform& pf = machine.pf;
    // Port failures are logged where an operator would see them; dumps go to standard output.
    pf.diagnostic = [](const std::string& line) { std::cerr << line << "\n"; };
    Station st;
    st.loop.display_kind = o.display;
    st.loop.fatal_wait_limit = kFatalWait;

    ScriptRunner runner(script, st, pf, clock, ports);
    // Set before start_up, so idles during startup already play the script.
    clock.set_idle_hook([&runner](double max_seconds) { runner.on_idle(max_seconds); });

    try {
        start_up(st, pf, o.switches);
        run_main_loop(st, pf);
        if (!runner.take_remaining())
            std::cerr << "qeva: " << o.script << ": the program ended before the script did\n";
    } catch (const ScriptRunner::ScriptStop&) {
        // The script ended while a fatal report was on screen: the run ends as that one would.
        if (!st.loop.fatal_pending.empty()) {
            std::cerr << st.loop.fatal_pending << "\n";
            return 1;
        }
    } catch (const ScriptRunner::ScriptFailure& f) {
        std::cerr << "qeva: " << o.script << ": " << f.message << "\n";
        return 1;
    } catch (const FatalError& e) {
        std::cerr << fatal_report(e) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace qeva
