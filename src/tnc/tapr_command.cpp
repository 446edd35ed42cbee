/*
 * Plays the command side of a TNC one byte at a time. take_byte gathers a typed line and, at the
 * carriage return, gives it to the owner in converse mode or to command otherwise. command finds
 * the table row, checks the value, asks the owner to accept it and only then stores it. Echoes,
 * answers and the owner's own lines share one output string, whose size also tells pump_link when
 * to stop reading the link.
 */
#include "tnc/tapr_command.h"

#include <algorithm>
#include <array>

#include "tnc/kiss_frame.h"
#include "util/errors.h"

namespace qeva {

namespace {

constexpr int kTxDelay = static_cast<int>(KissCommand::TxDelay);
constexpr int kTxTail = static_cast<int>(KissCommand::TxTail);
constexpr int kPersist = static_cast<int>(KissCommand::Persist);
constexpr int kSlotTime = static_cast<int>(KissCommand::SlotTime);

constexpr int kChunk = 4096;
constexpr int kMaxChunksPerPump = 16;

using V = TaprValue;

// Row order matters for abbreviations, because the first row whose min_len allows the word wins.
// "MA" finds MALL, as MAXFRAME needs three letters, and "M" passes over MYCALL to reach MONITOR.
// An exact name beats any abbreviation, wherever its row stands.
constexpr std::array<TaprCommand, 33> kAdapterCommands = {{
    {"MYCALL", 2, "NOCALL", V::Call},
    {"MYALIAS", 3, "", V::Text},
    {"UNPROTO", 2, "CQ", V::Unproto},
    {"MONITOR", 1, "ON", V::Flag},
    {"MRPT", 2, "ON", V::Flag},
    {"MCON", 2, "OFF", V::Flag},
    {"MCOM", 4, "OFF", V::Flag},
    {"MALL", 2, "ON", V::Flag},
    {"MSTAMP", 2, "OFF", V::Flag},
    {"MAXFRAME", 3, "4", V::Text},
    {"ECHO", 1, "ON", V::Flag},
    {"FLOW", 1, "ON", V::Flag},
    {"AUTOLF", 2, "ON", V::Flag},
    {"ALFD", 4, "OFF", V::Flag},
    {"BEACON", 1, "EVERY 0", V::Text},
    {"BTEXT", 2, "", V::Text},
    {"BKONDEL", 2, "ON", V::Flag},
    {"HEADERLN", 3, "OFF", V::Flag},
    {"LFADD", 2, "OFF", V::Flag},
    {"AX25L2V2", 2, "ON", V::Flag},
    {"VHF", 3, "ON", V::Flag},
    {"HBAUD", 2, "1200", V::Text},
    {"PACLEN", 1, "128", V::Text},
    {"SCREENLN", 3, "80", V::Text},
    {"DAYTIME", 2, "", V::Text},
    {"TXDELAY", 2, "30", V::Number, kTxDelay},
    {"TXTAIL", 3, "1", V::Number, kTxTail},
    {"PERSIST", 2, "63", V::Number, kPersist},
    {"SLOTTIME", 2, "10", V::Number, kSlotTime},
    {"CONVERSE", 4, "", V::Action},
    {"K", 1, "", V::Action},
    {"DISCONNE", 1, "", V::Action},
    {"KISS", 4, "", V::Action},
}};

bool number_0_255(const std::string& text) {
    // Three digits at most keep val at 999 or less before the range test; "007" passes and "256"
    // does not.
    if (text.empty() || length(text) > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return val(text) <= 255;
}

// The value as kept, upper-cased where the kind wants it; false when the kind refuses it.
bool checked_value(TaprValue kind, const std::string& arg, std::string& value) {
    value = kind == TaprValue::Text ? arg : ucase(arg);
    switch (kind) {
        case TaprValue::Flag:
            return value == "ON" || value == "OFF";
        case TaprValue::Call: {
            AxAddress a;
            return parse_ax_address(value, a);
        }
        case TaprValue::Unproto:
            return parse_unproto(value).ok;
        case TaprValue::Number:
            return number_0_255(value);
        case TaprValue::Upper:
        case TaprValue::Text:
        case TaprValue::Action:
            break;
    }
    return true;
}

}  // namespace

std::span<const TaprCommand> tapr_adapter_commands() { return kAdapterCommands; }

TaprInterpreter::TaprInterpreter(std::span<const TaprCommand> table, size_t max_typed,
                                 Owner& owner)
    : table_(table), max_typed_(max_typed), owner_(owner) {
    // Action rows get no entry, so setting returns an empty string for them, as it does for an
    // unknown name.
    for (const TaprCommand& c : table_)
        if (c.value != TaprValue::Action) settings_[c.name] = c.initial;
    monitor_ = on("MONITOR");
    mrpt_ = on("MRPT");
    echo_ = on("ECHO");
    autolf_ = on("AUTOLF");
}

std::string TaprInterpreter::setting(const std::string& name) const {
    auto it = settings_.find(name);
    return it == settings_.end() ? std::string() : it->second;
}

std::string TaprInterpreter::take_output(int n) {
    // A count above what is held returns everything; zero or a negative count takes nothing, which
    // also keeps the cast to size_t from turning into a huge length.
    if (n <= 0) return {};
    std::string out = output_.substr(0, static_cast<size_t>(n));
    output_.erase(0, out.size());
    return out;
}

void TaprInterpreter::take(std::string_view bytes) {
    for (char c : bytes) take_byte(c);
}

void TaprInterpreter::take_byte(char c) {
    // Control-C works in both modes: it drops the unfinished line and leaves converse mode without
    // handing anything to the owner.
    if (c == '\x03') {
        converse_ = false;
        typed_.clear();
        print(line_end() + "cmd:");
        return;
    }
    if (c == '\r') {
        // The line is copied and cleared before it is handled, so the next one starts empty even
        // if the owner throws.
        const std::string line = typed_;
        typed_.clear();
        if (echo_) print(line_end());
        if (converse_) owner_.converse_line(line);
        else command(line);
        return;
    }
    // Ignoring the line feed makes CR LF count as one line end, not as a line followed by an empty
    // one.
    if (c == '\n') return;
    if (c == 8 || c == 127) {
        if (!typed_.empty()) typed_.pop_back();
        if (echo_) print(on("BKONDEL") ? "\b \b" : "\\");
        return;
    }
    // Characters beyond the limit are dropped but still echoed, and the line is still handled at
    // its carriage return.
    if (typed_.size() < max_typed_) typed_ += c;
    if (echo_) print(std::string(1, c));
}

void TaprInterpreter::command(const std::string& line) {
    const std::string body = trim(line);
    if (body.empty()) {
        print("cmd:");
        return;
    }
    const TaprCommandLine cmd = split_tapr_command(body);
    const TaprCommand* c = find_tapr_command(table_, cmd.word);
    if (!c) {
        answer("?EH");
        return;
    }
    // From here the full table name is used, so "conv" is compared and stored as CONVERSE.
    const std::string name = c->name;
    if (c->value == TaprValue::Action) {
        // Entering converse mode prints no prompt. Other actions print their whole answer
        // themselves, prompt included.
        if (name == "CONVERSE" || name == "K") converse_ = true;
        else if (name == "DISCONNE") answer("*** NOT CONNECTED");
        else owner_.action(*c);
        return;
    }
    std::string& value = settings_[name];
    if (cmd.arg.empty()) {
        answer(name + " " + value);
        return;
    }
    std::string next;
    // The kind check comes first, so the owner sees only well-formed values; a refusal by either
    // leaves the stored setting as it was.
    if (!checked_value(c->value, cmd.arg, next) || !owner_.accept(*c, next)) {
        answer("?bad parameter");
        return;
    }
    const std::string old = value;
    value = next;
    // The cached flags are refreshed before the answer is built, so the reply to AUTOLF OFF
    // already ends its line with a bare carriage return.
    monitor_ = on("MONITOR");
    mrpt_ = on("MRPT");
    echo_ = on("ECHO");
    autolf_ = on("AUTOLF");
    answer("was " + old);
}

bool pump_link(SerialPort& link, const TaprInterpreter& tnc, size_t room,
               const std::function<void(std::string_view)>& take) {
    // One call reads at most 16 chunks of 4096 bytes, 65536 in all. The room is tested before each
    // chunk, so the output can pass it by what one chunk produces.
    for (int i = 0; i < kMaxChunksPerPump && tnc.output_size() < room; ++i) {
        if (link.is_gone()) return false;
        const int n = link.waiting();
        if (n <= 0) return true;
        std::string bytes;
        try {
            bytes = link.read(std::min(n, kChunk));
        } catch (const QevaError&) {
            return false;
        }
        take(bytes);
    }
    return true;
}

}  // namespace qeva
