/*
 * Turns the command line into an Options value and supplies the version and usage texts.
 * parse_options walks the arguments once, left to right, splitting --name=value at the equals sign
 * and otherwise taking a needed value from the argument that follows. Single values are checked as
 * they are read, while conflicts between options are judged after the loop, so they are found in
 * whichever order the options were given. The first error ends the parse with a message. No file
 * or device is opened here, so a value that passes can still fail when it is used.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace qeva {

namespace {

// Names match exactly and in lower case only. An unknown name leaves kind untouched.
bool display_from(const std::string& name, DisplayKind& kind) {
    if (name == "vga") kind = DisplayKind::Vga;
    else if (name == "ega") kind = DisplayKind::Ega;
    else if (name == "cga") kind = DisplayKind::Cga;
    else if (name == "cga2") kind = DisplayKind::Cga2;
    else return false;
    return true;
}

// The whole text must be a number: "5s" fails because strtod stops at the s, and "" fails
// outright. Zero is refused too, since 0 in Options means no limit. v is written even when the
// result is false, so it holds nothing usable then.
bool seconds_from(const std::string& text, double& v) {
    // strtod sets errno on a range error but does not clear it on success, so an old error would
    // otherwise spoil a good number. With it cleared, "1e999" is caught by the errno test.
    errno = 0;
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(v) &&
           v > 0;
}

}  // namespace

// On false, o keeps what was stored before the wrong argument, so the caller should drop it. error
// is written only on failure. A repeated option overwrites its earlier value, while the slash
// switches add up in order. The checks at the end read o itself, so it should come in with its
// defaults.
bool parse_options(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool has_value = false;
        // Only arguments starting with two dashes are split, so a slash switch containing an
        // equals sign stays whole. The first equals sign counts: --com1=a=b becomes the name
        // --com1 and the value a=b. has_value is kept apart from value because --dir= does give a
        // value, an empty one.
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                has_value = true;
            }
        }
        // Must run at most once for an argument, as it moves i past the value so that the loop
        // does not read it as an option. The next argument is taken whatever it looks like:
        // --snapshot --headless stores "--headless" as the path.
        auto take_value = [&]() -> bool {
            if (has_value) return true;
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Goes by the equals sign, not by the text after it, so --help= is refused as well.
        auto no_value = [&]() -> bool {
            if (!has_value) return true;
            error = arg + " takes no value";
            return false;
        };

        if (arg == "--help" || arg == "-h") {
            if (!no_value()) return false;
            // Parsing goes on after this, so a wrong argument later in the line still wins: main
            // then prints the error and returns 2 instead of showing the help alone.
            o.help = true;
        } else if (arg == "--version") {
            if (!no_value()) return false;
            o.version = true;
        } else if (arg == "--headless") {
            if (!no_value()) return false;
            o.headless = true;
        } else if (arg == "--dir") {
            if (!take_value()) return false;
            // An empty dir in Options stands for the default directory, so an empty value given on
            // purpose is refused here instead of being taken for that default.
            if (value.empty()) {
                error = "--dir needs a folder";
                return false;
            }
            o.dir = value;
        } else if (arg == "--display") {
            if (!take_value()) return false;
            if (!display_from(value, o.display)) {
                error = "--display must be vga, ega, cga or cga2, not '" + value + "'";
                return false;
            }
        } else if (arg.size() == 6 && arg.rfind("--com", 0) == 0 && arg[5] >= '1' &&
                   arg[5] <= '4') {
            if (!take_value()) return false;
            // Empty is how Options says that the port keeps its default device, so it cannot also
            // be a device name.
            if (value.empty()) {
                error = arg + " needs a device";
                return false;
            }
            // The branch condition admits only the digits 1 to 4, which keeps the index inside the
            // array: --com3 gives '3' - '1' = 2, the third entry.
            o.com[arg[5] - '1'] = value;
        } else if (arg == "--snapshot") {
            if (!take_value()) return false;
            o.snapshot = value;
        } else if (arg == "--run-seconds") {
            if (!take_value()) return false;
            if (!seconds_from(value, o.run_seconds)) {
                error = "--run-seconds needs a number of seconds above 0, not '" + value + "'";
                return false;
            }
        } else if (arg == "--headless-seconds") {
            if (!take_value()) return false;
            // Kept apart from run_seconds because it is not known yet whether a window will open.
            // Without a window the real run uses the smaller of the two limits that are set.
            if (!seconds_from(value, o.headless_seconds)) {
                error = "--headless-seconds needs a number of seconds above 0, not '" + value + "'";
                return false;
            }
        } else if (arg == "--export-gpx" || arg == "--export-kml") {
            if (!take_value()) return false;
            // main chooses an export by testing whether these strings are empty, so an empty file
            // name would start the station instead of exporting.
            if (value.empty()) {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--export-gpx" ? o.export_gpx : o.export_kml) = value;
        } else if (arg == "--call") {
            if (!take_value()) return false;
            o.call = value;
        } else if (arg == "--script") {
            if (!take_value()) return false;
            o.script = value;
        } else if (arg.size() >= 2 && arg[0] == '/') {
            // Stored with its slash and not checked here; run_real hands the list to start_up. A
            // lone "/" is too short for this branch and ends up as an unknown option.
            o.switches.push_back(arg);
        } else {
            // arg has already lost its value, so --foo=1 is reported as '--foo'.
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Both time limits start at 0 and seconds_from lets only larger numbers through, so a value
    // above 0 means that the option was given.
    if (!o.script.empty() &&
        (o.headless || !o.snapshot.empty() || o.run_seconds > 0 || o.headless_seconds > 0)) {
        error = "--script runs on its own timeline; --headless, --snapshot and --run-seconds do "
                "not apply";
        return false;
    }
    if (!o.export_gpx.empty() && !o.export_kml.empty()) {
        error = "--export-gpx and --export-kml: one export at a time";
        return false;
    }
    // Only the GPX file is looked at, so --call with --export-kml is refused too.
    if (!o.call.empty() && o.export_gpx.empty()) {
        error = "--call chooses the station of --export-gpx";
        return false;
    }
    return true;
}

// The std::string on the left makes the plus a string join; two plain literals could not be added.
std::string version_text() { return std::string("qeva ") + QEVA_VERSION; }

// A raw string, so backslashes as in \xHH appear as typed, and a closing parenthesis followed by a
// double quote would end it early. The text ends with its own newline, so main adds none.
// Defaults, option names and script commands are written out by hand: a change to parse_options or
// parse_script has to be repeated here.
std::string usage_text() {
    return R"(usage: qeva [options] [/XXX] [/B]

The QEVA station program. Without --script it runs on this machine: a window when a display is
available (otherwise headless), the serial ports, the system clock and the data directory.

  /XXX              use the configuration file with extension XXX ("\CFIG68c.XXX")
  /B                start from the backup file BACKUP.BK
  --dir DIR         data directory (SYSTEM, README, MAPS, BAKS, HSTS, LOGS and the
                    configuration file); default $XDG_DATA_HOME/qeva (~/.local/share/qeva).
                    What the installed data set has and DIR lacks is copied in at start;
                    nothing there is ever replaced
  --display TYPE    vga (default), ega, cga or cga2: what display detection finds
  --com1 DEV ... --com4 DEV
                    what COMn is: a device path (default /dev/ttyS0 .. /dev/ttyS3),
                    tcp:HOST:PORT, pty (a new pseudo-terminal; its name is printed),
                    sim:FILE (the TNC simulator playing the monitored lines of FILE),
                    gpsd, gpsd:HOST or gpsd:HOST:PORT (the GPS shared by gpsd; port 2947),
                    kiss:DEVICE (a KISS TNC or a modem's pseudo-terminal),
                    kiss:tcp:HOST:PORT (a KISS TCP server such as Dire Wolf's, port 8001) or
                    feed:HOST:PORT (the network's internet feed server, port 14580; the
                    login lines are SYSTEM\FEED.TXT)
  --headless        no window, real clock and ports (servers, demos without a display)
  --run-seconds N   stop after N seconds (exit status 0)
  --headless-seconds N
                    stop after N seconds when the run has no window (asked for, or none
                    could be opened); a window runs until quit
  --snapshot PATH   when the program stops, write the page on display to PATH as a PNG
  --script FILE     run the scenario script FILE headless on a virtual clock, scripted keys
                    and scripted COM ports (with --dir, --display and the / switches)
  --export-gpx FILE [--call CALL]
                    write the track history of the data directory (HSTS/*.HST) to FILE as
                    GPX 1.1 tracks, one per station (only CALL's with --call), and stop
  --export-kml FILE write the station table of BAKS/BACKUP.BK to FILE as KML placemarks,
                    and stop
  --version         print "qeva " and the version, then exit
  --help            this text

Scenario scripts: one command a line, "#" at the start of a word begins a comment, arguments
are words or double-quoted strings with \" \\ \r \n \t \xHH. Words of a text are joined with
one blank; quote a text to keep its exact spacing.
  clock YYYY-MM-DD HH:MM:SS   PC clock at the start (before any other command;
                              default 2026-12-21 12:00:00)
  wait SECONDS                the script's time moves on (decimals allowed)
  key NAME...                 keys: a printable character, Enter Esc Tab Space Backspace
                              Up Down Left Right PgUp PgDn Home End Ins Del F1..F10
                              Ctrl-PgUp Ctrl-PgDn Ctrl-A..Ctrl-Z Alt-A..Alt-Z
  type TEXT                   one key per character
  answer TEXT                 type TEXT, then Enter
  tnc TEXT / tnc-raw TEXT     TEXT and a carriage return (raw: nothing added) arrive on the
                              TNC port (the COM port the configuration names)
  sensor TEXT / sensor-raw TEXT   the same on the sensor port
  tnc-silent                  from now on the TNC answers nothing (a TNC switched off)
  tnc-answers                 the TNC answers again; it does at the start: "cmd:" after the
                              attention character and after each command line in command
                              mode, nothing in converse mode (after "conv" or "K")
  dump WHAT PATH              WHAT: stations, heard, paths, tnc, sensor, screen, tones, or
                              state (display type and mode, rows, last error and error count,
                              activity, current file, screen name, configuration name, ports),
                              or ui (screen name, hooked station, view, cursor, rows, NETCON),
                              or lists (list offsets and cursor row, hooked, tracked and alarm
                              entries, marks, filter, send times of own objects)
  snapshot PATH               the page on display as a PNG
  quit                        stop at once; nothing is saved
Input becomes available at its time; dumps and snapshots are taken the first time the
program is idle at or after their time. PATH "-" is standard output; relative paths are
relative to the current directory of the process. At the end of the script the program
stops. The virtual clock only moves while the program idles or sleeps.

Exit status: 0 normal end, 1 fatal program error or a dump that could not be written,
2 wrong command line or script (the message names the script line).
)";
}

}  // namespace qeva
