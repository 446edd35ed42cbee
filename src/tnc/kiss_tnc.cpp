/*
 * Lets a station that talks to a text TNC work with a KISS modem. Both waiting and read first pump
 * the modem: its bytes pass through the decoder to frame_in and end as monitored lines in output_.
 * In the other direction write feeds take_byte, which collects a typed line and at carriage return
 * gives it to command or, in converse mode, to transmit. Echo and answers join the monitored lines
 * in output_, in the order they arise. A changed setting also refreshes the cached values that the
 * byte and frame paths read.
 */
#include "tnc/kiss_tnc.h"

#include <algorithm>
#include <array>

#include "util/errors.h"
#include "tnc/tapr_command.h"
#include "util/text.h"

namespace qeva {

namespace {

// The same as the information field's limit, so encode_ui_frame never has to cut a typed line.
constexpr size_t kMaxTyped = kMaxInfo;
// Together with the limit below, one pump reads at most 16 * 4096 = 65536 bytes.
constexpr int kChunk = 4096;
constexpr int kMaxChunksPerPump = 16;  // a flooding modem cannot hold the station in one call

// What a command does with its value.
enum class Kind {
    Flag,     // ON / OFF
    Call,     // an AX.25 address (MYCALL)
    Unproto,  // destination and digipeater path
    Param,    // a KISS parameter: 0..255, sent to the modem
    Text,     // kept and answered, nothing else (a modem has no use for it)
    Action,   // no value
};

// The TAPR-style commands the adapter knows: full name, shortest abbreviation, starting value.
struct KnownCommand {
    const char* name;
    int min_len;
    const char* initial;
    Kind kind;
    KissCommand kiss = KissCommand::Data;
};

// The starting values of MONITOR, MRPT, ECHO and AUTOLF must agree with the initial values of the
// bool members in the class, and those of MYCALL and UNPROTO with the constructor's parse calls;
// nothing derives one from the other at start.
constexpr std::array<KnownCommand, 33> kCommands = {{
    {"MYCALL", 2, "NOCALL", Kind::Call},
    {"MYALIAS", 3, "", Kind::Text},
    {"UNPROTO", 2, "CQ", Kind::Unproto},
    {"MONITOR", 1, "ON", Kind::Flag},
    {"MRPT", 2, "ON", Kind::Flag},
    {"MCON", 2, "OFF", Kind::Flag},
    {"MCOM", 4, "OFF", Kind::Flag},
    {"MALL", 2, "ON", Kind::Flag},
    {"MSTAMP", 2, "OFF", Kind::Flag},
    {"MAXFRAME", 3, "4", Kind::Text},
    {"ECHO", 1, "ON", Kind::Flag},
    {"FLOW", 1, "ON", Kind::Flag},
    {"AUTOLF", 2, "ON", Kind::Flag},
    {"ALFD", 4, "OFF", Kind::Flag},
    {"BEACON", 1, "EVERY 0", Kind::Text},
    {"BTEXT", 2, "", Kind::Text},
    {"BKONDEL", 2, "ON", Kind::Flag},
    {"HEADERLN", 3, "OFF", Kind::Flag},
    {"LFADD", 2, "OFF", Kind::Flag},
    {"AX25L2V2", 2, "ON", Kind::Flag},
    {"VHF", 3, "ON", Kind::Flag},
    {"HBAUD", 2, "1200", Kind::Text},
    {"PACLEN", 1, "128", Kind::Text},
    {"SCREENLN", 3, "80", Kind::Text},
    {"DAYTIME", 2, "", Kind::Text},
    {"TXDELAY", 2, "30", Kind::Param, KissCommand::TxDelay},
    {"TXTAIL", 3, "1", Kind::Param, KissCommand::TxTail},
    {"PERSIST", 2, "63", Kind::Param, KissCommand::Persist},
    {"SLOTTIME", 2, "10", Kind::Param, KissCommand::SlotTime},
    {"CONVERSE", 4, "", Kind::Action},
    {"K", 1, "", Kind::Action},
    {"DISCONNE", 1, "", Kind::Action},
    {"KISS", 4, "", Kind::Action},
}};

const KnownCommand* find_command(const std::string& word) {
    return find_tapr_command(kCommands, word);
}

bool number_0_255(const std::string& text) {
    // Three digits at most keep the value small before the range test: "007" passes, "256" and
    // "0000" do not.
    if (text.empty() || length(text) > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return val(text) <= 255;
}

}  // namespace

KissTnc::KissTnc(std::shared_ptr<SerialPort> inner) : inner_(std::move(inner)) {
    // Fills the texts only. The modem is sent a KISS parameter such as TXDELAY when a command sets
    // it, not here.
    for (const KnownCommand& c : kCommands)
        if (c.kind != Kind::Action) settings_[c.name] = c.initial;
    parse_ax_address("NOCALL", mycall_);
    unproto_ = parse_unproto("CQ");
}

// Looks up the full name as in the table; an abbreviation, an action or an unknown name gives an
// empty string.
std::string KissTnc::setting(const std::string& name) const {
    auto it = settings_.find(name);
    return it == settings_.end() ? std::string() : it->second;
}

bool KissTnc::on(const char* name) const { return setting(name) == "ON"; }

std::string KissTnc::line_end() const { return autolf_ ? "\r\n" : "\r"; }

void KissTnc::pump() {
    // The room is tested before each chunk, not inside it, so output_ can pass kOutputRoom by the
    // lines of one chunk.
    for (int i = 0; i < kMaxChunksPerPump && !gone_ && output_.size() < kOutputRoom; ++i) {
        if (inner_->is_gone()) {
            gone_ = true;
            return;
        }
        const int n = inner_->waiting();
        if (n <= 0) return;
        std::string bytes;
        try {
            bytes = inner_->read(std::min(n, kChunk));
        } catch (const QevaError&) {
            // The error is turned into a flag so that lines already in output_ can still be read;
            // read raises once they are used up.
            gone_ = true;
            return;
        }
        decoder_.feed(bytes, counts_, [this](std::string_view frame) { frame_in(frame); });
    }
}

// Takes a frame with its command byte, which the decoder guarantees by never passing an empty one.
// 0x00 is data for port 0, 0x10 is data for port 1 and counts as OtherPort, 0x01 counts as
// UnknownCommand.
void KissTnc::frame_in(std::string_view frame) {
    const auto command = static_cast<unsigned char>(at(frame, 1));
    if ((command & 0x0F) != static_cast<unsigned char>(KissCommand::Data)) {
        ++counts_[KissDrop::UnknownCommand];
        return;
    }
    if ((command >> 4) != 0) {
        ++counts_[KissDrop::OtherPort];
        return;
    }
    MonitorResult m = monitor_line(mid_view(frame, 2), mrpt_);
    if (m.drop != KissDrop::None) {
        ++counts_[m.drop];
        return;
    }
    ++counts_.lines;
    // With MONITOR OFF the frame is still counted, just not shown.
    if (!monitor_) return;
    output_ += m.line;
    output_ += line_end();
}

int KissTnc::waiting() {
    pump();
    return static_cast<int>(std::min<size_t>(output_.size(), 1 << 30));
}

std::string KissTnc::read(int n) {
    pump();
    // Tested before n, so even a read of 0 bytes raises once the link is gone and the text is used
    // up.
    if (output_.empty() && (gone_ || inner_->is_gone()))
        raise(ErrorCode::DeviceIO, "KISS modem link closed");
    if (n <= 0) return {};
    std::string out = output_.substr(0, static_cast<size_t>(n));
    output_.erase(0, out.size());
    return out;
}

void KissTnc::write(std::string_view bytes) {
    for (char c : bytes) take_byte(c);
}

void KissTnc::take_byte(char c) {
    // Control-C works in either mode: it leaves converse and discards the unfinished line without
    // sending it.
    if (c == '\x03') {
        converse_ = false;
        typed_.clear();
        print(line_end() + "cmd:");
        return;
    }
    if (c == '\r') {
        // Copied and cleared first, so if the link's write throws, this text is not left in front
        // of the next line.
        const std::string line = typed_;
        typed_.clear();
        if (echo_) print(line_end());
        if (converse_) transmit(line);
        else command(line);
        return;
    }
    // Ignored, so that CR LF ends a line once, not twice.
    if (c == '\n') return;
    if (c == 8 || c == 127) {
        if (!typed_.empty()) typed_.pop_back();
        if (echo_) print(on("BKONDEL") ? "\b \b" : "\\");
        return;
    }
    // Characters beyond the limit are dropped, though they are still echoed.
    if (typed_.size() < kMaxTyped) typed_ += c;
    if (echo_) print(std::string(1, c));
}

void KissTnc::transmit(const std::string& text) {
    if (text.empty()) return;
    // One complete KISS frame per write, so a link that fails mid-way never carries half a
    // frame into the next connection (each connection starts with a FEND anyway).
    inner_->write(kiss_wrap(KissCommand::Data, encode_ui_frame(mycall_, unproto_, text)));
    // Comes after the write, so a write that throws is not counted as sent.
    ++counts_.sent;
}

void KissTnc::command(const std::string& line) {
    const std::string body = trim(line);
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
    if (c->kind == Kind::Action) {
        if (name == "CONVERSE" || name == "K") {
            // No "cmd:" follows: from here each non-empty line goes out as a packet until
            // control-C.
            converse_ = true;
        } else if (name == "DISCONNE") {
            print("*** NOT CONNECTED" + line_end() + "cmd:");
        } else {  // KISS: what the link has received and dropped
            for (const std::string& l : kiss_count_lines(counts_)) print(l + line_end());
            print("cmd:");
        }
        return;
    }
    // The entry exists already, as the constructor made one for each command that is not an
    // action.
    std::string& value = settings_[name];
    if (arg.empty()) {
        print(name + " " + value + line_end() + "cmd:");
        return;
    }
    std::string next = ucase(arg);
    bool ok = true;
    switch (c->kind) {
        case Kind::Flag:
            ok = next == "ON" || next == "OFF";
            break;
        case Kind::Call: {
            AxAddress a;
            ok = parse_ax_address(next, a);
            if (ok) mycall_ = a;
            break;
        }
        case Kind::Unproto: {
            UnprotoPath p = parse_unproto(next);
            ok = p.ok;
            if (ok) unproto_ = p;
            break;
        }
        case Kind::Param:
            ok = number_0_255(next);
            // A value can need escaping too: 192 is 0xC0 and leaves as DB DC. The write comes
            // before the setting is stored, so if it throws the old value stands.
            if (ok)
                inner_->write(kiss_wrap(c->kiss, std::string(1, static_cast<char>(val(next)))));
            break;
        case Kind::Text:
        case Kind::Action:
            // Takes back the text as typed, undoing the upper-casing above. Actions have returned
            // earlier and never get here.
            next = arg;
            break;
    }
    if (!ok) {
        print("?bad parameter" + line_end() + "cmd:");
        return;
    }
    // A copy, because value refers to the map entry that the next line overwrites.
    const std::string old = value;
    value = next;
    // Must follow the assignment, since on() reads the stored texts. The "was" answer therefore
    // already uses the new AUTOLF line end.
    monitor_ = on("MONITOR");
    mrpt_ = on("MRPT");
    echo_ = on("ECHO");
    autolf_ = on("AUTOLF");
    print("was " + old + line_end() + "cmd:");
}

std::shared_ptr<SerialPort> make_kiss_tnc(std::shared_ptr<SerialPort> inner) {
    return std::make_shared<KissTnc>(std::move(inner));
}

}  // namespace qeva
