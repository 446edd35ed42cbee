/*
 * Feeds whole packets through the decoder and checks which kind each is taken for. The traces are
 * the heard entry with its text, the pending.store flag, the tones played and the disposition. A
 * packet claimed by an early branch leaves no heard entry, while one passed on to the message or
 * GGA decoder leaves the sender with the text NEW.
 */
#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

class Classify : public DecodeTest {};

TEST_F(Classify, QueriesGoNoFurther) {
    for (const char* f : {"?QEVA?", "?qeva?", "?WX?"}) {
        receive(kHeader + f);
        EXPECT_EQ(heard_index("QQ2BBB"), -1) << f;
        EXPECT_FALSE(st.tables.pending.store) << f;
    }
}

TEST_F(Classify, PingSoundsOnceIn15Seconds) {
    receive(kHeader + "Ping! are you there");
    EXPECT_EQ(tones(3000), 1);
    EXPECT_EQ(heard_index("QQ2BBB"), -1);  // the alert takes the packet
    // The 15 seconds run from the last alert that sounded. At 10 seconds the ping is silent and
    // treated as text; at 16 it sounds again, though the silent one was just 6 seconds before.
    fake.clock.advance(10);
    receive(kHeader + "Ping! are you there");
    EXPECT_EQ(tones(3000), 1);
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 Ping! are you there");
    fake.clock.advance(6);
    receive(kHeader + "Ping! again");
    EXPECT_EQ(tones(3000), 2);
}

TEST_F(Classify, PingWithSoundsOffIsText) {
    st.settings.quiet = -1;
    receive(kHeader + "Ping! x");
    EXPECT_EQ(tones(3000), 0);
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 Ping! x");
}

TEST_F(Classify, SymbolTablePacketReplacesTheTable) {
    // The body must have exactly 24 characters: 7 for the prefix and 17 symbols.
    receive(kHeader + "!QEVA1<abcdefghijklmnopq");
    EXPECT_EQ(st.settings.ssid_symbols, "abcdefghijklmnopq");
    receive(kHeader + "!QEVA1<abcdefghijklmnopqr");  // 25 characters: not the table
    EXPECT_EQ(st.settings.ssid_symbols, "abcdefghijklmnopq");
}

TEST_F(Classify, RawWeatherRecordsAreLeftToTheirDecoder) {
    receive(kHeader + "*1234567890123");
    receive(kHeader + "#anything");
    EXPECT_EQ(heard_index("QQ2BBB"), -1);
}

TEST_F(Classify, SatelliteFacilityTimeIsNoted) {
    fake.clock.advance(42);
    receive("SATFAC>QEVA:hello");
    EXPECT_DOUBLE_EQ(st.loop.satfac_time, fake.clock.now());
}

TEST_F(Classify, IdentificationFromAKnownStation) {
    // The first packet enters the sender in the heard list, and that entry is what lets the second
    // be taken as an identification.
    receive("QQ2BBB>ID:QQ2BBB/R RELAY");
    EXPECT_EQ(st.tnc.disposition, "New:");  // first heard: decoded like any text
    receive("QQ2BBB>ID:QQ2BBB/R RELAY");
    EXPECT_EQ(st.tnc.disposition, "ID: ");
}

TEST_F(Classify, MessagesGoToTheirDecoder) {
    receive(kHeader + "QQ0OWN   :hello{1");
    EXPECT_GT(heard_index("QQ2BBB"), 0);
    EXPECT_FALSE(st.tables.pending.store);
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 NEW");
}

TEST_F(Classify, RawGgaBodyBecomesASentence) {
    PacketLine p = receive(kHeader + "123456,3859.1100,N,07629.1100,W,1,05,1.5,10.0,M,,,,*4A");
    // The missing "$GPGGA," is put in front within the packet line itself, which receive returns.
    EXPECT_EQ(mid(p.line, p.colon + 1), "$GPGGA,123456,3859.1100,N,07629.1100,W,1,05,1.5,10.0,M,,,,*4A");
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 NEW");

    // Commas and an N alone do not make a body a GGA record.
    p = receive(kHeader + "hello, world, N, nothing");
    EXPECT_EQ(mid(p.line, p.colon + 1), "hello, world, N, nothing");
}

TEST_F(Classify, NmeaSentencesGoToTheirDecoder) {
    receive(kHeader + "$GPRMC,123456,A,3859.11,N,07629.11,W,0,0,211226,,*00");
    EXPECT_FALSE(st.tables.pending.store);
}

}  // namespace
}  // namespace qeva::test
