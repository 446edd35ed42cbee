// The PC speaker: a queue of tones (frequency in Hz, length in ticks of 1/18.2 s) that play one
// after another in the background. Queuing never blocks. The SDL audio callback consumes the
// queue; the log keeps every tone with its start time for tests and the "dump tones" command.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qeva {

class Clock;

struct Tone {
    double start;   // seconds since the program started
    double hz;
    double ticks;
};

class Speaker {
public:
    static constexpr double kTicksPerSecond = 18.2;
    // elapsed() gives seconds since the program started (monotonic).
    explicit Speaker(std::function<double()> elapsed);
    void sound(double hz, double ticks);
    // A silent pause of the given ticks in the queue (BASIC's SOUND 32767).
    void rest(double ticks);
    const std::vector<Tone>& log() const { return log_; }
    // Renders the log to a 16-bit mono WAV file (square waves, silence between tones).
    void write_wav(const std::string& path, int rate = 22050) const;
    // Audio callback side: fills samples with the current square wave (thread-safe).
    void render(int16_t* out, int count, int rate);

private:
    std::function<double()> elapsed_;
    std::vector<Tone> log_;
    double queue_end_ = 0;
    std::mutex mu_;
    double play_phase_ = 0;
    double play_pos_ = 0;  // seconds of audio rendered so far
};

}  // namespace qeva
