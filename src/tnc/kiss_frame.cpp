/*
 * Converts between AX.25 bytes and text in both directions and keeps no state between calls. On
 * reception, monitor_line takes one unescaped frame without its command byte, walks the addresses
 * to find the control byte, and returns either a line or the reason for dropping the frame. For
 * sending, parse_unproto and parse_ax_address turn typed text into addresses, encode_ui_frame lays
 * them out as bytes, and kiss_wrap adds the framing last. Columns in the parsing code count from
 * 1.
 */
#include "tnc/kiss_frame.h"

#include "util/text.h"

namespace qeva {

namespace {

constexpr int kAddressBytes = 7;
constexpr unsigned char kEndBit = 0x01;
constexpr unsigned char kRepeatedBit = 0x80;  // has-been-repeated on a digipeater (C bit elsewhere)
constexpr unsigned char kReservedBits = 0x60;
constexpr unsigned char kControlUi = 0x03;
constexpr unsigned char kPollFinal = 0x10;
constexpr unsigned char kPidNoLayer3 = 0xF0;

// The byte at 1-based column col, 0 past either end (the frame's own at(), kept inline: it runs
// for every byte of every address).
inline unsigned char byte_at(std::string_view s, int col) {
    return col >= 1 && col <= static_cast<int>(s.size()) ? static_cast<unsigned char>(s[col - 1]) : 0;
}

// Lower case fails here, which is why parse_ax_address upper-cases its text first.
bool call_char(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The address starting at column col as "CALL" or "CALL-N"; false when the six call bytes are
// not letters and digits followed only by blanks.
bool address_text(std::string_view ax, int col, std::string& out) {
    int n = 0;
    bool blank_seen = false;
    for (int i = 0; i < 6; ++i) {
        const unsigned char raw = byte_at(ax, col + i);
        const unsigned char c = raw >> 1;
        // Only the seventh byte of an address may carry the end bit. monitor_line looks for it
        // there alone, so a stray one in the call bytes has to be caught here.
        if (raw & kEndBit) return false;
        if (c == ' ') {
            blank_seen = true;
        } else if (!call_char(c) || blank_seen) {
            return false;
        } else {
            // Goes into out at once, so a later false leaves part of a call behind; monitor_line
            // clears its line when that happens.
            out += static_cast<char>(c);
            ++n;
        }
    }
    if (n == 0) return false;
    // The SSID sits in bits 1 to 4 of the seventh byte: 0x72 >> 1 is 0x39, and its low four bits
    // give 9, printed as "-9". SSID 0 gets no suffix.
    const int ssid = (byte_at(ax, col + 6) >> 1) & 15;
    if (ssid != 0) {
        out += '-';
        if (ssid >= 10) out += '1';
        out += static_cast<char>('0' + ssid % 10);
    }
    return true;
}

// Writes exactly seven bytes, provided the call has at most 6 characters, as parse_ax_address
// ensures. SSID 9 with no top bits gives 0x60 | 0x12 = 0x72, or 0x73 on the last address.
void put_address(std::string& out, const AxAddress& a, unsigned char top_bits, bool last) {
    const std::string call = pad(a.call, 6);
    for (char c : call) out += static_cast<char>(static_cast<unsigned char>(c) << 1);
    out += static_cast<char>(top_bits | kReservedBits | ((a.ssid & 15) << 1) | (last ? kEndBit : 0));
}

// Splits text at blanks and commas into words.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (int i = 1; i <= length(text); ++i) {
        const char c = at(text, i);
        if (c == ' ' || c == ',' || c == '\t') {
            // Runs of separators give no empty words, so "A, B" and "A,B" split alike.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

std::vector<std::string> kiss_count_lines(const KissCounts& c) {
    struct Row {
        const char* label;
        KissDrop drop;
    };
    static constexpr Row kRows[] = {
        {"empty frames (FEND FEND)", KissDrop::Empty},
        {"unknown KISS commands", KissDrop::UnknownCommand},
        {"frames for other ports", KissDrop::OtherPort},
        {"bad escapes", KissDrop::BadEscape},
        {"frames too long", KissDrop::TooLong},
        {"frames too short", KissDrop::TooShort},
        {"bad address fields", KissDrop::BadAddress},
        {"more than 8 digipeaters", KissDrop::TooManyDigis},
        {"connected-mode frames", KissDrop::NotUi},
    };
    std::vector<std::string> lines;
    lines.push_back("KISS frames monitored " + std::to_string(c.lines) + ", sent " +
                    std::to_string(c.sent));
    // Empty frames get a row of their own but stay out of this sum, as they are idle fill.
    uint64_t bad = 0;
    for (const Row& r : kRows)
        if (r.drop != KissDrop::Empty) bad += c[r.drop];
    lines.push_back("dropped " + std::to_string(bad) + ":");
    for (const Row& r : kRows) lines.push_back("  " + std::string(r.label) + " " + std::to_string(c[r.drop]));
    return lines;
}

MonitorResult monitor_line(std::string_view ax, bool show_digis) {
    MonitorResult r;
    const int n = length(ax);
    if (n > static_cast<int>(kMaxAxFrame)) {
        r.drop = KissDrop::TooLong;
        return r;
    }
    if (n < static_cast<int>(kMinAxFrame)) {
        r.drop = KissDrop::TooShort;
        return r;
    }
    // The address field ends at the first address whose last byte has the end bit.
    int addresses = 0;
    bool ended = false;
    // Steps over the seventh byte of each address: columns 7, 14, 21 and so on.
    for (int col = kAddressBytes; col <= n && !ended; col += kAddressBytes) {
        ++addresses;
        ended = (byte_at(ax, col) & kEndBit) != 0;
        if (!ended && addresses == 2 + kMaxDigipeaters) {
            // Reached at the tenth address, column 70, with no end bit. If a whole eleventh would
            // still fit (n of 77 or more) there are too many digipeaters; otherwise the field
            // simply runs out.
            r.drop = col + kAddressBytes <= n ? KissDrop::TooManyDigis : KissDrop::BadAddress;
            return r;
        }
    }
    // An end bit on the very first address leaves addresses at 1, a destination without a source.
    if (!ended || addresses < 2) {
        r.drop = KissDrop::BadAddress;
        return r;
    }
    // Two addresses put the control byte at column 15, the PID at 16 and the information at 17.
    const int control_col = addresses * kAddressBytes + 1;
    if (control_col > n) {
        r.drop = KissDrop::TooShort;
        return r;
    }
    // The poll/final bit is masked out, so 0x13 counts as UI just like 0x03.
    if ((byte_at(ax, control_col) & ~kPollFinal) != kControlUi) {
        r.drop = KissDrop::NotUi;
        return r;
    }
    if (control_col + 1 > n) {  // a UI frame carries a PID
        r.drop = KissDrop::TooShort;
        return r;
    }
    std::string& line = r.line;
    line.reserve(static_cast<size_t>(n) + 16);
    // The frame holds the destination first, but the monitored line starts with the source, hence
    // column 8 before column 1.
    if (!address_text(ax, 8, line)) {
        r.drop = KissDrop::BadAddress;
        line.clear();
        return r;
    }
    line += '>';
    bool calls_ok = address_text(ax, 1, line);
    // Only the last digipeater that has repeated the frame gets the asterisk; the ones before it
    // are implied.
    int last_repeated = 0;
    for (int a = 3; a <= addresses; ++a)
        if (byte_at(ax, a * kAddressBytes) & kRepeatedBit) last_repeated = a;
    for (int a = 3; a <= addresses && calls_ok; ++a) {
        // Each digipeater is checked even when MRPT OFF leaves it out of the line.
        const size_t mark = line.size();
        line += ',';
        calls_ok = address_text(ax, (a - 1) * kAddressBytes + 1, line);
        if (!show_digis) line.resize(mark);
        else if (a == last_repeated) line += '*';
    }
    if (!calls_ok) {
        r.drop = KissDrop::BadAddress;
        line.clear();
        return r;
    }
    line += ':';
    std::string_view info = mid_view(ax, control_col + 2);
    // With no line end in the text, end is npos and the substr below takes everything.
    const size_t end = info.find_first_of("\r\n");
    line += info.substr(0, end);
    return r;
}

// Writes out only after every test has passed, so a false return leaves the caller's address as it
// was. "-9" is refused for its empty call and "QQ1AAA-" for its missing digits.
bool parse_ax_address(std::string_view text, AxAddress& out) {
    const std::string t = ucase(text);
    const int dash = instr(t, "-");
    const std::string call = dash > 0 ? left(t, dash - 1) : t;
    if (length(call) < 1 || length(call) > 6) return false;
    for (char c : call)
        if (!call_char(static_cast<unsigned char>(c))) return false;
    int ssid = 0;
    if (dash > 0) {
        const std::string digits = mid(t, dash + 1);
        if (length(digits) < 1 || length(digits) > 2) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        ssid = static_cast<int>(val(digits));
        if (ssid > 15) return false;
    }
    out.call = call;
    out.ssid = ssid;
    return true;
}

// Callers must test ok before using the rest: a failed parse can return with dest and some
// digipeaters already filled in. A destination alone, such as "CQ", is a complete path.
UnprotoPath parse_unproto(std::string_view text) {
    UnprotoPath p;
    std::vector<std::string> words = words_of(text);
    if (words.empty() || !parse_ax_address(words[0], p.dest)) return p;
    size_t i = 1;
    if (i < words.size()) {
        const std::string via = ucase(words[i]);
        if (via != "VIA" && via != "V") return p;
        ++i;
        if (i == words.size()) return p;  // VIA and nothing after it
    }
    for (; i < words.size(); ++i) {
        AxAddress d;
        if (!parse_ax_address(words[i], d)) return p;
        p.digis.push_back(d);
    }
    if (static_cast<int>(p.digis.size()) > kMaxDigipeaters) return p;
    p.ok = true;
    return p;
}

std::string encode_ui_frame(const AxAddress& source, const UnprotoPath& path,
                            std::string_view info) {
    std::string out;
    out.reserve(kAddressBytes * (2 + path.digis.size()) + 2 + info.size());
    // A command frame in AX.25 2.0 terms: C bit on the destination, not on the source.
    put_address(out, path.dest, kRepeatedBit, false);
    // The end bit must be on exactly one address, the last: the source when there are no
    // digipeaters, otherwise the final digipeater.
    put_address(out, source, 0, path.digis.empty());
    for (size_t i = 0; i < path.digis.size(); ++i)
        put_address(out, path.digis[i], 0, i + 1 == path.digis.size());
    out += static_cast<char>(kControlUi);
    out += static_cast<char>(kPidNoLayer3);
    // With eight digipeaters the longest frame is 70 + 2 + 256 = 328 bytes, within kMaxAxFrame.
    out += left_view(info, static_cast<int>(kMaxInfo));
    return out;
}

std::string kiss_wrap(KissCommand command, std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + 8);
    out += static_cast<char>(kFend);
    // Needs no escaping, since the command values 0 to 4 can never equal FEND or FESC.
    out += static_cast<char>(command);
    for (char ch : payload) {
        const auto b = static_cast<unsigned char>(ch);
        // A payload byte C0 goes out as DB DC and DB as DB DD, so a bare FEND occurs only at the
        // frame's ends.
        if (b == kFend) {
            out += static_cast<char>(kFesc);
            out += static_cast<char>(kTfend);
        } else if (b == kFesc) {
            out += static_cast<char>(kFesc);
            out += static_cast<char>(kTfesc);
        } else {
            out += ch;
        }
    }
    out += static_cast<char>(kFend);
    return out;
}

}  // namespace qeva
