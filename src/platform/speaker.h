// The PC speaker: a queue of tones (frequency in Hz, length in ticks of 1/18.2 s) that play one
// after another in the background. Queuing never blocks. The SDL audio callback consumes the
// queue; the log keeps every tone with its start time for tests and the "dump tones" command.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace qeva {

struct Tone {
    double start;   // seconds since the program started
    double hz;
    double ticks;
    double seconds() const;
    double end() const { return start + seconds(); }
};

class Speaker {
public:
    static constexpr double kTicksPerSecond = 18.2;
    static constexpr int16_t kAmplitude = 6000;
    static constexpr double kMaxAhead = 5.0;
    // A Morse announcement is one message that must sound whole: it may queue this far ahead.
    static constexpr double kMaxMessageAhead = 180.0;

    // elapsed() gives seconds since the program started (monotonic). When render() runs on an
    // audio thread, elapsed() is called from that thread too, so it must be thread-safe there.
    // keep_log = false keeps no log (a long real run would otherwise grow it without end).
    explicit Speaker(std::function<double()> elapsed, bool keep_log = true);

    // Queues a tone; it starts when the previous queued tone ends, or now when the queue has run
    // dry. A length of 0 ticks or less queues nothing, and so does a tone that would start more
    // than kMaxAhead seconds from now: beeps for a flood of packets are dropped, not played
    // minutes late (and the queue stays small).
    void sound(double hz, double ticks);
    // The same for the elements of one long message (Morse), bounded by kMaxMessageAhead.
    void sound_message(double hz, double ticks);
    // A silent pause of the given ticks in the queue (BASIC's SOUND 32767). Not logged.
    void rest(double ticks);
    const std::vector<Tone>& log() const { return log_; }
    // Seconds since start when the last queued tone or rest ends (callers that must wait for the
    // queue to play out sleep until then).
    double busy_until() const;
    // Tones queued and not yet taken by render().
    int queued() const;

    // Renders the log to a 16-bit mono WAV file (square waves, silence between tones), replacing
    // the file only once it is complete. Throws QevaError DeviceIO when it cannot be written.
    void write_wav(const std::string& path, int rate = 22050) const;
    // Audio callback side: fills samples with the current square wave (thread-safe).
    void render(int16_t* out, int count, int rate);

    // Whether a frequency makes a sound: BASIC's SOUND range is 37..32767 Hz with 32767 a rest,
    // and a square wave at or above half the sample rate would alias into an audible tone.
    static bool audible(double hz, int rate);

private:
    void queue(double hz, double ticks, bool logged, double max_ahead);

    std::function<double()> elapsed_;
    bool keep_log_;
    std::vector<Tone> log_;
    mutable std::mutex mu_;
    // Guarded by mu_:
    double queue_end_ = 0;
    std::deque<Tone> pending_;   // tones for render(), oldest first
    bool playing_ = false;       // render() is inside current_
    Tone current_{};
    int64_t current_left_ = 0;   // samples of current_ still to play
    double play_phase_ = 0;      // 0..1 through one square-wave period
    double play_pos_ = 0;        // seconds since start of the next sample render() writes
};

}  // namespace qeva
