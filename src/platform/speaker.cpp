/*
 * Turns queued tones into square-wave samples, live for an audio callback or from the log into a
 * WAV file. queue() gives each accepted tone an absolute start time and appends it to pending_,
 * and to log_ where asked. render() takes tones from pending_ one at a time and carries an
 * unfinished one over to the next buffer. The mutex covers the state those two share. write_wav()
 * works from log_ alone, so tones already played or pruned are still in the file.
 */
#include "platform/speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "util/errors.h"

namespace qeva {

namespace {

// render() keeps its playback position within this much of the program's clock: it falls
// behind when the device starts late or stalls, and runs ahead when the device clock is fast.
constexpr double kMaxLag = 0.25, kMaxLead = 0.5;
// A tone that ended this long before the playback position is dropped unplayed; one that is
// less late is played in full, late, so that the device latency never clips a short beep.
constexpr double kStale = 0.5;
// Tones this old are dropped from the queue when nothing renders it (no audio device).
constexpr double kPruneAge = 1.0;

// One period of a square wave, starting high.
struct SquareWave {
    // Both are fractions of a period: step is hz / rate. A step of 0.25 gives two high samples,
    // then two low ones.
    double phase = 0, step = 0;
    int16_t next() {
        int16_t v = phase < 0.5 ? Speaker::kAmplitude : static_cast<int16_t>(-Speaker::kAmplitude);
        phase += step;
        if (phase >= 1) phase -= std::floor(phase);
        return v;
    }
};

void put_le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string wav_header(uint32_t data_bytes, int rate) {
    std::string h;
    h += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
    // samples.
    put_le(h, 36 + data_bytes, 4);
    h += "WAVEfmt ";
    put_le(h, 16, 4);                           // fmt chunk size
    put_le(h, 1, 2);                            // PCM
    put_le(h, 1, 2);                            // mono
    put_le(h, static_cast<uint32_t>(rate), 4);
    put_le(h, static_cast<uint32_t>(rate) * 2, 4);  // bytes per second
    put_le(h, 2, 2);                            // block align
    put_le(h, 16, 2);                           // bits per sample
    h += "data";
    put_le(h, data_bytes, 4);
    return h;
}

// Streams 16-bit little-endian samples to a file in chunks.
class SampleWriter {
public:
    explicit SampleWriter(std::ofstream& out) : out_(out) {}
    void put(int16_t s) {
        auto u = static_cast<uint16_t>(s);
        buf_.push_back(static_cast<char>(u & 0xFF));
        buf_.push_back(static_cast<char>(u >> 8));
        // Whatever is below 64 KiB stays in buf_, so the user must call flush() after the last
        // sample.
        if (buf_.size() >= 65536) flush();
    }
    void flush() {
        out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        buf_.clear();
    }

private:
    std::ofstream& out_;
    std::string buf_;
};

}  // namespace

double Tone::seconds() const { return ticks / Speaker::kTicksPerSecond; }

Speaker::Speaker(std::function<double()> elapsed, bool keep_log)
    : elapsed_(std::move(elapsed)), keep_log_(keep_log) {}

bool Speaker::audible(double hz, int rate) {
    // At 22050 samples a second the upper limit is 11025 Hz, itself excluded. An inaudible tone
    // still takes its time, as silence.
    return hz >= 37 && hz < 32767 && hz < rate / 2.0;
}

void Speaker::sound(double hz, double ticks) { queue(hz, ticks, true, kMaxAhead); }
void Speaker::sound_message(double hz, double ticks) { queue(hz, ticks, true, kMaxMessageAhead); }

void Speaker::rest(double ticks) { queue(32767, ticks, false, kMaxAhead); }

void Speaker::queue(double hz, double ticks, bool logged, double max_ahead) {
    // Written as !(ticks > 0) so that NaN is refused too; an infinite length would push queue_end_
    // out of reach for good.
    if (!(ticks > 0) || !std::isfinite(ticks)) return;
    double now = elapsed_();
    Tone t{0, hz, ticks};
    {
        std::lock_guard lock(mu_);
        // With the queue ending at 2.0 s and now at 1.5 s, a tone of 18.2 ticks starts at 2.0 and
        // moves queue_end_ to 3.0.
        t.start = std::max(now, queue_end_);
        // Leaves before queue_end_ is changed, so a refused tone takes up no time in the queue.
        if (t.start > now + max_ahead) return;
        queue_end_ = t.end();
        while (!pending_.empty() && pending_.front().end() < now - kPruneAge) pending_.pop_front();
        pending_.push_back(t);
    }
    // render() does not touch log_, so this append needs no lock.
    if (logged && keep_log_) log_.push_back(t);
}

double Speaker::busy_until() const {
    std::lock_guard lock(mu_);
    return queue_end_;
}

int Speaker::queued() const {
    std::lock_guard lock(mu_);
    return static_cast<int>(pending_.size());
}

void Speaker::render(int16_t* out, int count, int rate) {
    if (count <= 0) return;
    if (rate <= 0) {
        std::fill(out, out + count, int16_t{0});
        return;
    }
    double now = elapsed_();
    std::lock_guard lock(mu_);
    // At 10 s on the clock, a position from 9.75 to 10.5 is kept and anything outside jumps to 10.
    // A tone in progress is not cut by the jump, because current_left_ counts samples, not time.
    if (play_pos_ < now - kMaxLag || play_pos_ > now + kMaxLead) play_pos_ = now;
    int i = 0;
    while (i < count) {
        if (!playing_) {
            while (!pending_.empty() && pending_.front().end() < play_pos_ - kStale)
                pending_.pop_front();
            if (pending_.empty()) {
                std::fill(out + i, out + count, int16_t{0});
                play_pos_ += static_cast<double>(count - i) / rate;
                return;
            }
            const Tone& next = pending_.front();
            if (next.start > play_pos_) {
                // Rounded up so that the tone does not start early and the gap is at least one
                // sample, which keeps the loop moving. The minimum is taken before the cast to
                // int, as a long gap may not fit one.
                double gap = std::ceil((next.start - play_pos_) * rate);
                int n = static_cast<int>(std::min<double>(gap, count - i));
                std::fill(out + i, out + i + n, int16_t{0});
                i += n;
                play_pos_ += static_cast<double>(n) / rate;
                continue;
            }
            current_ = next;
            pending_.pop_front();
            playing_ = true;
            // 18.2 ticks at 22050 samples a second make 22050 samples; a very short tone still
            // gets one.
            current_left_ = std::max<int64_t>(1, std::llround(current_.seconds() * rate));
            play_phase_ = 0;
        }
        int n = static_cast<int>(std::min<int64_t>(current_left_, count - i));
        if (audible(current_.hz, rate)) {
            // The wave resumes at the phase where the last buffer stopped, so there is no jump in
            // the sound at the boundary.
            SquareWave w{play_phase_, current_.hz / rate};
            for (int k = 0; k < n; ++k) out[i + k] = w.next();
            play_phase_ = w.phase;
        } else {
            std::fill(out + i, out + i + n, int16_t{0});
        }
        i += n;
        current_left_ -= n;
        play_pos_ += static_cast<double>(n) / rate;
        // The loop then takes the next tone within the same buffer, so tones that follow each
        // other directly have no gap.
        if (current_left_ == 0) playing_ = false;
    }
}

void Speaker::write_wav(const std::string& path, int rate) const {
    if (rate <= 0) raise(ErrorCode::IllegalFunctionCall, "bad sample rate");
    int64_t total = 0;
    for (const Tone& t : log_) total = std::max<int64_t>(total, std::llround(t.end() * rate));
    // Each sample is 2 bytes, and the header's 32-bit RIFF size must hold the data plus 36.
    if (total * 2 > 0xFFFFFFFFll - 36)
        raise(ErrorCode::DeviceIO, path + ": too long for a WAV file");

    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) raise(ErrorCode::DeviceIO, tmp);
        out << wav_header(static_cast<uint32_t>(total * 2), rate);
        SampleWriter w(out);
        int64_t pos = 0;
        for (const Tone& t : log_) {
            // Start and end are rounded from absolute times, not added-up lengths, so rounding
            // errors do not build up over a long log. Clamping to pos keeps the output moving
            // forward only.
            int64_t s0 = std::clamp<int64_t>(std::llround(t.start * rate), pos, total);
            int64_t s1 = std::clamp<int64_t>(std::llround(t.end() * rate), s0, total);
            // Rests are not logged; they show up here as the distance between two tones and become
            // zeros.
            for (; pos < s0; ++pos) w.put(0);
            SquareWave wave{0, t.hz / rate};
            bool on = audible(t.hz, rate);
            for (; pos < s1; ++pos) w.put(on ? wave.next() : int16_t{0});
        }
        for (; pos < total; ++pos) w.put(0);
        w.flush();
        out.close();
        // A failed write leaves the stream in its error state, so this one check after close()
        // covers the header, the samples and the final flush.
        if (!out) {
            std::remove(tmp.c_str());
            raise(ErrorCode::DeviceIO, path);
        }
    }
    // The temporary file lies beside the target, so the rename swaps it in as one step and a
    // failure leaves the old file as it was.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        raise(ErrorCode::DeviceIO, path);
    }
}

}  // namespace qeva
