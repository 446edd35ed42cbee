// Builds AX.25 frames and KISS bytes by hand for the KISS tests, independently of the encoder
// under test: addresses as "CALL-N" with "*" for the has-been-repeated bit.
#pragma once
#include <string>
#include <vector>

namespace qeva::test {

inline std::string ax_address(const std::string& text, bool last, bool c_bit = false) {
    std::string call = text;
    bool repeated = false;
    if (!call.empty() && call.back() == '*') {
        repeated = true;
        call.pop_back();
    }
    int ssid = 0;
    const size_t dash = call.find('-');
    if (dash != std::string::npos) {
        ssid = std::stoi(call.substr(dash + 1));
        call = call.substr(0, dash);
    }
    call.resize(6, ' ');
    std::string out;
    for (char c : call) out += static_cast<char>(static_cast<unsigned char>(c) << 1);
    out += static_cast<char>(((repeated || c_bit) ? 0x80 : 0) | 0x60 | (ssid << 1) | (last ? 1 : 0));
    return out;
}

// dest, source, digipeaters..., then control, PID and info.
inline std::string ax_frame(const std::string& dest, const std::string& source,
                            const std::vector<std::string>& digis, const std::string& info,
                            unsigned char control = 0x03, int pid = 0xF0) {
    std::string out = ax_address(dest, false, true) + ax_address(source, digis.empty());
    for (size_t i = 0; i < digis.size(); ++i) out += ax_address(digis[i], i + 1 == digis.size());
    out += static_cast<char>(control);
    if (pid >= 0) out += static_cast<char>(pid);
    return out + info;
}

// FEND, command byte, payload escaped, FEND.
inline std::string kiss_bytes(const std::string& payload, unsigned char command = 0x00) {
    std::string out = "\xC0";
    out += static_cast<char>(command);
    for (char c : payload) {
        if (c == '\xC0') out += "\xDB\xDC";
        else if (c == '\xDB') out += "\xDB\xDD";
        else out += c;
    }
    return out + "\xC0";
}

inline std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace qeva::test
