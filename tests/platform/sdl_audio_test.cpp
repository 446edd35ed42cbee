/*
 * Runs SdlAudio against a Speaker with the sound device chosen through SDL's environment variable.
 * With the dummy driver the queued tones must drain by themselves; with a driver that cannot open,
 * the program must go on, say so once on standard error and still log its sounds. The variable has
 * to be set before SdlAudio is constructed, and the Speaker has to outlive it.
 */
#include "platform/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <string>
#include <thread>

#include "platform/env_guard.h"
#include "platform/speaker.h"

namespace qeva {
namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TEST(SdlAudio, CallbackConsumesTheSpeakerQueue) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    const auto t0 = std::chrono::steady_clock::now();
    // The clock is passed in as a function, here real time, since the device callback runs on real
    // time too.
    Speaker speaker([t0] { return seconds_since(t0); }, false);
    SdlAudio audio(speaker);
    ASSERT_TRUE(audio.active()) << audio.error();
    speaker.sound(1000, 2);
    speaker.sound(800, 2);
    EXPECT_EQ(speaker.queued(), 2) << "queuing does not wait for the device";
    // Waits at most 300 * 10 ms = 3 s and stops as soon as the queue is empty.
    for (int i = 0; i < 300 && speaker.queued() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(speaker.queued(), 0);
}

TEST(SdlAudio, WithoutADeviceTheProgramRunsSilently) {
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    double now = 0;
    Speaker speaker([&] { return now; });
    ::testing::internal::CaptureStderr();
    {
        // The inner block destroys the audio object while standard error is still captured, so
        // output from its shutdown counts too.
        SdlAudio audio(speaker);
        EXPECT_FALSE(audio.active());
        EXPECT_FALSE(audio.error().empty());
        speaker.sound(1000, 1);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no sound"), std::string::npos) << err;
    // First and last position being equal means the text occurs exactly once.
    EXPECT_EQ(err.find("no sound"), err.rfind("no sound")) << "said once";
    EXPECT_EQ(speaker.log().size(), 1u);
}

// On a machine without a sound card the sound library's own complaints do not reach the
// operator: the program's one line is all standard error gets.
TEST(SdlAudio, NoSoundCardIsOneLine) {
    EnvGuard driver("SDL_AUDIODRIVER", "alsa");
    Speaker speaker([] { return 0.0; });
    ::testing::internal::CaptureStderr();
    // Copied out because the audio object is gone by the time the result is needed.
    bool active = false;
    {
        SdlAudio audio(speaker);
        active = audio.active();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Comes after the capture has been ended, so skipping leaves standard error restored.
    if (active) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Searching backwards from position 0 can match only at the start of the text.
    EXPECT_EQ(err.rfind("qeva: no sound", 0), 0u) << err;
}

}  // namespace
}  // namespace qeva
