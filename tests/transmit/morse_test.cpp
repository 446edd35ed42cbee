// The Morse sender: exact tone sequences, the speed floor, skipped characters, and a rendered
// announcement that a real Morse decoder reads back.
#include "transmit/morse.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/station.h"
#include "support/fake_platform.h"
#include "support/multimon.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// One entry of the speaker log: frequency and length in clock ticks. The comparison is exact, so
// expected values must be the very numbers the sender queues.
struct Element {
    double hz;
    double ticks;
    bool operator==(const Element&) const = default;
};

// Lets a failed comparison print its elements as readable pairs.
std::ostream& operator<<(std::ostream& os, const Element& e) {
    return os << "{" << e.hz << "," << e.ticks << "}";
}

class Morse : public testing::Test {
protected:
    FakePlatform fake{"qeva-morse"};
    Station st;

    void SetUp() override { st.tables.stations[0] = pad("QQ0OWN", 80); }

    // Silences are in the log too, as entries of their own, so the result gives the full timing
    // and not just the audible tones.
    std::vector<Element> sent() {
        std::vector<Element> out;
        for (const Tone& t : fake.speaker.log()) out.push_back({t.hz, t.ticks});
        return out;
    }
};

// T is the audible tone and S the frequency queued for silence, so a gap is a tone too high to
// hear.
constexpr double T = 800, S = 20000;

// At this speed a unit is one tick. The dot and the dash, 1 and 3 units, are each followed by a
// silence of 1, and the letter ends with 3 more.
TEST_F(Morse, LetterAAtFifteenWordsPerMinute) {
    send_morse(st, fake.pf, "a");
    EXPECT_EQ(sent(), (std::vector<Element>{{T, 1}, {S, 1}, {T, 3}, {S, 1}, {S, 3}}));
    EXPECT_EQ(st.loop.activity, "Inside CW");
    EXPECT_NE(fake.screen.text_row(0, 1).find("Paused - Sending CW"), std::string::npos);
}

// The raised speed is written back to the settings. At 5 words per minute a unit is 3 ticks, three
// times that at 15, so the dot and its gap take 3 each and the letter gap 9.
TEST_F(Morse, SpeedBelowFiveIsRaisedAndKept) {
    st.settings.morse_wpm = 2;
    send_morse(st, fake.pf, "E");
    EXPECT_FLOAT_EQ(st.settings.morse_wpm, 5);
    EXPECT_EQ(sent(), (std::vector<Element>{{T, 3}, {S, 3}, {S, 9}}));
}

TEST_F(Morse, BlankIsFifteenUnitsAndUnknownCharactersAreSkipped) {
    send_morse(st, fake.pf, "e# e*");
    // E, the blank (three 3-unit silences each followed by 1, then 3), E; nothing for # and *.
    EXPECT_EQ(sent(), (std::vector<Element>{{T, 1}, {S, 1}, {S, 3},
                                            {S, 3}, {S, 1}, {S, 3}, {S, 1}, {S, 3}, {S, 1}, {S, 3},
                                            {T, 1}, {S, 1}, {S, 3}}));
    double gap = 0;
    // Entries 3 to 9 belong to the blank: 3 + 1 + 3 + 1 + 3 + 1 + 3 = 15.
    for (size_t i = 3; i < 10; ++i) gap += sent()[i].ticks;
    EXPECT_EQ(gap + 3, 18);  // the blank's 15 units plus the 3 after E (4 with the symbol gap)
}

TEST_F(Morse, AbCSendsAThenBThenAWordGapThenC) {
    send_morse(st, fake.pf, "ab c");
    std::vector<Element> want;
    // Builds the expected elements of one character from its code. A blank in the code lasts as
    // long as a dash but is silent, so the word gap can be written as a code of three blanks.
    auto ch = [&](const std::string& code) {
        for (char c : code) {
            want.push_back({c == ' ' ? S : T, c == '-' || c == ' ' ? 3.0 : 1.0});
            want.push_back({S, 1});
        }
        want.push_back({S, 3});
    };
    ch(".-");
    ch("-...");
    ch("   ");
    ch("-.-.");
    EXPECT_EQ(sent(), want);
}

TEST_F(Morse, TableCoversPunctuationAndDigits) {
    EXPECT_EQ(morse_code('.'), ".-.-.-");
    EXPECT_EQ(morse_code(','), "--..--");
    EXPECT_EQ(morse_code('='), "-...-");
    EXPECT_EQ(morse_code('/'), "-..-.");
    EXPECT_EQ(morse_code('1'), ".----");
    EXPECT_EQ(morse_code('0'), "-----");
    EXPECT_EQ(morse_code('?'), "..--..");
    EXPECT_EQ(morse_code('#'), "");
}

// The clock must not move while the text is queued; the playing time shows up in busy_until
// instead, more than 5 s ahead.
TEST_F(Morse, SendingOnlyQueuesTones) {
    const double before = fake.clock.elapsed();
    send_morse(st, fake.pf, "test de QQ0OWN");
    EXPECT_EQ(fake.clock.elapsed(), before);
    EXPECT_GT(fake.speaker.busy_until(), before + 5);
}

TEST_F(Morse, TestAnnouncementDecodesWithMultimon) {
    // The decoder is an outside program, so the test is skipped where it is not installed.
    if (!have_multimon()) GTEST_SKIP() << "multimon-ng is not installed (scripts/setup adds it)";
    // The call is trimmed because its padding would be sent as word gaps.
    send_morse(st, fake.pf, "test de " + rtrim(left(st.tables.stations[0], 9)));
    const std::string text = decode_morse(fake.speaker, fake.dir.string());
    EXPECT_NE(text.find("TEST DE QQ0OWN"), std::string::npos) << text;
}

}  // namespace
}  // namespace qeva::test
