#include "platform/sdl_audio.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/speaker.h"

namespace qeva {

namespace {

// The sound libraries below SDL print their own complaints on standard error when a machine has
// no sound card (a dozen lines of "ALSA lib ..."); while the device is looked for they go
// nowhere, and the program says in one line what became of the sound.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudio::SdlAudio(Speaker& speaker) : speaker_(speaker) {
    open_device();
    if (device_ == 0) {
        if (error_.empty()) error_ = "no audio device";
        std::fprintf(stderr, "qeva: no sound (%s); running silently\n", error_.c_str());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::open_device() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
    } else {
        audio_ = true;
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;  // about 23 ms: short beeps start promptly
        want.callback = &SdlAudio::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) error_ = SDL_GetError();
    }
}

SdlAudio::~SdlAudio() {
    // Closing waits for a running callback, so the speaker is not touched afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->speaker_.render(reinterpret_cast<int16_t*>(stream), bytes / 2, kRate);
}

}  // namespace qeva
