/*
 * Plays a text file of monitored packets as if a TAPR-style TNC were printing them on a serial
 * port, and answers what the station sends. There is no timer or thread: waiting, read and write
 * each call advance first, which prints whatever the clock says is due. Bytes written go to the
 * command interpreter tnc_, which calls back into converse_line, action and accept. Text sent in
 * converse mode may schedule a digipeated copy or an acknowledgement in later_, and advance prints
 * these in time order beside the file's lines.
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

// Seconds before each traffic line until a #PACE line changes it.
constexpr double kDefaultPace = 15;
constexpr size_t kMaxTyped = 256;
// Bounds one advance when a looping file has a tiny pace. Lines beyond it are not lost: their due
// time stands, so the next call goes on with them.
constexpr int kMaxLinesPerAdvance = 10000;
// Bytes the TNC holds for the station; monitored lines that find it full are lost, as on a real
// TNC whose host does not keep up (a file with a tiny pace must not fill the memory).
constexpr size_t kOutputRoom = 64 * 1024;

using V = TaprValue;

// The commands the simulator knows.
constexpr std::array<TaprCommand, 28> kCommands = {{
    {"MYCALL", 2, "NOCALL", V::Upper},  {"MYALIAS", 3, "", V::Upper},
    {"UNPROTO", 2, "CQ", V::Upper},     {"MONITOR", 1, "ON", V::Flag},
    {"MCON", 2, "OFF", V::Flag},        {"MCOM", 4, "OFF", V::Flag},
    {"MAXFRAME", 3, "4", V::Text},      {"MRPT", 2, "ON", V::Flag},
    {"MSTAMP", 2, "OFF", V::Flag},      {"BEACON", 1, "EVERY 0", V::Text},
    {"BTEXT", 2, "", V::Text},          {"BKONDEL", 2, "ON", V::Flag},
    {"ECHO", 1, "ON", V::Flag},         {"FLOW", 1, "ON", V::Flag},
    {"AUTOLF", 2, "ON", V::Flag},       {"ALFD", 4, "OFF", V::Flag},
    {"AX25L2V2", 2, "ON", V::Flag},     {"TXDELAY", 2, "30", V::Text},
    {"HBAUD", 2, "1200", V::Text},      {"VHF", 3, "ON", V::Flag},
    {"HEADERLN", 3, "OFF", V::Flag},    {"LFADD", 2, "OFF", V::Flag},
    {"SCREENLN", 3, "80", V::Text},     {"DAYTIME", 2, "", V::Action},
    {"CONVERSE", 4, "", V::Action},     {"K", 1, "", V::Action},
    {"DISCONNE", 1, "", V::Action},     {"DISPLAY", 4, "", V::Action},
}};

// "\xHH" and "\\" in a traffic line.
std::string unescape(const std::string& text) {
    std::string out;
    // The double backslash is tested first, so \\x41 gives the text \x41 and not the letter A. An
    // escape that is incomplete or not hexadecimal, such as \xZ1, stays as written.
    for (size_t i = 0; i < text.size(); ++i) {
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

// Turns the file into lines with a delay before each, in seconds. Order matters: a #PACE holds for
// the lines after it, and #LOOP takes the pace in force where it stands as its gap. Lines starting
// with "*" and unknown "#" words are skipped.
SimTraffic parse_sim_traffic(const std::vector<std::string>& file_lines) {
    SimTraffic t;
    double pace = kDefaultPace;
    for (const std::string& raw : file_lines) {
        const std::string line = rtrim(raw);
        if (trim(line).empty() || left(line, 1) == "*") continue;
        if (left(line, 1) == "#") {
            const std::string word = ucase(left(line, 5));
            if (word == "#PACE") {
                double p = val(mid(line, 6));
                if (p > 0) pace = p;
            } else if (word == "#LOOP") {
                t.loop = true;
                t.loop_gap = pace;
            }
            continue;
        }
        SimTrafficLine entry;
        entry.delay = pace;
        std::string text = line;
        if (left(line, 1) == "+") {
            const int blank = instr(line, " ");
            // "+2.5 QQ2BBB>..." has its blank at column 5, so 3 characters from column 2 give 2.5
            // and the text starts at column 6. A negative delay counts as 0.
            entry.delay = std::max(0.0, val(mid(line, 2, blank > 0 ? blank - 2 : length(line))));
            text = blank > 0 ? mid(line, blank + 1) : "";
        }
        // Unescaping comes after the trimming and the tests on the first character, so \x20 keeps
        // a trailing blank and \x2A starts a text with "*".
        entry.text = unescape(text);
        t.lines.push_back(entry);
    }
    if (t.loop && t.loop_gap <= 0) t.loop_gap = 1;
    return t;
}

TncSimulator::TncSimulator(Clock& clock, SimTraffic traffic)
    : clock_(clock), traffic_(std::move(traffic)), tnc_(kCommands, kMaxTyped, *this) {
    next_line_at_ = clock_.elapsed() + (traffic_.lines.empty() ? 0 : traffic_.lines[0].delay);
    for (const SimTrafficLine& l : traffic_.lines) {
        const int gt = instr(l.text, ">");
        // Only source calls of 1 to 10 characters are collected; these are the stations that
        // answer_message lets reply.
        if (gt > 1 && gt <= 11) stations_.insert(left(l.text, gt - 1));
    }
}

void TncSimulator::advance() {
    const double now = clock_.elapsed();
    while (!later_.empty() && later_.begin()->first <= now) {
        // An entry that is due goes away even when monitoring is off or the output is full.
        if (tnc_.monitor() && tnc_.output_size() < kOutputRoom)
            tnc_.print(later_.begin()->second + tnc_.line_end());
        later_.erase(later_.begin());
    }
    const size_t count = traffic_.lines.size();
    const bool monitor = tnc_.monitor();
    // Each due time builds on the previous one, not on now, so a late call catches up: at pace 15,
    // a first call after 50 s plays the lines due at 15, 30 and 45. Lines that are not printed
    // still use up their turn.
    for (int n = 0; n < kMaxLinesPerAdvance && next_line_ < count && next_line_at_ <= now; ++n) {
        if (monitor && tnc_.output_size() < kOutputRoom &&
            !message_acknowledged(traffic_.lines[next_line_].text))
            tnc_.print(traffic_.lines[next_line_].text + tnc_.line_end());
        ++played_;
        ++next_line_;
        if (next_line_ < count) {
            next_line_at_ += traffic_.lines[next_line_].delay;
        } else if (traffic_.loop) {
            next_line_ = 0;
            next_line_at_ += traffic_.loop_gap + traffic_.lines[0].delay;
        }
    }
}

int TncSimulator::waiting() {
    advance();
    return static_cast<int>(tnc_.output_size());
}

std::string TncSimulator::read(int n) {
    advance();
    return tnc_.take_output(n);
}

void TncSimulator::write(std::string_view bytes) {
    // Lines already due are printed before the new bytes can change a setting such as MONITOR.
    advance();
    tnc_.take(bytes);
}

void TncSimulator::converse_line(const std::string& raw) {
    std::string text = raw;
    // A KAM's radio-port prefixes mean nothing to this TNC.
    while (left(text, 2) == "~a" || left(text, 2) == "|a") text = mid(text, 3);
    if (text.empty()) return;
    transmitted_.push_back(text);
    // Comes before the UNPROTO test, so messages are answered even without a digipeater path.
    answer_message(text);
    // UNPROTO "DEST VIA DIGI1,DIGI2": heard back from the first digipeater, marked "*".
    const std::string unproto = ucase(setting("UNPROTO"));
    const int via = instr(unproto, " VIA ");
    if (via == 0) return;
    std::string dest = trim(left(unproto, via - 1));
    std::string digis = trim(mid(unproto, via + 5));
    if (dest.empty() || digis.empty()) return;
    const int comma = instr(digis, ",");
    // "RELAY,WIDE" becomes "RELAY*,WIDE".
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
        // "QQ2BBB   :ack3" is stored as "QQ2BBB>3", the key message_acknowledged builds from the
        // sender and line number.
        acknowledged_.insert(to + ">" + mid(text, 14, 1));
        return;
    }
    // The "{" must be the last character but one, so only one-character line numbers are
    // acknowledged: "hello{1" is, "hello{12" is not.
    if (kind == "REJ" || length(text) < 12 || at(text, length(text) - 1) != '{') return;
    later_.emplace(clock_.elapsed() + kAcknowledgeDelay,
                   to + ">QEVA,RELAY*:" + pad(mycall, 9) + ":ack" + right(text, 1));
}

// True for a traffic line the station has already acknowledged, which advance then leaves out, as
// a sender stops repeating. In "QQ2BBB>QEVA:QQ0OWN   :hi{3" the first colon is at 12 and the
// addressee's at 22; with MYCALL QQ0OWN the key is "QQ2BBB>3".
bool TncSimulator::message_acknowledged(const std::string& line) const {
    if (acknowledged_.empty()) return false;
    const int gt = instr(line, ">");
    const int colon = instr(line, ":");
    if (gt < 2 || colon < gt || at(line, colon + 10) != ':') return false;
    const int n = length(line);
    if (at(line, n - 1) != '{') return false;
    if (rtrim(mid(line, colon + 1, 9)) != ucase(setting("MYCALL"))) return false;
    return acknowledged_.count(left(line, gt - 1) + ">" + right(line, 1)) > 0;
}

// Any name but DISPLAY gets the date and time, so a further action handled here needs its own
// branch.
void TncSimulator::action(const TaprCommand& c) {
    const std::string name = c.name;
    if (name == "DISPLAY") {
        // Every setting with its value, as a TAPR-style TNC lists them.
        std::string out;
        for (const TaprCommand& k : kCommands)
            if (k.value != TaprValue::Action)
                out += std::string(k.name) + " " + tnc_.setting(k.name) + tnc_.line_end();
        tnc_.print(out + "cmd:");
    } else {  // DAYTIME
        tnc_.answer("DAYTIME " + clock_.date_text() + " " + clock_.time_text());
    }
}

bool TncSimulator::accept(const TaprCommand& c, std::string& value) {
    if (std::string(c.name) == "BEACON") {
        // "B E 120" / "BEACON EVERY 120" / "B A 60"
        const int b = instr(value, " ");
        const std::string how = ucase(b > 0 ? left(value, b - 1) : value);
        const std::string n = b > 0 ? trim(mid(value, b + 1)) : "";
        // Stores the long form whatever was typed: "E 120" becomes "EVERY 120" and "A 60" becomes
        // "AFTER 60".
        value = (left(how, 1) == "A" ? "AFTER " : "EVERY ") + n;
    }
    return true;
}

std::shared_ptr<SerialPort> open_tnc_simulator(Clock& clock, const Files& files,
                                               const std::string& file) {
    // The file is read once, so changes to it show only after the port is opened again, which also
    // starts the traffic from the first line.
    return std::make_shared<TncSimulator>(clock, parse_sim_traffic(files.read_lines(file)));
}

}  // namespace qeva
