// The speaker's sound output: an SDL audio device whose callback plays the Speaker's queue as a
// square wave. Without a usable device the program runs on silently.
#pragma once
#include <cstdint>
#include <string>

namespace qeva {

class Speaker;

class SdlAudio {
public:
    static constexpr int kRate = 22050;

    // Opens the default device (22050 Hz, mono, signed 16-bit) and starts playing. On failure
    // says so once on stderr and stays silent. The speaker must outlive this object.
    explicit SdlAudio(Speaker& speaker);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool active() const { return device_ != 0; }
    // Why the device could not be opened ("" when active).
    const std::string& error() const { return error_; }

private:
    static void callback(void* self, uint8_t* stream, int bytes);
    void open_device();

    Speaker& speaker_;
    uint32_t device_ = 0;
    bool audio_ = false;  // the audio subsystem was started by this object
    std::string error_;
};

}  // namespace qeva
