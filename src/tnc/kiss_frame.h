// KISS framing and AX.25 UI frames: the bytes a KISS modem (Dire Wolf, a TNC in KISS mode)
// exchanges with its host, and the monitored line a TAPR-style TNC prints for a frame, e.g.
//   C0 00 <QEVA><QQ2BBB-9><RELAY*><WIDE2-1> 03 F0 "!3855.00N/07700.00W-home" C0
//   -> QQ2BBB-9>QEVA,RELAY*,WIDE2-1:!3855.00N/07700.00W-home
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

constexpr unsigned char kFend = 0xC0;
constexpr unsigned char kFesc = 0xDB;
constexpr unsigned char kTfend = 0xDC;
constexpr unsigned char kTfesc = 0xDD;

constexpr size_t kMaxAxFrame = 330;      // AX.25 bytes of one frame, without the KISS command byte
constexpr size_t kMinAxFrame = 15;       // two addresses and a control byte
constexpr int kMaxDigipeaters = 8;
constexpr size_t kMaxInfo = 256;         // information field of a frame the station sends

// KISS commands from host to modem: the low nibble of the command byte (the high one is the port).
enum class KissCommand : unsigned char {
    Data = 0, TxDelay = 1, Persist = 2, SlotTime = 3, TxTail = 4,
};

// Why a received frame became no monitored line.
enum class KissDrop {
    None,
    Empty,           // FEND FEND: the idle fill between frames, not a fault
    UnknownCommand,  // a command byte other than a data frame
    OtherPort,       // a data frame for a radio port other than 0
    BadEscape,       // FESC followed by something other than TFEND or TFESC
    TooLong,         // more than kMaxAxFrame bytes
    TooShort,        // shorter than a minimal address field and control (or a UI frame without PID)
    BadAddress,      // no end bit, end bit on the destination, or a call sign that is not one
    TooManyDigis,    // more than kMaxDigipeaters digipeaters
    NotUi,           // connected-mode traffic (I, S and other U frames): not monitored
};
constexpr int kKissDropKinds = 10;

// What a KISS link has seen, by outcome; the operator reads it with the KISS command.
struct KissCounts {
    uint64_t lines = 0;                     // frames turned into monitored lines
    uint64_t dropped[kKissDropKinds] = {};  // indexed by KissDrop
    uint64_t sent = 0;                      // UI frames sent for converse lines
    uint64_t& operator[](KissDrop d) { return dropped[static_cast<int>(d)]; }
    uint64_t operator[](KissDrop d) const { return dropped[static_cast<int>(d)]; }
};

// The counts as one text line per outcome, for the KISS command's answer.
std::vector<std::string> kiss_count_lines(const KissCounts& counts);

// One AX.25 frame as the monitored line (without line end). show_digis false leaves the
// digipeaters out, as a TNC with MRPT OFF does. The information field ends at its first CR or
// LF: a line end inside it would otherwise start a second line that looks like another
// station's packet.
struct MonitorResult {
    KissDrop drop = KissDrop::None;
    std::string line;
};
MonitorResult monitor_line(std::string_view ax25, bool show_digis = true);

// Splits a byte stream from a KISS modem into frames: fed any chunks, it hands each complete
// frame (command byte first, escapes undone) to on_frame and counts the framing faults itself.
class KissDecoder {
public:
    template <class OnFrame>
    void feed(std::string_view bytes, KissCounts& counts, OnFrame&& on_frame) {
        const size_t n = bytes.size();
        size_t i = 0;
        while (i < n) {
            if (state_ == State::Frame) {
                // Plain bytes up to the next FEND or FESC go in as one run.
                size_t end = i;
                while (end < n && static_cast<unsigned char>(bytes[end]) != kFend &&
                       static_cast<unsigned char>(bytes[end]) != kFesc)
                    ++end;
                if (end > i) {
                    add(bytes.substr(i, end - i), counts);
                    i = end;
                    continue;
                }
            }
            const auto b = static_cast<unsigned char>(bytes[i++]);
            if (b == kFend) {
                if (state_ == State::Escape) {
                    ++counts[KissDrop::BadEscape];
                } else if (state_ == State::Frame) {
                    if (frame_.empty()) ++counts[KissDrop::Empty];
                    else on_frame(std::string_view(frame_));
                }
                frame_.clear();
                state_ = State::Frame;
            } else if (state_ == State::Escape) {
                if (b == kTfend || b == kTfesc) {
                    state_ = State::Frame;
                    const char c = static_cast<char>(b == kTfend ? kFend : kFesc);
                    add(std::string_view(&c, 1), counts);
                } else {
                    ++counts[KissDrop::BadEscape];
                    drop();
                }
            } else if (state_ == State::Frame) {  // FESC
                state_ = State::Escape;
            }
            // State::Skip: everything up to the next FEND is thrown away.
        }
    }
    // Forgets a partly received frame (a new connection starts clean).
    void reset() {
        frame_.clear();
        state_ = State::Frame;
    }

private:
    enum class State { Frame, Escape, Skip };
    // The frame holds at most the command byte and kMaxAxFrame bytes; a longer one is dropped.
    void add(std::string_view run, KissCounts& counts) {
        if (frame_.size() + run.size() > kMaxAxFrame + 1) {
            ++counts[KissDrop::TooLong];
            drop();
            return;
        }
        frame_ += run;
    }
    void drop() {
        frame_.clear();
        state_ = State::Skip;
    }
    std::string frame_;
    State state_ = State::Frame;
};

// One station address of a frame to send: "QQ1AAA-9", "WIDE2-1". Upper-case letters and
// digits, 1 to 6 of them, and an SSID 0 to 15.
struct AxAddress {
    std::string call;
    int ssid = 0;
};
bool parse_ax_address(std::string_view text, AxAddress& out);

// "DEST VIA DIGI1,DIGI2" (VIA or V; digipeaters by commas or blanks) as UNPROTO takes it.
struct UnprotoPath {
    bool ok = false;
    AxAddress dest;
    std::vector<AxAddress> digis;
};
UnprotoPath parse_unproto(std::string_view text);

// The AX.25 UI frame (control 03, PID F0) from source to the path's destination via its
// digipeaters, with info cut to kMaxInfo bytes.
std::string encode_ui_frame(const AxAddress& source, const UnprotoPath& path,
                            std::string_view info);

// FEND, the command byte, the payload with FEND and FESC escaped, FEND.
std::string kiss_wrap(KissCommand command, std::string_view payload);

}  // namespace qeva
