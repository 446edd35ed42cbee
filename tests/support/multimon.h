// Decodes the tone log with multimon-ng's Morse decoder, for tests that check what an
// announcement sounds like. Tests skip when multimon-ng is not installed (scripts/setup adds it).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/speaker.h"
#include "support/command_output.h"

namespace qeva::test {

inline bool have_multimon() { return std::system("command -v multimon-ng >/dev/null 2>&1") == 0; }

// The text multimon-ng reads from the log rendered at 22050 Hz (raw samples after the WAV
// header, then a second of silence so the decoder finishes the last word).
inline std::string decode_morse(const Speaker& speaker, const std::string& dir) {
    const std::string wav = dir + "/cw.wav", raw = dir + "/cw.raw";
    speaker.write_wav(wav, 22050);
    {
        std::ifstream in(wav, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        std::ofstream out(raw, std::ios::binary);
        out << all.str().substr(44) << std::string(22050 * 2, '\0');
    }
    return command_output("multimon-ng -q -t raw -a MORSE_CW " + raw + " 2>/dev/null");
}

}  // namespace qeva::test
