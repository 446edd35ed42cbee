/*
 * Exercises a tone queue driven by a hand-set clock, checking when tones start, which ones are
 * dropped, and what samples come out. The fixture holds the clock in a plain variable that the
 * speaker reads through a callback, so a test sets the time first and then queues or renders.
 * Timing is checked through the log and the queue end, sound by counting nonzero samples and sign
 * changes. The WAV tests build on the same fixture, write the log to a temporary folder and decode
 * the bytes again.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "util/errors.h"

namespace qeva {
namespace {

// Seconds per tick. The tests use about 18.2 ticks to the second, so a length of 18.2 is one
// second and 9.1 is half a second.
constexpr double kTick = 1 / Speaker::kTicksPerSecond;
constexpr int kRate = 22050;

class SpeakerTest : public ::testing::Test {
protected:
    double now = 0;
    // The callback reads the fixture's clock at the time of each call, so assigning to now takes
    // effect at once. The clock is declared first and is therefore initialised before the speaker
    // can ask for it.
    Speaker speaker{[this] { return now; }};

    std::vector<int16_t> render(int count) {
        // The buffer starts out as 123, not 0, so samples that render leaves unwritten show up as
        // sound where silence is expected.
        std::vector<int16_t> out(count, 123);
        speaker.render(out.data(), count, kRate);
        return out;
    }
};

// Counts sign flips between neighbouring samples within [from, to). Pairs containing a zero are
// skipped, so going from silence into a tone adds nothing; a steady tone gives two flips per
// cycle. The end is clamped to the buffer size, which makes the default mean the whole buffer.
int sign_changes(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int n = 0;
    to = std::min(to, s.size());
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i] > 0) != (s[i - 1] > 0) && s[i] != 0 && s[i - 1] != 0) ++n;
    return n;
}

int nonzero(const std::vector<int16_t>& s) {
    int n = 0;
    for (int16_t v : s) n += v != 0;
    return n;
}

TEST_F(SpeakerTest, TonesQueuedTogetherFollowOneAnother) {
    now = 10;
    speaker.sound(200, 3);
    speaker.sound(700, 3);
    speaker.sound(1500, 0.5);
    ASSERT_EQ(speaker.log().size(), 3u);
    EXPECT_DOUBLE_EQ(speaker.log()[0].start, 10);
    EXPECT_DOUBLE_EQ(speaker.log()[1].start, 10 + 3 * kTick);
    EXPECT_DOUBLE_EQ(speaker.log()[2].start, 10 + 6 * kTick);
    EXPECT_EQ(speaker.log()[2].hz, 1500);
    EXPECT_EQ(speaker.log()[2].ticks, 0.5);
    EXPECT_DOUBLE_EQ(speaker.busy_until(), 10 + 6.5 * kTick);
}

TEST_F(SpeakerTest, ToneQueuedWhileBusyWaitsAndAfterTheQueueRanDryStartsNow) {
    speaker.sound(800, 18.2);  // 0 .. 1 s
    now = 0.4;
    // At 0.4 s the first tone still has 0.6 s to run, so this one starts at 1 and not at the
    // current time.
    speaker.sound(400, 1);     // still busy: waits for the end of the first
    EXPECT_DOUBLE_EQ(speaker.log()[1].start, 1);
    now = 30;
    speaker.sound(1000, 1);    // queue long empty
    EXPECT_DOUBLE_EQ(speaker.log()[2].start, 30);
}

TEST_F(SpeakerTest, RestDelaysTheNextToneAndIsNotLogged) {
    speaker.sound(800, 1);
    speaker.rest(2);
    speaker.sound(400, 1);
    ASSERT_EQ(speaker.log().size(), 2u);
    // One tick of tone plus two of rest put the second tone at tick 3, although the log has no
    // entry for the rest.
    EXPECT_DOUBLE_EQ(speaker.log()[1].start, 3 * kTick);
    EXPECT_DOUBLE_EQ(speaker.busy_until(), 4 * kTick);
}

TEST_F(SpeakerTest, EmptyLengthsQueueNothing) {
    speaker.sound(800, 0);
    speaker.sound(800, -3);
    speaker.rest(0);
    EXPECT_TRUE(speaker.log().empty());
    EXPECT_EQ(speaker.queued(), 0);
    EXPECT_EQ(speaker.busy_until(), 0);
}

TEST(Speaker, WithoutLogStillQueues) {
    double now = 0;
    Speaker s([&] { return now; }, false);
    s.sound(800, 1);
    EXPECT_TRUE(s.log().empty());
    EXPECT_EQ(s.queued(), 1);
}

// Nothing calls render here, so sound itself has to discard tones that are already over. Each
// lasts about 0.055 s and the clock moves a full second between them.
TEST(Speaker, QueueDoesNotGrowWhenNothingPlaysIt) {
    double now = 0;
    Speaker s([&] { return now; }, false);
    for (int i = 0; i < 1000; ++i) {
        s.sound(800, 1);
        now += 1;
    }
    EXPECT_LE(s.queued(), 3);
}

// A flood of packets (a thousand new heard texts a second, each a 3-tick beep) must neither
// grow the queue without end nor keep the speaker beeping long after the flood.
TEST(Speaker, TonesFarAheadAreDropped) {
    double now = 0;
    Speaker s([&] { return now; });
    // The loop covers 100 simulated seconds. Tones of about 0.165 s fill that time with roughly
    // 607, so a log limit of 700 leaves room for those queued ahead but not for the 100000
    // requested.
    for (int i = 0; i < 100000; ++i) {
        s.sound(1200, 3);
        now += 0.001;
    }
    // A tone accepted just inside the limit may still run past it by its own length, hence the
    // extra three ticks.
    EXPECT_LE(s.busy_until(), now + Speaker::kMaxAhead + 3 * kTick);
    EXPECT_LE(s.queued(), static_cast<int>((1 + Speaker::kMaxAhead) / (3 * kTick)) + 2);
    EXPECT_LE(s.log().size(), 700u) << "dropped tones are not logged either";
    now += 60;
    s.sound(800, 1);
    EXPECT_DOUBLE_EQ(s.log().back().start, now) << "after the flood a tone plays at once";
}

// The lower edge, 37 Hz, is included. The upper edge is half the sample rate, 22050 / 2 = 11025,
// and is excluded, so 11024 is the highest audible value tried.
TEST(Speaker, AudibleRange) {
    struct Case {
        double hz;
        bool audible;
    } cases[] = {{0, false},     {36.9, false},   {37, true},       {800, true},
                 {3000, true},   {11024, true},   {11025, false},   {20000, false},
                 {32767, false}, {40000, false},  {-800, false}};
    for (const auto& c : cases) EXPECT_EQ(Speaker::audible(c.hz, kRate), c.audible) << c.hz;
}

TEST_F(SpeakerTest, RenderPlaysTheDueToneOnceThenSilence) {
    speaker.sound(1000, 18.2);  // one second
    EXPECT_EQ(speaker.queued(), 1);
    auto first = render(kRate);
    EXPECT_EQ(speaker.queued(), 0);
    EXPECT_EQ(nonzero(first), kRate);
    // 1000 cycles with two flips each make 2000; the tolerance covers where the wave begins and
    // ends.
    EXPECT_NEAR(sign_changes(first), 2000, 2);
    now = 1;
    auto second = render(kRate);
    EXPECT_EQ(nonzero(second), 0) << "a consumed tone is not replayed";
}

TEST_F(SpeakerTest, RenderWaitsForAToneThatIsNotDueYet) {
    speaker.rest(9.1);          // 0 .. 0.5 s
    speaker.sound(1000, 9.1);   // 0.5 .. 1 s
    auto out = render(kRate);
    size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    // Half a second of rest is 11025 samples of silence before the first nonzero one.
    EXPECT_NEAR(static_cast<double>(first), kRate / 2.0, 2);
    EXPECT_NEAR(nonzero(out), kRate / 2.0, 2);
}

TEST_F(SpeakerTest, RenderAcrossCallsKeepsTheWaveContinuous) {
    speaker.sound(1000, 18.2);
    std::vector<int16_t> all;
    // 50 blocks of 441 samples make 22050, one second. The clock stays at 0 throughout, so the
    // playback position has to advance by the samples delivered.
    for (int i = 0; i < 50; ++i) {
        auto part = render(441);
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_NEAR(sign_changes(all), 2000, 2);
}

TEST_F(SpeakerTest, InaudibleTonesAreSilentButTakeTheirTime) {
    speaker.sound(20000, 9.1);  // the Morse sender's silence
    speaker.sound(30, 9.1);
    speaker.sound(32767, 9.1);
    speaker.sound(1000, 9.1);   // 1.5 .. 2 s
    auto out = render(2 * kRate);
    // Three silent half seconds take 33075 samples; the last two are left out to allow for
    // rounding at the start of the audible tone.
    EXPECT_EQ(nonzero(std::vector<int16_t>(out.begin(), out.begin() + 3 * kRate / 2 - 2)), 0);
    EXPECT_NEAR(nonzero(out), kRate / 2.0, 3);
}

TEST_F(SpeakerTest, ShortBeepQueuedJustBehindThePlaybackPositionPlaysInFull) {
    render(kRate / 10);         // the device has played 0.1 s ahead of the clock
    speaker.sound(1000, 1);     // due at 0, one tick
    auto out = render(kRate / 10);
    // One tick is about 1211 samples. The beep was due 0.1 s behind the playback position, longer
    // than it lasts, so it must be shifted to the present instead of being cut.
    EXPECT_NEAR(nonzero(out), kRate / Speaker::kTicksPerSecond, 1);
}

TEST_F(SpeakerTest, LongOverdueTonesAreDropped) {
    speaker.sound(1000, 1);
    // The tone ended at about 0.055 s, so at 5 s it is removed unplayed and does not delay the
    // next one.
    now = 5;                    // the device started late
    auto out = render(kRate / 10);
    EXPECT_EQ(nonzero(out), 0);
    EXPECT_EQ(speaker.queued(), 0);
    speaker.sound(1000, 1);     // due now: plays at once
    EXPECT_GT(nonzero(render(kRate / 10)), 0);
}

// Reads four bytes, lowest first; 22 56 00 00 in hex gives 22050. The casts to uint8_t stop sign
// extension of char, and the top byte is widened before its shift so that it cannot overflow int.
// The caller must ensure that at + 3 lies inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

class SpeakerWavTest : public SpeakerTest {
protected:
    // The test name in the folder name keeps tests of one run apart, since TearDown deletes the
    // whole folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("qeva_speaker_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SpeakerWavTest, RendersTheLogAtItsTimes) {
    now = 0.5;
    speaker.sound(1000, 18.2);  // 0.5 .. 1.5 s
    speaker.rest(9.1);          // 1.5 .. 2 s
    speaker.sound(20000, 9.1);  // 2 .. 2.5 s, silent
    const auto path = dir / "tones.wav";
    speaker.write_wav(path.string());
    const std::string b = read(path);
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(b, 20), 1);       // PCM
    EXPECT_EQ(le16(b, 22), 1);       // mono
    EXPECT_EQ(le32(b, 24), 22050u);
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    const uint32_t data = le32(b, 40);
    // The file begins at clock time 0, not at the first tone, and the silent tone at the end still
    // counts: 2.5 s make 55125 samples or 110250 bytes.
    EXPECT_EQ(data, 2u * static_cast<uint32_t>(2.5 * kRate));
    ASSERT_EQ(b.size(), 44u + data);

    std::vector<int16_t> s(data / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(le16(b, 44 + 2 * i));
    // Integer division gives 22 samples, so 100 of these come to 2200 samples, just under 0.1 s.
    const size_t ms = kRate / 1000;
    EXPECT_EQ(nonzero(std::vector<int16_t>(s.begin(), s.begin() + kRate / 2)), 0);
    // A 1000 Hz square wave changes sign about twice per millisecond.
    EXPECT_NEAR(sign_changes(s, kRate / 2, kRate / 2 + 100 * ms), 200, 2);
    EXPECT_NEAR(sign_changes(s, kRate / 2, 3 * kRate / 2), 2000, 2);
    EXPECT_EQ(nonzero(std::vector<int16_t>(s.begin() + 3 * kRate / 2 + 1, s.end())), 0);
    // No file with the .tmp suffix may remain once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST_F(SpeakerWavTest, EmptyLogGivesAnEmptyWav) {
    const auto path = dir / "none.wav";
    speaker.write_wav(path.string());
    const std::string b = read(path);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(le32(b, 40), 0u);
}

TEST_F(SpeakerWavTest, UnwritablePathThrowsDeviceError) {
    speaker.sound(800, 1);
    try {
        // The parent folder does not exist, so the file cannot be created.
        speaker.write_wav((dir / "missing" / "x.wav").string());
        FAIL() << "no error";
    } catch (const QevaError& e) {
        EXPECT_EQ(e.code(), ErrorCode::DeviceIO);
    }
}

}  // namespace
}  // namespace qeva
