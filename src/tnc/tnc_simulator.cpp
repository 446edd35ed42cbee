/*
 * Plays a TAPR-style TNC behind the serial port interface: it answers commands, replays monitored
 * lines from a traffic file and lets the station hear its own packets digipeated. Nothing runs by
 * itself: waiting, read and write first call advance, which moves whatever has come due into
 * output_, where read takes it. write feeds take_byte, which gathers a line in typed_ and at a CR
 * hands it to command or, in converse mode, to transmit. transmit and answer_message file their
 * answers in later_ under the time they fall due.
 */
#include "tnc/tnc_simulator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "util/errors.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tnc/tapr_command.h"
#include "util/text.h"

namespace qeva {

namespace {

// The delay before a line without a "+" of its own, until a "#PACE" line changes it.
constexpr double kDefaultPace = 15;
constexpr size_t kMaxTyped = 256;
// Limits how much one call catches up after a long gap; lines still due follow at the next call.
constexpr int kMaxLinesPerAdvance = 10000;
// Bytes the TNC holds for the station; monitored lines that find it full are lost, as on a real
// TNC whose host does not keep up (a file with a tiny pace must not fill the memory).
constexpr size_t kOutputRoom = 64 * 1024;

// The commands the simulator knows: full name, shortest abbreviation, starting value. A value
// of "-" marks an action rather than a setting.
struct KnownCommand {
    const char* name;
    int min_len;
    const char* initial;
};

// The shortest lengths keep similar names apart: "D" and "DIS" reach DISCONNE, "DA" reaches
// DAYTIME and DISPLAY needs "DISP". A new row must not take over an abbreviation in use, as the
// first row that fits wins.
constexpr std::array<KnownCommand, 28> kCommands = {{
    {"MYCALL", 2, "NOCALL"},   {"MYALIAS", 3, ""},       {"UNPROTO", 2, "CQ"},
    {"MONITOR", 1, "ON"},      {"MCON", 2, "OFF"},       {"MCOM", 4, "OFF"},
    {"MAXFRAME", 3, "4"},      {"MRPT", 2, "ON"},        {"MSTAMP", 2, "OFF"},
    {"BEACON", 1, "EVERY 0"},  {"BTEXT", 2, ""},         {"BKONDEL", 2, "ON"},
    {"ECHO", 1, "ON"},         {"FLOW", 1, "ON"},        {"AUTOLF", 2, "ON"},
    {"ALFD", 4, "OFF"},        {"AX25L2V2", 2, "ON"},    {"TXDELAY", 2, "30"},
    {"HBAUD", 2, "1200"},      {"VHF", 3, "ON"},         {"HEADERLN", 3, "OFF"},
    {"LFADD", 2, "OFF"},       {"SCREENLN", 3, "80"},    {"DAYTIME", 2, "-"},
    {"CONVERSE", 4, "-"},      {"K", 1, "-"},            {"DISCONNE", 1, "-"},
    {"DISPLAY", 4, "-"},
}};

const KnownCommand* find_command(const std::string& word) {
    return find_tapr_command(kCommands, word);
}

// "\xHH" and "\\" in a traffic line.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The double backslash is tested first, so "\\x41" comes out as the text "\x41" and not as
        // "A". An incomplete escape falls through to the last branch and is kept as typed.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

SimTraffic parse_sim_traffic(const std::vector<std::string>& file_lines) {
    SimTraffic t;
    double pace = kDefaultPace;
    for (const std::string& raw : file_lines) {
        const std::string line = rtrim(raw);
        if (trim(line).empty() || left(line, 1) == "*") continue;
        if (left(line, 1) == "#") {
            const std::string word = ucase(left(line, 5));
            if (word == "#PACE") {
                // Zero, a negative number or a missing one leaves the pace as it was. A new pace
                // counts for the lines below it only.
                double p = val(mid(line, 6));
                if (p > 0) pace = p;
            } else if (word == "#LOOP") {
                t.loop = true;
                // Takes the pace in force at this point; a "#PACE" further down does not change
                // the gap.
                t.loop_gap = pace;
            }
            continue;
        }
        SimTrafficLine entry;
        entry.delay = pace;
        std::string text = line;
        if (left(line, 1) == "+") {
            const int blank = instr(line, " ");
            // "+5 text" has its blank in column 3, so one character from column 2 gives a delay of
            // 5 and the text starts in column 4. The delay holds for this line alone, and a
            // negative one counts as 0.
            entry.delay = std::max(0.0, val(mid(line, 2, blank > 0 ? blank - 2 : length(line))));
            text = blank > 0 ? mid(line, blank + 1) : "";
        }
        entry.text = unescape(text);
        t.lines.push_back(entry);
    }
    // The gap must be positive: in a looping file whose delays are all 0 the next line would
    // otherwise be due forever, and advance would run to its limit on every call.
    if (t.loop && t.loop_gap <= 0) t.loop_gap = 1;
    return t;
}

TncSimulator::TncSimulator(Clock& clock, SimTraffic traffic)
    : clock_(clock), traffic_(std::move(traffic)) {
    for (const KnownCommand& c : kCommands)
        if (std::string(c.initial) != "-") settings_[c.name] = c.initial;
    // An empty file adds 0 because there is no first line to ask; advance then finds nothing to
    // play.
    next_line_at_ = clock_.elapsed() + (traffic_.lines.empty() ? 0 : traffic_.lines[0].delay);
    for (const SimTrafficLine& l : traffic_.lines) {
        const int gt = instr(l.text, ">");
        // Senders of up to 10 characters are remembered; answer_message replies only in the name
        // of one of these.
        if (gt > 1 && gt <= 11) stations_.insert(left(l.text, gt - 1));
    }
}

std::string TncSimulator::setting(const std::string& name) const {
    auto it = settings_.find(name);
    return it == settings_.end() ? std::string() : it->second;
}

std::string TncSimulator::line_end() const {
    return setting("AUTOLF") == "ON" ? "\r\n" : "\r";
}

void TncSimulator::print(const std::string& text) { output_ += text; }

void TncSimulator::prompt() { print(line_end() + "cmd:"); }

void TncSimulator::advance() {
    const double now = clock_.elapsed();
    while (!later_.empty() && later_.begin()->first <= now) {
        if (setting("MONITOR") == "ON" && output_.size() < kOutputRoom)
            print(later_.begin()->second + line_end());
        // Erased whether or not it was printed, so an answer that falls due with MONITOR off or
        // the output full is lost and not held back.
        later_.erase(later_.begin());
    }
    const size_t count = traffic_.lines.size();
    const bool monitor = setting("MONITOR") == "ON";
    for (int n = 0; n < kMaxLinesPerAdvance && next_line_ < count && next_line_at_ <= now; ++n) {
        // A line that is not printed still counts as played and moves the schedule on.
        if (monitor && output_.size() < kOutputRoom &&
            !message_acknowledged(traffic_.lines[next_line_].text))
            print(traffic_.lines[next_line_].text + line_end());
        ++played_;
        ++next_line_;
        if (next_line_ < count) {
            // Added to the time the last line was due, not to now, so late calls do not shift the
            // schedule. Started at 0 with a pace of 15, a first call at 40 plays the lines due at
            // 15 and 30 and leaves the next for 45.
            next_line_at_ += traffic_.lines[next_line_].delay;
        } else if (traffic_.loop) {
            next_line_ = 0;
            // The first line's own delay comes on top of the gap: with both at 15 the file starts
            // over 30 seconds after its last line.
            next_line_at_ += traffic_.loop_gap + traffic_.lines[0].delay;
        }
    }
}

int TncSimulator::waiting() {
    advance();
    return static_cast<int>(output_.size());
}

std::string TncSimulator::read(int n) {
    advance();
    // A negative count would turn into a huge size below and take the whole output.
    if (n <= 0) return {};
    std::string out = output_.substr(0, static_cast<size_t>(n));
    output_.erase(0, out.size());
    return out;
}

void TncSimulator::write(std::string_view bytes) {
    // Traffic already due is printed before the echo of these bytes.
    advance();
    for (char c : bytes) take_byte(c);
}

void TncSimulator::take_byte(char c) {
    const bool echo = setting("ECHO") == "ON";
    // Control-C works in either mode and throws away a half-typed line.
    if (c == '\x03') {
        converse_ = false;
        typed_.clear();
        prompt();
        return;
    }
    if (c == '\r') {
        const std::string line = typed_;
        typed_.clear();
        if (echo) print(line_end());
        if (converse_) {
            transmit(line);
        } else {
            command(line);
        }
        return;
    }
    // Ignored so that the line feed of a command sent with CR LF, as restore_tnc does, does not
    // become the first character of the next line.
    if (c == '\n') return;
    if (c == 8 || c == 127) {
        if (!typed_.empty()) typed_.pop_back();
        if (echo) print(setting("BKONDEL") == "ON" ? "\b \b" : "\\");
        return;
    }
    // Characters beyond the limit are dropped from the line but still echoed.
    if (typed_.size() < kMaxTyped) typed_ += c;
    if (echo) print(std::string(1, c));
}

void TncSimulator::transmit(const std::string& raw) {
    std::string text = raw;
    // A KAM's radio-port prefixes mean nothing to this TNC.
    while (left(text, 2) == "~a" || left(text, 2) == "|a") text = mid(text, 3);
    // Nothing is left of a line that held only prefixes, so no packet goes out.
    if (text.empty()) return;
    transmitted_.push_back(text);
    answer_message(text);
    // UNPROTO "DEST VIA DIGI1,DIGI2": heard back from the first digipeater, marked "*".
    const std::string unproto = ucase(setting("UNPROTO"));
    // "QEVA VIA RELAY,WIDE" splits into the destination "QEVA" and the path "RELAY*,WIDE". With a
    // plain "CQ", the starting value, the station hears nothing back.
    const int via = instr(unproto, " VIA ");
    if (via == 0) return;
    std::string dest = trim(left(unproto, via - 1));
    std::string digis = trim(mid(unproto, via + 5));
    if (dest.empty() || digis.empty()) return;
    const int comma = instr(digis, ",");
    std::string path = comma > 0 ? left(digis, comma - 1) + "*" + mid(digis, comma)
                                 : digis + "*";
    later_.emplace(clock_.elapsed() + kDigipeatDelay,
                   setting("MYCALL") + ">" + dest + "," + path + ":" + text);
}

// A message line is "ADDRESSEE:" (9 characters and the colon) + text, ending in "{" and a line
// number when the sender wants it acknowledged.
void TncSimulator::answer_message(const std::string& text) {
    if (at(text, 10) != ':') return;
    const std::string to = rtrim(left(text, 9));
    if (stations_.count(to) == 0) return;
    const std::string kind = ucase(mid(text, 11, 3));
    const std::string mycall = ucase(setting("MYCALL"));
    if (kind == "ACK") {
        // "NODE1", padded to 9 columns, then ":ack3" has the 3 in column 14 and stores "NODE1>3",
        // the key that message_acknowledged builds from the traffic line.
        acknowledged_.insert(to + ">" + mid(text, 14, 1));
        return;
    }
    // The number is one character, so "{" must stand next to last; 12 is the addressee field, its
    // colon, "{" and the number with no text between.
    if (kind == "REJ" || length(text) < 12 || at(text, length(text) - 1) != '{') return;
    later_.emplace(clock_.elapsed() + kAcknowledgeDelay,
                   to + ">QEVA,RELAY*:" + pad(mycall, 9) + ":ack" + right(text, 1));
}

bool TncSimulator::message_acknowledged(const std::string& line) const {
    if (acknowledged_.empty()) return false;
    const int gt = instr(line, ">");
    const int colon = instr(line, ":");
    // In "NODE1>QEVA:" the colon is in column 11, the addressee fills columns 12 to 20 and the
    // second colon must be in column 21.
    if (gt < 2 || colon < gt || at(line, colon + 10) != ':') return false;
    const int n = length(line);
    if (at(line, n - 1) != '{') return false;
    if (rtrim(mid(line, colon + 1, 9)) != ucase(setting("MYCALL"))) return false;
    return acknowledged_.count(left(line, gt - 1) + ">" + right(line, 1)) > 0;
}

void TncSimulator::command(const std::string& line) {
    const std::string body = trim(line);
    // This bare prompt is what command_mode_beacon looks for after its empty line.
    if (body.empty()) {
        print("cmd:");
        return;
    }
    const TaprCommandLine cmd = split_tapr_command(body);
    const std::string& arg = cmd.arg;
    const KnownCommand* c = find_command(cmd.word);
    if (!c) {
        print("?EH" + line_end() + "cmd:");
        return;
    }
    const std::string name = c->name;
    if (name == "CONVERSE" || name == "K") {
        // No prompt follows, since from here on the lines are packets.
        converse_ = true;
        return;
    }
    if (name == "DISCONNE") {
        print("*** NOT CONNECTED" + line_end() + "cmd:");
        return;
    }
    if (name == "DISPLAY") {
        // Every setting with its value, as a TAPR-style TNC lists them.
        std::string out;
        for (const KnownCommand& k : kCommands)
            if (std::string(k.initial) != "-") out += std::string(k.name) + " " + settings_[k.name] + line_end();
        print(out + "cmd:");
        return;
    }
    if (name == "DAYTIME") {
        print("DAYTIME " + clock_.date_text() + " " + clock_.time_text() + line_end() + "cmd:");
        return;
    }
    // Rows marked "-" have returned by now. A new action row needs its own branch above, or its
    // argument would be stored as a setting.
    std::string& value = settings_[name];
    if (arg.empty()) {
        print(name + " " + value + line_end() + "cmd:");
        return;
    }
    std::string next = arg;
    // These take ON or OFF only and are stored in upper case, because the other methods compare
    // with "ON" exactly. A switch missing from this list would accept any text.
    if (name == "ECHO" || name == "FLOW" || name == "MCON" || name == "MCOM" ||
        name == "MONITOR" || name == "AUTOLF" || name == "ALFD" || name == "VHF" ||
        name == "AX25L2V2" || name == "MRPT" || name == "MSTAMP" || name == "BKONDEL" ||
        name == "HEADERLN" || name == "LFADD") {
        next = ucase(arg);
        if (next != "ON" && next != "OFF") {
            print("?bad parameter" + line_end() + "cmd:");
            return;
        }
    } else if (name == "MYCALL" || name == "MYALIAS" || name == "UNPROTO") {
        next = ucase(arg);
    } else if (name == "BEACON") {
        // "B E 120" / "BEACON EVERY 120" / "B A 60"
        const int b = instr(arg, " ");
        const std::string how = ucase(b > 0 ? left(arg, b - 1) : arg);
        const std::string n = b > 0 ? trim(mid(arg, b + 1)) : "";
        // "B E 120" is stored as "EVERY 120" and "B A 60" as "AFTER 60"; a first word not starting
        // with A counts as EVERY.
        next = (left(how, 1) == "A" ? "AFTER " : "EVERY ") + n;
    }
    // Copied first, because value refers to the stored setting that the next line overwrites.
    const std::string old = value;
    value = next;
    print("was " + old + line_end() + "cmd:");
}

std::shared_ptr<SerialPort> open_tnc_simulator(Clock& clock, const Files& files,
                                               const std::string& file) {
    // The traffic file is read once, here, so later edits to it show only after the port is opened
    // again.
    return std::make_shared<TncSimulator>(clock, parse_sim_traffic(files.read_lines(file)));
}

}  // namespace qeva
